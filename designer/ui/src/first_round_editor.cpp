// The first-round editor of a cyclic movement: the competitor numbers of
// the North and East seats (0 toggles presence) and each table's set.
#include <string>

#include "talvo/ui/actions.hpp"
#include "talvo/ui/first_round_grid.hpp"
#include "text/columns.hpp"

namespace talvo::ui {

namespace {

using text::num;

std::string mark(const Competitor& c) { return c.present ? " " : "?"; }

// The cell holds competitor indexes, not the numbers people know, so both seats are looked up
// before printing. The set's number is followed by its board range, which lets a changed set show
// its new boards as soon as the line is redrawn.
void drawTable(Designer& d, int t) {
  const Movement& m = d.movement();
  const SeatingCell& c = m.cell(t, 1);
  const Competitor& n = m.competitor(c.north);
  const Competitor& e = m.competitor(c.east);
  const BoardSet& s = m.boardSet(c.boardSet);
  writeTextAt(d.toolkit().console(), tableLineColumn(t), tableLineRow(t),
              num(t, 2) + num(n.number, 4) + mark(n) + num(e.number, 3) + mark(e) + num(c.boardSet, 4) +
                  num(s.firstBoard, 5) + " - " + num(s.lastBoard, 2));
}

void showHints(Dialogs& dlg) {
  dlg.showHint("Pocatecni posazeni. Cisla paru (0 meni pritomnost, 1..999) a sad rozdani.");
  dlg.showHint2("Svisle sipky, ^ ->, ^ <-.  ESC  vyskok");
}

}  // namespace

// Edits the movement in place: each value is applied as it comes back from the field, so leaving
// with Escape keeps what was already entered.
void editFirstRound(Designer& d) {
  Movement& m = d.movement();
  Dialogs& dlg = d.dialogs();
  writeTextAt(d.toolkit().console(), 1, 6, "St  NS  EW Rozd                         St  NS  EW Rozd");
  for (int t = 1; t <= m.tableCount; ++t) drawTable(d, t);
  showHints(dlg);
  FirstRoundState s;
  while (!s.done) {
    const FieldResult<int> cell = dlg.editNumberAt(cellColumn(s), tableLineRow(s.table), cellValue(s, m));
    const FirstRoundEffect e = apply(s, m, cell);
    if (!e.refusal.empty()) {
      dlg.showMessage(e.refusal);
      showHints(dlg);
    }
    // The cursor may have moved on by now, so the effect names the table that was edited.
    drawTable(d, e.redrawTable);
    // A duplicate means leaving was refused; the cursor is already on the offending seat and the
    // loop goes on.
    if (e.duplicate) {
      dlg.showMessage("Duplicitni cislo paru");
      showHints(dlg);
    }
  }
}

}  // namespace talvo::ui
