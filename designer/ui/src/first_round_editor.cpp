// The first-round editor of a cyclic movement: the competitor numbers of
// the North and East seats (0 toggles presence) and each table's set.
#include <string>

#include "talvo/ui/actions.hpp"
#include "talvo/ui/keys.hpp"
#include "text/columns.hpp"

namespace talvo::ui {

namespace {

using text::num;

// The numeric order is the walking order: the editor holds the column as a plain int and steps it
// up or down between North and Set.
enum Column { North = 1, East = 2, Set = 3 };

// Fifteen tables fill rows 7 to 21, and the next block starts 40 columns to the right. Table 17
// gives 16 / 15 * 40 + 1 = 41 and row 16 % 15 + 7 = 8; the integer division has to come before the
// multiplication.
int lineColumn(int t) { return (t - 1) / 15 * 40 + 1; }
int lineRow(int t) { return (t - 1) % 15 + 7; }
// The offsets 3, 7 and 11 point into the fields whose widths drawTable sets, so the two must
// change together.
int cellColumn(int t, int column) { return lineColumn(t) + (column == North ? 3 : column == East ? 7 : 11); }

std::string mark(const Competitor& c) { return c.present ? " " : "?"; }

void drawTable(Designer& d, int t) {
  const Movement& m = d.movement();
  const SeatingCell& c = m.cell(t, 1);
  const Competitor& n = m.competitor(c.north);
  const Competitor& e = m.competitor(c.east);
  const BoardSet& s = m.boardSet(c.boardSet);
  writeTextAt(d.toolkit().console(), lineColumn(t), lineRow(t),
              num(t, 2) + num(n.number, 4) + mark(n) + num(e.number, 3) + mark(e) + num(c.boardSet, 4) +
                  num(s.firstBoard, 5) + " - " + num(s.lastBoard, 2));
}

void showHints(Dialogs& dlg) {
  dlg.showHint("Pocatecni posazeni. Cisla paru (0 meni pritomnost, 1..999) a sad rozdani.");
  dlg.showHint2("Svisle sipky, ^ ->, ^ <-.  ESC  vyskok");
}

struct Duplicate {
  int table = 0;  // 0: none
  int column = North;
};

// Compares the numbers whether or not the competitors are present. With i == j the check is North
// against East of one table; otherwise the later table j is reported. If the only clash is 3 at
// North of table 1 and at East of table 4, the result is {4, East}.
Duplicate findDuplicate(const Movement& m) {
  auto numberAt = [&m](int t, bool north) {
    const SeatingCell& c = m.cell(t, 1);
    return m.competitor(north ? c.north : c.east).number;
  };
  for (int i = 1; i <= m.tableCount; ++i)
    for (int j = i; j <= m.tableCount; ++j) {
      const int ni = numberAt(i, true), ei = numberAt(i, false);
      const int nj = numberAt(j, true), ej = numberAt(j, false);
      if (j > i && (nj == ni || nj == ei)) return {j, North};
      if (ej == nj || (j > i && (ej == ni || ej == ei))) return {j, East};
    }
  return {};
}

}  // namespace

// Edits the movement in place, so Escape keeps what was entered so far. The inner loop ends on
// Escape or when table passes the last one; the outer loop reopens it at the clash until
// findDuplicate reports none.
void editFirstRound(Designer& d) {
  Movement& m = d.movement();
  Dialogs& dlg = d.dialogs();
  writeTextAt(d.toolkit().console(), 1, 6, "St  NS  EW Rozd                         St  NS  EW Rozd");
  for (int t = 1; t <= m.tableCount; ++t) drawTable(d, t);
  int table = 1, column = North;
  for (;;) {
    showHints(dlg);
    do {
      SeatingCell& cell = m.cell(table, 1);
      int v = 0;
      if (column != Set) {
        // The number belongs to the competitor, so a new one is stored there and the cell goes on
        // naming the same competitor.
        Competitor& who = m.competitor(column == North ? cell.north : cell.east);
        v = who.number;
        if (dlg.editNumberAt(cellColumn(table, column), lineRow(table), v)) {
          if (v > 0)
            who.number = static_cast<int16_t>(v);
          else
            who.present = !who.present;
          // Poses as the Down key, so that an accepted entry moves on to the next table.
          dlg.setLastKey(key::Down);
        }
      } else {
        v = cell.boardSet;
        if (dlg.editNumberAt(cellColumn(table, column), lineRow(table), v)) {
          if (v < 1 || v > m.setCount) {
            dlg.showMessage("Cislo sady mimo meze");
            // Enter reaches the default case of the switch below, so the same cell is asked again.
            dlg.setLastKey(key::Enter);
            showHints(dlg);
          } else {
            cell.boardSet = static_cast<uint8_t>(v);
            dlg.setLastKey(key::Down);
          }
        }
      }
      drawTable(d, table);
      switch (dlg.lastKey()) {
        case key::Up:
          if (table > 1) {
            --table;
          } else if (column > North) {
            --column;
            table = m.tableCount;
          }
          break;
        case key::Down:
          if (table < m.tableCount) {
            ++table;
          } else if (column < Set) {
            ++column;
            table = 1;
          } else {
            table = m.tableCount + 1;
          }
          break;
        case key::CtrlLeft:
          if (column > North) --column;
          break;
        case key::CtrlRight:
          if (column < Set) ++column;
          break;
        case key::Esc:
        case key::CtrlEnd: table = m.tableCount + 1; break;
        default: break;
      }
    } while (dlg.lastKey() != key::Esc && table <= m.tableCount);
    const Duplicate dup = findDuplicate(m);
    if (dup.table == 0) return;
    dlg.showMessage("Duplicitni cislo paru");
    table = dup.table;
    column = dup.column;
  }
}

}  // namespace talvo::ui
