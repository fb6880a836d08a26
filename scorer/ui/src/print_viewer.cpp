/*
 * Splits the text of a printout into lines and lets the user page through them on the full screen
 * until Esc or F10. The split is made once, before the key loop. From then on a top line and a
 * left column are the only state: a key changes one or both, and the next pass redraws each row
 * from them. Both are held within limits worked out beforehand from the line count and the widest
 * line. The screen area saved at the start is put back after the loop.
 */
#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "console/text_at.hpp"
#include "scorer/ui/print_viewer.hpp"

#include <algorithm>
#include <cstdio>

namespace scorer {

namespace {
constexpr int kTextRows = console::kLines - 1;  // the last row is the status line
constexpr int kSideStep = 10;
}  // namespace

// CR, LF and FF each end a line, and CR LF counts as one end, so "a\r\nb\fc" gives a, b and c. A
// line end at the very end adds no empty line after it: "a\n" gives one line, and empty text gives
// none.
std::vector<std::string> printedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;  // a line has begun (or a line end was just seen)
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(cur);
      cur.clear();
      pending = false;
    } else if (c == '\n' || c == '\f') {
      lines.push_back(cur);
      cur.clear();
      pending = false;
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(cur);
  return lines;
}

void showPrintout(Forms& forms, std::string_view text) {
  console::Console& con = forms.console();
  const std::vector<std::string> lines = printedLines(text);
  const console::ConsoleStateGuard guard(con);
  const uint8_t normal = con.textAttr();
  const console::SavedArea saved(con, console::Rect{});

  const int count = static_cast<int>(lines.size());
  // The highest first line that still fills the screen: with 24 text rows, 30 lines give 6, while
  // 10 lines give 0 and never scroll.
  const int lastTop = std::max(0, count - kTextRows);
  size_t widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.size());
  const int lastLeft = std::max(0, static_cast<int>(widest) - console::kColumns);
  int top = 0, left = 0;

  con.setWindow(1, 1, console::kColumns, console::kLines);
  for (;;) {
    for (int row = 0; row < kTextRows; ++row) {
      const int n = top + row;
      // Rows past the last line get no text and are written as blanks, which wipes what an earlier
      // pass left there.
      const std::string* l = n < count ? &lines[static_cast<size_t>(n)] : nullptr;
      std::string shown(console::kColumns, ' ');
      for (size_t col = 0; col < shown.size(); ++col) {
        size_t at = static_cast<size_t>(left) + col;
        char ch = l && at < l->size() ? (*l)[at] : ' ';
        // Control bytes stay blank so that they cannot upset the screen. The cast keeps codes
        // above 127, which would compare as negative where char is signed.
        if (static_cast<uint8_t>(ch) >= 32) shown[col] = ch;
      }
      console::writeTextAt(con, 1, row + 1, shown, normal);
    }
    char status[160];
    std::snprintf(status, sizeof status, " Tisk: radky %d-%d z %d   PgUp PgDn Home End sipky - listovani   Esc - konec",
                  count == 0 ? 0 : top + 1, std::min(count, top + kTextRows), count);
    std::string s(status);
    s.resize(console::kColumns, ' ');
    console::writeTextAt(con, 1, console::kLines, s, console::makeAttr(0, 7));
    con.gotoXY(1, console::kLines);

    const Key k = forms.readKey();
    // The way out is tested before the switch because a break inside it would leave the switch and
    // not the loop.
    if (k == Key::Esc || k == Key::F10) break;
    switch (k) {
      case Key::Down: top = std::min(lastTop, top + 1); break;
      case Key::Up: top = std::max(0, top - 1); break;
      case Key::PgDn: top = std::min(lastTop, top + kTextRows); break;
      case Key::PgUp: top = std::max(0, top - kTextRows); break;
      case Key::Home:
        top = 0;
        left = 0;
        break;
      case Key::End: top = lastTop; break;
      case Key::Right: left = std::min(lastLeft, left + kSideStep); break;
      case Key::Left: left = std::max(0, left - kSideStep); break;
      default: break;
    }
  }

  saved.restore(con);
}

}  // namespace scorer
