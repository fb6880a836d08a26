// The successor tables of a cyclic movement: which set follows each set
// ("Sada Nasl") and which pair takes each pair's seat ("Par Nasl") in the
// next round.  A new successor is exchanged with the entry that had it,
// so both stay permutations.
#include <string>
#include <string_view>

#include "talvo/ui/actions.hpp"
#include "talvo/ui/successor_grid.hpp"
#include "text/columns.hpp"

namespace talvo::ui {

namespace {

using text::num;

// The pair table shows 60 competitors a page (four columns of 15); an
// individual movement with more turns to the next page.
constexpr int kPairsPerPage = 60;

void clearRows(console::Console& con) {
  for (int row = 5; row <= 21; ++row) writeTextAt(con, 1, row, std::string(80, ' '));
}

int setColumn(int s) { return (s - 1) / 15 * 27 + 1; }
int pairColumn(int k) { return (k - 1) % kPairsPerPage / 15 * 20 + 1; }
int rowOf(int i) { return (i - 1) % 15 + 6; }

void drawSet(Designer& d, int s) {
  const BoardSet& set = d.movement().boardSet(s);
  writeTextAt(d.toolkit().console(), setColumn(s), rowOf(s),
              num(s, 2) + " (" + num(set.firstBoard, 2) + "-" + num(set.lastBoard, 2) + ")" + num(set.successor, 4));
}

void drawPair(Designer& d, int k) {
  const Movement& m = d.movement();
  const Competitor& c = m.competitor(k);
  writeTextAt(d.toolkit().console(), pairColumn(k), rowOf(k),
              num(c.number, 3) + num(m.competitor(c.successor).number, 6));
}

void drawPairPage(Designer& d, int page) {
  console::Console& con = d.toolkit().console();
  clearRows(con);
  writeTextAt(con, 1, 5, "Par   Nasl          Par   Nasl          Par   Nasl          Par   Nasl");
  const int first = page * kPairsPerPage + 1;
  for (int k = first; k <= d.movement().competitorCount && k < first + kPairsPerPage; ++k) drawPair(d, k);
}

void showSetHints(Dialogs& dlg) {
  dlg.showHint("Uvedte cislo sady rozdani nasledujici v pristim kole.");
  dlg.showHint2("Svisle sipky. ESC  vyskok");
}

void showPairHints(Dialogs& dlg, std::string_view hint2) {
  dlg.showHint("Uvedte cislo paru nasledujiciho v pristim kole.");
  dlg.showHint2(hint2);
}

// Where the cell of the current entry is.
int cellColumn(const SuccessorState& s) {
  return s.table == SuccessorTable::Sets ? setColumn(s.current) + 11 : pairColumn(s.current) + 6;
}

// The page of the pair table that holds the current pair, drawn when
// another page is on the screen; gives the page shown.
int showPageOf(Designer& d, const SuccessorState& s, int page) {
  const int wanted = (s.current - 1) / kPairsPerPage;
  if (s.table == SuccessorTable::Pairs && wanted != page) drawPairPage(d, wanted);
  return s.table == SuccessorTable::Pairs ? wanted : page;
}

// What one cell changed in a table: its refusal with the hints again and
// the entries drawn again; the pair table's first page when it begins.
void draw(Designer& d, SuccessorTable table, const SuccessorEffect& e, int page) {
  Dialogs& dlg = d.dialogs();
  const bool sets = table == SuccessorTable::Sets;
  if (!e.refusal.empty()) {
    dlg.showMessage(e.refusal);
    if (sets)
      showSetHints(dlg);
    else
      showPairHints(dlg, "Svisle sipky. ESC  vyskok");
  }
  if (sets) {
    if (e.exchanged != 0) drawSet(d, e.exchanged);
    drawSet(d, e.edited);
  } else {
    if (e.exchanged != 0 && (e.exchanged - 1) / kPairsPerPage == page) drawPair(d, e.exchanged);
    drawPair(d, e.edited);
  }
  if (e.pairsBegin) {
    drawPairPage(d, page);
    showPairHints(dlg, "Svisle sipky.  ESC  vyskok");
  }
}

}  // namespace

void editSuccessors(Designer& d) {
  Movement& m = d.movement();
  console::Console& con = d.toolkit().console();

  clearRows(con);
  for (int s = 1; s <= m.setCount; ++s) drawSet(d, s);
  showSetHints(d.dialogs());
  writeTextAt(con, 1, 5, "Sada       Nasl            Sada       Nasl            Sada       Nasl");
  SuccessorState s;
  int page = 0;  // the page of the pair table on the screen
  while (!s.done) {
    page = showPageOf(d, s, page);
    const SuccessorTable table = s.table;
    const FieldResult<int> cell = d.dialogs().editNumberAt(cellColumn(s), rowOf(s.current), cellValue(s, m));
    draw(d, table, apply(s, m, cell), page);
  }
}

}  // namespace talvo::ui
