// Matchpointing checked against its plain definition on seeded random
// rounds: every side against every other side of its direction on the
// board, across all sections (2 when beaten, 1 when tied), each adjusted
// result a tie for every played side, 60/50/40% of the top for the
// adjusted ones.  The rounds mix ties, passed-out boards (0 both ways),
// split and adjusted scores, boards with one result or none, and 1 to 20
// sections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scorer/scoring.hpp"
#include "tools/lcg.hpp"

using namespace scorer;

namespace {

using Kind = ResultKind;

struct SideResult {
  int matchpoints = 0;
  double percent = 0;
};

struct LineResult {
  SideResult ns, ew;
};

// Where the matchpoints of one side come from in the plain definition.
struct Side {
  Kind kind;
  int16_t score;
};

SideResult definedResult(const Side& me, const std::vector<Side>& direction, int results, double oldPercent) {
  if (!isCounted(me.kind)) return {0, oldPercent};
  if (results < 2) return {0, 0};
  const int top = 2 * (results - 1);
  switch (me.kind) {
    case Kind::Adjusted60: return {static_cast<int>(std::lround((results - 1) * 1.2)), 60};
    case Kind::Adjusted50: return {static_cast<int>(std::lround((results - 1) * 1.0)), 50};
    case Kind::Adjusted40: return {static_cast<int>(std::lround((results - 1) * 0.8)), 40};
    default: break;
  }
  int mp = 0;
  bool self = false;
  for (const Side& other : direction) {
    if (!isCounted(other.kind)) continue;
    if (!self && other.kind == me.kind && other.score == me.score) {
      self = true;  // the side itself (any equal side stands for it)
      continue;
    }
    if (isAdjusted(other.kind))
      mp += 1;
    else
      mp += other.score < me.score ? 2 : other.score == me.score ? 1 : 0;
  }
  return {mp, mp * 100.0 / top};
}

// The definition over every line of the board, from the travellers as they were before scoring.
std::vector<LineResult> definedBoard(const TravellerStore& store, int board) {
  std::vector<Side> ns, ew;
  std::vector<const ResultLine*> lines;
  for (int s = 1; s <= store.sections(); ++s)
    for (const ResultLine& l : store.at(board, s).lines) {
      lines.push_back(&l);
      ns.push_back({l.kindNS, l.scoreNS});
      ew.push_back({l.kindEW, l.scoreEW});
    }
  int results = 0;
  for (const Side& side : ns) results += isCounted(side.kind);
  std::vector<LineResult> out;
  for (size_t i = 0; i < lines.size(); ++i)
    out.push_back({definedResult(ns[i], ns, results, lines[i]->percentNS),
                   definedResult(ew[i], ew, results, lines[i]->percentEW)});
  return out;
}

// A line as a director could have entered it: both sides played
// (usually EW = -NS, sometimes split), a 60/50/40% pair, or each side
// adjusted or played on its own.  Scores come from a short list so that
// ties are common, some far apart (the order runs over both bytes of a
// score: -256 and 256 share a low byte, the extremes of the record too);
// 0 both ways is a passed-out board.
void randomResult(ResultLine& l, tools::Lcg& rng) {
  static const int16_t scores[] = {42, 42, 45, 17, 0, 0, -5, -10, 62, 40, -80, 99, 256, -256, 760, -760, 32767, -32768};
  auto score = [&] { return scores[rng.below(static_cast<int>(std::size(scores)))]; };
  static const Kind adjusted[] = {Kind::Adjusted60, Kind::Adjusted50, Kind::Adjusted40};
  l.kindNS = l.kindEW = Kind::Played;
  const int pick = rng.below(20);
  if (pick < 14) {
    l.scoreNS = score();
    l.scoreEW = static_cast<int16_t>(-l.scoreNS);
  } else if (pick < 16) {
    l.scoreNS = score();
    l.scoreEW = score();
  } else if (pick < 18) {
    l.kindNS = adjusted[rng.below(3)];
    l.kindEW = l.kindNS == Kind::Adjusted60   ? Kind::Adjusted40
               : l.kindNS == Kind::Adjusted40 ? Kind::Adjusted60
                                              : Kind::Adjusted50;
  } else {
    l.kindNS = rng.below(2) ? Kind::Played : adjusted[rng.below(3)];
    l.kindEW = rng.below(2) ? Kind::Played : adjusted[rng.below(3)];
    l.scoreNS = score();
    l.scoreEW = score();
  }
}

// A round of S sections whose boards hold between none and every line,
// some passed out at every table, with stale matchpoints and percentages everywhere (as a file scored
// before holds them), so every value scoring leaves is seen.
TravellerStore randomRound(tools::Lcg& rng) {
  const int sections = 1 + rng.below(kMaxSections);
  TravellerStore store(sections);
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    const int fill = rng.below(4) == 0 ? rng.below(3) : rng.below(kLinesPerTraveller + 1);
    const bool passedOut = rng.below(10) == 0;  // every table: 0 both ways
    for (int s = 1; s <= sections; ++s) {
      Traveller& t = store.at(b, s);
      for (int k = 0; k < kLinesPerTraveller; ++k) {
        ResultLine& l = t.lines[static_cast<size_t>(k)];
        l.ns = static_cast<int16_t>(1 + rng.below(kMaxScoredCompetitor));
        l.ew = static_cast<int16_t>(1 + rng.below(kMaxScoredCompetitor));
        l.matchpointsNS = l.matchpointsEW = 7;
        l.percentNS = 12.5;
        l.percentEW = 87.5;
        // In one section of four a board has fewer results than the others.
        const int lines = sections > 1 && rng.below(4) == 0 ? rng.below(fill + 1) : fill;
        if (k >= lines) continue;
        randomResult(l, rng);
        if (passedOut) {
          l.kindNS = l.kindEW = Kind::Played;
          l.scoreNS = l.scoreEW = 0;
        }
      }
    }
  }
  return store;
}

}  // namespace

