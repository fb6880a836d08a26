#include <vector>

#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "text/columns.hpp"

namespace talvo {

namespace {

class Writer {
 public:
  explicit Writer(const Movement& m) : m_(m) {}

  std::string write() {
    const int group = m_.extraRoundsPerGroup + 1;
    line(m_.title);
    line(std::to_string(m_.programVersion) + " (program TALVO version)");
    line("");
    line(std::string(1, static_cast<char>(m_.descriptionType)) + " (type of movement description)");
    line(m_.pairs ? "Pairs" : "Individual");
    line(std::to_string(m_.tableCount) + " tables");
    line(std::to_string(m_.roundCount / group) + " rounds");
    line(std::to_string(m_.setCount / group) + " sets of boards");
    line(std::to_string(m_.boardsPerSet) + " boards per round");
    line("");
    line(std::string(1, m_.sectionLetter) + " section");
    if (m_.descriptionType == DescriptionType::Cyclic)
      cyclicBody();
    else
      generalBody(group);
    absentList();
    if (m_.descriptionType == DescriptionType::Cyclic) {
      line("");
      line("Skip after round ( 0 = no skip ):");
      line(std::to_string(m_.skipRound - 1));
    }
    return out_;
  }

 private:
  void line(std::string_view s) {
    out_ += s;
    out_ += "\r\n";
  }
  int number(int index) const { return m_.competitor(index).number; }
  const BoardSet& setOf(const SeatingCell& c) const { return m_.boardSet(c.boardSet); }

  void cyclicBody() {
    line("  First round positions:");
    line("Table  N    S    E    W    Boards");
    for (int t = 1; t <= m_.tableCount; ++t) {
      const SeatingCell& c = m_.cell(t, 1);
      std::string s = text::num(t, 3) + text::num(number(c.north), 5);
      s += m_.pairs ? std::string(5, ' ') : text::num(number(c.south), 5);
      s += text::num(number(c.east), 5);
      s += m_.pairs ? std::string(5, ' ') : text::num(number(c.west), 5);
      s += text::num(setOf(c).firstBoard, 5) + " - " + text::num(setOf(c).lastBoard, 2);
      line(s);
    }
    line("");
    line("     Order of boards/players at a table");
    line("Boards:");
    std::string order;
    int s = 1;
    for (int i = 0; i <= m_.setCount; ++i) {
      order += text::num(m_.boardSet(s).firstBoard, 3);
      s = m_.boardSet(s).successor;
      if (s < 1 || s > kMaxSets) s = 1;  // a broken table is refused before writing
    }
    line(order);
    line("Players:");
    // Each successor cycle once, from its competitor of lowest index.
    std::vector<bool> written(static_cast<size_t>(m_.competitorCount) + 1, false);
    for (int start = 1; start <= m_.competitorCount; ++start) {
      if (written[static_cast<size_t>(start)]) continue;
      std::string cycle = text::num(number(start), 4);
      int k = start;
      do {
        written[static_cast<size_t>(k)] = true;
        k = m_.competitor(k).successor;
        // A table that is no permutation (a movement caught half-made, say
        // by a signal during "Vytvoreni") must not walk forever: the cycle
        // is closed at the first competitor seen again, and the read-back
        // check then refuses the file.
        if (k < 1 || k > m_.competitorCount || (k != start && written[static_cast<size_t>(k)])) k = start;
        cycle += text::num(number(k), 4);
      } while (k != start);
      line(cycle);
    }
  }

  void generalBody(int group) {
    line("");
    line("");
    for (int i = 1; i * group <= m_.roundCount; ++i) {
      const int first = group * (i - 1) + 1;
      line("");
      line("Round " + text::num(i, 3));
      line("Table   N   S   E   W   Boards");
      for (int j = 1; j <= m_.tableCount; ++j) {
        const SeatingCell& c = m_.cell(j, first);
        int south = c.south, west = c.west;
        if (m_.pairs) {
          // The reader wants a competitor in every column; in a split-round
          // pairs movement South becomes the East pair of the next round.
          south = group > 1 ? m_.cell(j, first + 1).east : c.north;
          west = c.east;
        }
        int firstBoard = setOf(c).firstBoard;
        line(text::num(j, 3) + text::num(number(c.north), 6) + text::num(number(south), 4) +
             text::num(number(c.east), 4) + text::num(number(west), 4) + text::num(firstBoard, 4) + " -" +
             text::num(firstBoard + m_.boardsPerSet - 1, 3));
      }
    }
  }

