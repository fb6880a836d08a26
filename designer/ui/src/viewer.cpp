// "Prohlizeni": the movement round by round, North and East seats.
#include <string>

#include "talvo/ui/actions.hpp"
#include "talvo/ui/keys.hpp"
#include "text/columns.hpp"

namespace talvo::ui {

// Draws one round at a time over the previous one and waits for a key until Esc. Without a
// movement it only shows a message, as there would be no rounds or seats to read.
void viewRounds(Designer& d) {
  const Movement& m = d.movement();
  Dialogs& dlg = d.dialogs();
  if (!m.exists) {
    dlg.showMessage("Stridani neexistuje.");
    return;
  }
  console::Console& con = d.toolkit().console();
  using text::num;
  // A question mark after the number marks a competitor who is not present.
  auto mark = [](const Competitor& c) { return c.present ? " " : "?"; };
  int round = 1;
  Key last = key::Enter;
  dlg.showHint("Vypis sestavy. Svisle sipky meni sestavu,  ESC vyskok.");
  while (last != key::Esc) {
    writeTextAt(con, 1, 5, "Cislo sestavy: " + num(round, 2));
    writeTextAt(con, 1, 6, "St  NS  EW     Rozd                     St  NS  EW     Rozd");
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& c = m.cell(t, round);
      const Competitor& n = m.competitor(c.north);
      const Competitor& e = m.competitor(c.east);
      const BoardSet& s = m.boardSet(c.boardSet);
      // Fifteen tables fill a column: table 15 stands at column 1, row 21, and table 16 at column
      // 41, row 7.
      writeTextAt(con, (t - 1) / 15 * 40 + 1, (t - 1) % 15 + 7,
                  num(t, 2) + num(n.number, 4) + mark(n) + num(e.number, 3) + mark(e) + num(s.firstBoard, 4) + " - " +
                      num(s.lastBoard, 2));
    }
    last = readCommandKey(con);
    // The rounds form a ring: with 9 rounds, Up from 1 shows 9 and Down from 9 shows 1.
    if (last == key::Up) round = round == 1 ? m.roundCount : round - 1;
    if (last == key::Down) round = round == m.roundCount ? 1 : round + 1;
  }
}

}  // namespace talvo::ui