TEST(ScoringProperty, EveryBoardMatchesThePairwiseDefinition) {
  tools::Lcg rng{20261223};
  int boards = 0, withAdjusted = 0, small = 0, manySections = 0;
  for (int round = 0; round < 100; ++round) {
    TravellerStore store = randomRound(rng);
    std::vector<std::vector<LineResult>> want;
    for (int b = 1; b <= kBoardsPerRound; ++b) want.push_back(definedBoard(store, b));
    Corrections corrections;
    ASSERT_FALSE(scoreRound(store, 0, 1, corrections).fault);
    for (int b = 1; b <= kBoardsPerRound; ++b) {
      const BoardSlot& slot = store.slot(b);
      const int n = slot.resultCount;
      ++boards;
      withAdjusted += slot.adjustedNS + slot.adjustedEW > 0;
      small += n < 2;
      manySections += store.sections() > 1;
      if (n >= 2) {
        EXPECT_EQ(slot.value60, (n - 1) * 1.2);
        EXPECT_EQ(slot.value50, (n - 1) * 1.0);
        EXPECT_EQ(slot.value40, (n - 1) * 0.8);
      }
      size_t i = 0;
      for (int s = 1; s <= store.sections(); ++s)
        for (int k = 1; k <= kLinesPerTraveller; ++k, ++i) {
          const ResultLine& l = store.at(b, s).lines[static_cast<size_t>(k - 1)];
          const LineResult& w = want[static_cast<size_t>(b - 1)][i];
          const bool same = l.matchpointsNS == w.ns.matchpoints && l.matchpointsEW == w.ew.matchpoints &&
                            l.percentNS == w.ns.percent && l.percentEW == w.ew.percent;
          ASSERT_TRUE(same) << "round " << round << " board " << b << " section " << s << " line " << k << ": got "
                            << l.matchpointsNS << "/" << l.matchpointsEW << " " << l.percentNS << "/" << l.percentEW
                            << ", defined " << w.ns.matchpoints << "/" << w.ew.matchpoints << " " << w.ns.percent << "/"
                            << w.ew.percent;
        }
    }
  }
  // The generator reaches what the definition is about.
  EXPECT_GT(withAdjusted, boards / 4);
  EXPECT_GT(small, boards / 20);
  EXPECT_GT(manySections, boards / 2);
}
