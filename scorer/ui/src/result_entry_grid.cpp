// Drawing of the entry grid: title row, grid frame, key help, the rows of
// the result lines and the file line at the bottom.
#include <cstdio>
#include <string>

#include "console/text_at.hpp"
#include "scorer/ui/result_entry_screen.hpp"

namespace scorer {

namespace {

// Cell widths between the grid's vertical bars.
constexpr int kWidths[] = {4, 7, 7, 11, 10, 9};
constexpr uint8_t kBar = 179, kDash = 196;

// Builds one horizontal rule from kWidths. The widths add up to 48 and the seven vertical bars
// make it 55 columns wide.
std::string border(uint8_t left, uint8_t middle, uint8_t right) {
  std::string s(1, static_cast<char>(left));
  bool first = true;
  for (int w : kWidths) {
    if (!first) s += static_cast<char>(middle);
    first = false;
    s += std::string(static_cast<size_t>(w), static_cast<char>(kDash));
  }
  return s + static_cast<char>(right);
}

// Each title is padded to its width in kWidths (4, 7, 7, 11, 10, 9); a longer or shorter one would
// push the bars out of line with the rows below.
std::string titles() {
  const std::string bar(1, static_cast<char>(kBar));
  return bar + " c. " + bar + "  NS   " + bar + "  EW   " + bar + " vysledek  " + bar + "  skoreNS " + bar +
         " skoreEW " + bar;
}

const char* const kHelp[] = {
    "F2    - smazat s posunem",
    "F3    - tisk",
    "F4    - smazat",
    "F5    - predchozi sekce",
    "F6    - dalsi sekce",
    "F7    - predchozi rozdani",
    "F8    - dalsi rozdani",
    "F9    - hrano obracene",
    "Enter - stejny zapis",
    "PgDn  - dalsi rozdani",
    "PgUp  - predchozi rozdani",
    "^PgDn - posledni rozdani",
    "^PgUp - prvni rozdani",
    "^<-   - oprava cisel",
    "Ins   - vlozit",
    "*     - trvale minus",
    "mezera- predchozi hraci",
    "Lze jen 40%, 50%, 60%.",
};

}  // namespace

void ResultEntryScreen::put(int column, int row, std::string_view text) {
  console::writeTextAt(con_, column, row, text);
}

void ResultEntryScreen::drawFrame() {
  con_.setWindow(1, 1, console::kColumns, console::kLines);
  con_.clearWindow();
  put(1, 2, border(218, 194, 191));
  put(1, 3, titles());
  put(1, 4, border(195, 197, 180));
  const std::string bar(1, static_cast<char>(kBar));
  for (int k = 1; k <= kLinesPerTraveller; ++k) {
    int col = 1;
    put(col, row(k), bar);
    for (int w : kWidths) {
      col += w + 1;
      put(col, row(k), bar);
    }
  }
  // Scores are typed in tens: said above the key help, where row 5 is free.
  put(57, 5, "Body v desitkach: 42=420");
  for (size_t i = 0; i < std::size(kHelp); ++i) put(kHelpColumn, 6 + static_cast<int>(i), kHelp[i]);
  put(1, 24, border(192, 193, 217));
  const ScorerState& st = app_.state();
  put(1, 25, "Soubor " + st.fileName + " \"" + st.header.name() + "\"");
}

void ResultEntryScreen::drawTitle() {
  char buf[80];
  std::snprintf(buf, sizeof buf, "  Rozdani %2d  Sekce %c  Kolo %d", board_, static_cast<char>('A' + section_ - 1),
                app_.state().currentRound);
  std::string s(buf);
  s.resize(console::kColumns, ' ');
  put(1, 1, s);
  // Must follow the title, whose padding to full width wipes the minus mark on the same row.
  drawMinus();
}

// A score no contract gives, or one typed with the wrong sign, is told
// until the next key; it stays stored as typed (the director decides).
void ResultEntryScreen::noteScore() {
  auto flag = checkLine(app_.state().store, board_, section_, line_, vulnerabilities_[static_cast<size_t>(board_)]);
  if (!flag) return;
  forms_.note().show(kEntryScreenNote, *flag == ScoreFlagKind::Impossible ? "Nemozny vysledek" : "Opacne znamenko?");
}

// The five blanks are as long as the word, so they erase it when the mode is switched off.
void ResultEntryScreen::drawMinus() { put(kMinusColumn, 1, minus_ ? "Minus" : "     "); }

void ResultEntryScreen::drawLine(int k) {
  const ResultLine& l = traveller().lines[static_cast<size_t>(k - 1)];
  char num[8];
  std::snprintf(num, sizeof num, "%3d", k);
  // A relay line shows stars in place of its number.
  put(kLineColumn, row(k), l.relay != 0 ? "***" : num);
  drawCompetitors(k);
  // The entry cell starts blank even when a result is stored; the stored result is seen in the two
  // result columns.
  put(kFieldColumn, row(k), std::string(kFieldWidth, ' '));
  drawResults(k);
}

void ResultEntryScreen::drawCompetitors(int k) {
  const ResultLine& l = traveller().lines[static_cast<size_t>(k - 1)];
  put(kNSColumn, row(k), competitorCellText(l.ns, l.south));
  put(kEWColumn, row(k), competitorCellText(l.ew, l.west));
}

// Both cells come from one LineResult read afresh from the traveller, so callers store the result
// first and draw afterwards.
void ResultEntryScreen::drawResults(int k) {
  const LineResult r = resultOf(traveller().lines[static_cast<size_t>(k - 1)]);
  put(kResultNSColumn, row(k), resultCellText(r, true));
  put(kResultEWColumn, row(k), resultCellText(r, false));
}

}  // namespace scorer
