#include "talvo/validate.hpp"

#include <bitset>

#include "text/columns.hpp"

namespace talvo {

namespace {

using Roster = std::bitset<kMaxCompetitors + 1>;

std::string pairNumber(const Movement& m, int c) { return text::num(m.competitor(c).number, 3); }

}  // namespace

std::vector<std::string> validateMovement(Movement& m) {
  std::vector<std::string> messages;
  // Set 0 ("no set") gets a roster of its own, so a cell without a set is
  // checked like any other and never reaches past the table.
  std::array<Roster, kMaxSets + 1> setRoster{};
  for (int r = 1; r <= m.roundCount && messages.empty(); ++r) {
    Roster roundRoster;
    for (int t = 1; t <= m.tableCount && messages.empty(); ++t) {
      const SeatingCell& cell = m.cell(t, r);
      for (int c : {cell.north, cell.south, cell.east, cell.west}) {
        if (c == 0) continue;
        if (roundRoster[static_cast<size_t>(c)])
          messages.push_back("Par " + pairNumber(m, c) + " je v kole " + text::num(r, 2) + " dvakrat.");
        roundRoster.set(static_cast<size_t>(c));
        Roster& played = setRoster[cell.boardSet];
        if (played[static_cast<size_t>(c)]) {
          messages.push_back("Par " + pairNumber(m, c) + " hraje vicekrat rozdani " +
                             text::num(m.boardSet(cell.boardSet).firstBoard, 2));
          break;
        }
        played.set(static_cast<size_t>(c));
        if (!messages.empty()) break;
      }
    }
  }
  m.valid = messages.empty();
  return messages;
}

}  // namespace talvo
