// The successor tables of a cyclic movement: which set follows each set
// ("Sada Nasl") and which pair takes each pair's seat ("Par Nasl") in the
// next round.  A new successor is exchanged with the entry that had it,
// so both stay permutations.
#include <string>

#include "talvo/generate.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/keys.hpp"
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

// Up and Down within 1..count; Escape and Ctrl+End end the table.
bool moveInTable(uint8_t key, int& current, int count) {
  if (key == key::Up && current > 1) --current;
  if (key == key::Down && current < count) ++current;
  return key != key::Esc && key != key::CtrlEnd;
}

}  // namespace

void editSuccessors(Designer& d) {
  Movement& m = d.movement();
  Dialogs& dlg = d.dialogs();
  console::Console& con = d.toolkit().console();

  clearRows(con);
  for (int s = 1; s <= m.setCount; ++s) drawSet(d, s);
  auto setHints = [&dlg] {
    dlg.showHint("Uvedte cislo sady rozdani nasledujici v pristim kole.");
    dlg.showHint2("Svisle sipky. ESC  vyskok");
  };
  setHints();
  writeTextAt(con, 1, 5, "Sada       Nasl            Sada       Nasl            Sada       Nasl");
  int current = 1;
  do {
    int f = m.boardSet(current).successor;
    if (dlg.editNumberAt(setColumn(current) + 11, rowOf(current), f)) {
      if (f < 1 || f > m.setCount) {
        dlg.showMessage("Cislo sady mimo meze");
        dlg.setLastKey(key::Enter);
        setHints();
      } else {
        const int g = exchangeSetSuccessor(m, current, f);
        dlg.setLastKey(key::Down);
        drawSet(d, g);
      }
    }
    drawSet(d, current);
  } while (moveInTable(dlg.lastKey(), current, m.setCount));

  int page = 0;
  drawPairPage(d, page);
  dlg.showHint("Uvedte cislo paru nasledujiciho v pristim kole.");
  dlg.showHint2("Svisle sipky.  ESC  vyskok");
  current = 1;
  do {
    if ((current - 1) / kPairsPerPage != page) {
      page = (current - 1) / kPairsPerPage;
      drawPairPage(d, page);
    }
    int number = m.competitor(m.competitor(current).successor).number;
    if (dlg.editNumberAt(pairColumn(current) + 6, rowOf(current), number)) {
      const int f = findCompetitorByNumber(m, number);
      if (f == 0) {
        dlg.showMessage("Nezname cislo paru");
        dlg.setLastKey(key::Enter);
        dlg.showHint("Uvedte cislo paru nasledujiciho v pristim kole.");
        dlg.showHint2("Svisle sipky. ESC  vyskok");
      } else {
        const int g = exchangeCompetitorSuccessor(m, current, f);
        dlg.setLastKey(key::Down);
        if ((g - 1) / kPairsPerPage == page) drawPair(d, g);
      }
    }
    drawPair(d, current);
  } while (moveInTable(dlg.lastKey(), current, m.competitorCount));
}

}  // namespace talvo::ui
