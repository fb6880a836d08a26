/*
 * Decides whether two movements describe the same plan even when their entries are stored at
 * different indexes. Competitors are matched by number and board sets by their boards, once the
 * counts and settings have been found equal. That first test also lets the later loops run on the
 * counts of one movement alone. Successor links and skipRound matter only when the movement is
 * cyclic.
 */
#include "talvo/description.hpp"
#include "talvo/generate.hpp"

namespace talvo {

namespace {

int numberAt(const Movement& m, int index) { return index == 0 ? 0 : m.competitor(index).number; }

// A cell without a set reads entry 0. The separate test for 0 tells it from a real set whose range
// happens to equal that entry's.
bool sameCell(const Movement& a, const SeatingCell& x, const Movement& b, const SeatingCell& y) {
  const BoardSet& sx = a.boardSet(x.boardSet);
  const BoardSet& sy = b.boardSet(y.boardSet);
  return numberAt(a, x.north) == numberAt(b, y.north) && numberAt(a, x.east) == numberAt(b, y.east) &&
         numberAt(a, x.south) == numberAt(b, y.south) && numberAt(a, x.west) == numberAt(b, y.west) &&
         (x.boardSet == 0) == (y.boardSet == 0) && sx.firstBoard == sy.firstBoard && sx.lastBoard == sy.lastBoard;
}

int setByFirstBoard(const Movement& m, int firstBoard) {
  for (int s = 1; s <= m.setCount; ++s)
    if (m.boardSet(s).firstBoard == firstBoard) return s;
  return 0;
}

}  // namespace

bool samePlan(const Movement& a, const Movement& b) {
  if (a.title != b.title || a.descriptionType != b.descriptionType || a.pairs != b.pairs ||
      a.tableCount != b.tableCount || a.roundCount != b.roundCount || a.competitorCount != b.competitorCount ||
      a.setCount != b.setCount || a.boardsPerSet != b.boardsPerSet || a.boardsPerRound != b.boardsPerRound ||
      a.extraRoundsPerGroup != b.extraRoundsPerGroup || a.sectionLetter != b.sectionLetter)
    return false;
  const bool cyclic = a.descriptionType == DescriptionType::Cyclic;
  for (int r = 1; r <= a.roundCount; ++r)
    for (int t = 1; t <= a.tableCount; ++t)
      if (!sameCell(a, a.cell(t, r), b, b.cell(t, r))) return false;
  for (int k = 1; k <= a.competitorCount; ++k) {
    const Competitor& ca = a.competitor(k);
    if (ca.number == 0) continue;  // a seat nobody holds in a general movement
    // Competitor 3 in a and competitor 7 in b are the same one if both carry number 12. Their
    // successors are compared by number for the same reason.
    int kb = findCompetitorByNumber(b, ca.number);
    if (kb == 0 || ca.present != b.competitor(kb).present) return false;
    if (cyclic && numberAt(a, ca.successor) != numberAt(b, b.competitor(kb).successor)) return false;
  }
  if (cyclic) {
    if (a.skipRound != b.skipRound) return false;
    for (int s = 1; s <= a.setCount; ++s) {
      const BoardSet& sa = a.boardSet(s);
      int sb = setByFirstBoard(b, sa.firstBoard);
      if (sb == 0 || b.boardSet(sb).lastBoard != sa.lastBoard) return false;
      int succA = sa.successor, succB = b.boardSet(sb).successor;
      // The links are checked first because boardSet throws for an index outside its table but
      // accepts 0.
      if (succA < 1 || succA > kMaxSets || succB < 1 || succB > kMaxSets ||
          a.boardSet(succA).firstBoard != b.boardSet(succB).firstBoard)
        return false;
    }
  }
  return true;
}

}  // namespace talvo