  void absentList() {
    line("");
    line("Pairs/players not present:");
    for (int k = 1; k <= m_.competitorCount; ++k)
      if (!m_.competitor(k).present) line(text::num(number(k), 4));
    line(std::string(26, '0'));
  }

  const Movement& m_;
  std::string out_;
};

bool boardSetsFormOneCycle(const Movement& m) {
  int s = 1;
  for (int i = 1; i <= m.setCount; ++i) {
    s = m.boardSet(s).successor;
    if (s < 1 || s > m.setCount) return false;
    if (s == 1) return i == m.setCount;
  }
  return s == 1;
}

// A general description names a competitor in every seat it lists.
bool everyListedSeatTaken(const Movement& m) {
  const int group = m.extraRoundsPerGroup + 1;
  for (int r = 1; r <= m.roundCount; r += group)
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& c = m.cell(t, r);
      if (c.north == 0 || c.east == 0 || c.boardSet == 0) return false;
      if (!m.pairs && (c.south == 0 || c.west == 0)) return false;
    }
  return true;
}

}  // namespace

bool listedRoundByRound(const Movement& m) {
  return m.descriptionType == DescriptionType::Cyclic && !boardSetsFormOneCycle(m);
}

Movement describedMovement(const Movement& m) {
  Movement described = m;
  if (listedRoundByRound(m)) described.descriptionType = DescriptionType::General;
  return described;
}

std::string writeDescription(const Movement& m) {
  return listedRoundByRound(m) ? Writer(describedMovement(m)).write() : Writer(m).write();
}

std::string_view saveRefusal(const Movement& m) {
  for (int s = 1; s <= m.setCount; ++s)
    if (m.boardSet(s).lastBoard > kMaxBoardNumber) return mdf::kBoardsAbove40;
  const Movement described = describedMovement(m);
  if (described.descriptionType != DescriptionType::Cyclic && !everyListedSeatTaken(described)) return mdf::kEmptySeat;
  DescriptionRead back = readDescription(writeDescription(described));
  if (!back.ok || !samePlan(described, back.movement)) return mdf::kDoesNotReadBack;
  return {};
}

namespace {

// Successors of 1..count that take each index exactly once.
template <class Successor>
bool isPermutation(int count, Successor successor) {
  std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
  for (int i = 1; i <= count; ++i) {
    int s = successor(i);
    if (s < 1 || s > count || taken[static_cast<size_t>(s)]) return false;
    taken[static_cast<size_t>(s)] = true;
  }
  return true;
}

}  // namespace

std::optional<std::string> recoveryDescription(const Movement& m) {
  if (m.descriptionType != DescriptionType::Cyclic)
    return saveRefusal(m).empty() ? std::optional<std::string>(writeDescription(m)) : std::nullopt;
  // Caught in the middle of "Opravy" the later rounds may not follow round
  // 1 and the successors yet; those two are what the director typed.
  Movement typed = m;
  deriveRounds(typed);
  if (!saveRefusal(typed).empty()) return std::nullopt;
  // Listed round by round, the file would not catch successors that are
  // no permutations yet (a movement caught half made in "Vytvoreni").
  if (listedRoundByRound(typed) &&
      !(isPermutation(typed.competitorCount, [&](int k) { return int(typed.competitor(k).successor); }) &&
        isPermutation(typed.setCount, [&](int s) { return int(typed.boardSet(s).successor); })))
    return std::nullopt;
  return writeDescription(typed);
}

}  // namespace talvo
