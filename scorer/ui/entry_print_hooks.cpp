// What the entry screen's print key writes.  The deal diagram and the
// board's matchpointed traveller are built with the printouts; until they
// are joined here, the board's typed result lines are printed as they stand.
#include <cstdio>
#include <string>

#include "core/score_entry.hpp"
#include "entry_print_hooks.hpp"
#include "scorer_app.hpp"

namespace scorer {

void printEntryDealDiagram(Scorer&, int) {}

void printEntryBoardLayout(Scorer& app, int board) {
  const ScorerState& st = app.state();
  PrintOutput& out = app.state().print;
  char buf[128];
  out.write(st.header.name() + "\r\n");
  std::snprintf(buf, sizeof buf, "Board No %2d\r\n", board);
  out.write(buf);
  for (int s = 1; s <= st.store.sections(); ++s) {
    const Traveller& t = st.store.at(board, s);
    for (int k = 1; k <= kLinesPerTraveller; ++k) {
      const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
      if (!l.holdsResult()) continue;
      const LineResult r = resultOf(l);
      std::snprintf(buf, sizeof buf, "%c %2d  %s  %s  %s  %s\r\n", static_cast<char>('A' + s - 1), k,
                    competitorCellText(l.ns, l.south).c_str(), competitorCellText(l.ew, l.west).c_str(),
                    resultCellText(r, true).c_str(), resultCellText(r, false).c_str());
      out.write(buf);
    }
  }
  out.write("\r\n\r\n");
}

}  // namespace scorer
