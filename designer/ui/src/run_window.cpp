/*
 * Runs one toolkit window as a text editor or as a menu until a command, a choice or an error ends
 * it. The window's text is unpacked from the toolkit's buffer into a vector of lines; then a loop
 * reads a key, turns it into a command through the window's key map, executes it, brings the
 * cursor back into view and redraws the rows marked as changed. The commands share the current
 * line, cursor position and view origin. At the end the lines are packed back into the buffer, and
 * the window descriptor keeps the view for a later run.
 */
#include "talvo/ui/run_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "talvo/ui/keys.hpp"

namespace talvo::ui {

namespace {

// Plain ASCII letters alone count here, so an accented capital does not start a menu item.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
uint8_t toUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// Character at a line position from 1; positions after the end read as spaces.
char charAt(const std::string& line, int p) {
  return p >= 1 && p <= static_cast<int>(line.size()) ? line[static_cast<size_t>(p - 1)] : ' ';
}
bool inWord(const std::string& line, int p) { return charAt(line, p) != ' '; }
// The position after the previous space.
int wordStart(const std::string& line, int p) {
  while (p > 1 && inWord(line, p - 1)) --p;
  return p;
}
int length(const std::string& line) { return static_cast<int>(line.size()); }

void trimTrailingSpaces(std::string& line) {
  size_t end = line.find_last_not_of(' ');
  line.erase(end == std::string::npos ? 0 : end + 1);
}

// Hides the cursor for the life of a menu run and puts the shape back.
class CursorHider {
 public:
  // Adding 0x20 to the start line is what hides the cursor. The shape is read even when nothing is
  // hidden, but the destructor puts it back only if it was changed.
  CursorHider(console::Console& con, bool hide) : con_(con), hide_(hide) {
    con_.cursorShape(start_, end_);
    if (hide_) con_.setCursorShape(static_cast<uint8_t>(start_ | 0x20), end_);
  }
  ~CursorHider() {
    if (hide_) con_.setCursorShape(start_, end_);
  }
  // A copy would restore the shape a second time when it is destroyed.
  CursorHider(const CursorHider&) = delete;
  CursorHider& operator=(const CursorHider&) = delete;

 private:
  console::Console& con_;
  bool hide_;
  uint8_t start_ = 0, end_ = 0;
};

// Lives for a single window run. Lines and the view are indexed from 0, while positions in a line,
// rows and columns count from 1. Commands may leave the cursor outside the view; run() calls
// keepCursorInView after each of them.
class Editor {
 public:
  Editor(WindowToolkit& tk, int w)
      : tk_(tk), con_(tk.console()), w_(w), d_(tk.window(w)), width_(std::max(1, d_.areaWidth())),
        height_(std::max(1, d_.areaHeight())), dirty_(static_cast<size_t>(height_), false) {}

  uint8_t run();

 private:
  using Handler = void (Editor::*)();
  struct Command {
    uint8_t code;
    Handler run;
  };
  static const Command kCommands[];

  // --- text and view ---
  bool load();
  void store();
  void placeAtStart();
  int last() const { return static_cast<int>(lines_.size()) - 1; }
  // The last line on screen, which may lie above the bottom row: with top_ 0, five rows and three
  // lines it is 2.
  int bottom() const { return std::min(top_ + height_ - 1, last()); }
  int row() const { return cur_ - top_ + 1; }
  std::string& line() { return lines_[static_cast<size_t>(cur_)]; }
  int charCount() const;
  bool menu() const { return d_.isMenu(); }
  bool verticalWrap() const { return menu() && !d_.list; }
  int limit() const { return d_.lineLengthLimit; }

  // --- drawing ---
  void markLine(int index);
  void markFrom(int index);
  void markAll() { std::fill(dirty_.begin(), dirty_.end(), true); }
  void keepCursorInView();
  void redraw();
  void drawRow(int r);
  void drawHighlight(int r);
  void placeCursor();
  // Puts the cursor on the last column when the line is wider than the window: width 10 and c_ 15
  // give f_ 6.
  void setFirstColumnForEnd() { f_ = c_ < width_ ? 1 : c_ - width_ + 1; }

  void refuse() { tk_.beep(); }
  // The error code doubles as the reason for leaving, which the caller reads from the toolkit.
  void leaveWith(uint8_t error) {
    leave_ = true;
    tk_.setError(error);
  }
  void execute(uint8_t command);
  void insert(uint8_t x);
  void choose(int lineNumber, int item);
  int itemAt(const std::string& s, int p) const;

  // --- editor commands ---
  void backspace();
  void splitStay();
  void splitMove();
  void viewBack();
  void deleteLine();
  void viewForward();
  void home();
  void up();
  void pageUp();
  void deleteToEnd();
  void left();
  void right();
  void leavePlain() { leaveWith(werr::None); }
  void end();
  void down();
  void pageDown();
  void del();
  void toBottomRow();
  void toLastLine();
  void toTopRow();
  void toFirstLine();
  // --- menu commands ---
  void chooseItem();
  void nextItem();
  void previousItem();
  void itemAbove();
  void itemBelow();

  WindowToolkit& tk_;
  console::Console& con_;
  int w_;
  WindowDescriptor& d_;
  // The declaration order matters: the sizes are computed from d_, and dirty_ is sized from
  // height_. Both sizes are at least 1, so the row arithmetic has a row to work with.
  int width_, height_;
  std::vector<bool> dirty_;

  // Holds at least one line once load() has run; line() and last() rely on that.
  std::vector<std::string> lines_;
  // Remembers whether the text ended with a line end, so that store() writes it back the same way.
  bool endsWithLineEnd_ = true;
  int top_ = 0;  // index of the line on the top row
  int cur_ = 0;  // index of the current line
  int c_ = 1;    // cursor position in the line, from 1
  int f_ = 1;    // line position shown in the first column
  bool leave_ = false;
  // The key as it was read, before the key map; chooseItem needs it to tell a letter from other
  // keys.
  uint8_t key_ = 0;
  bool chosen_ = false;
  uint8_t choice_ = 0;
};

// Editor and menu commands by code; the key map decides which key gives
// which.  Codes not listed that are 32 or more insert themselves.
const Editor::Command Editor::kCommands[] = {
    {key::Backspace, &Editor::backspace},   {key::CtrlN, &Editor::splitStay},
    {key::Enter, &Editor::splitMove},       {key::CtrlW, &Editor::viewBack},
    {key::CtrlY, &Editor::deleteLine},      {key::CtrlZ, &Editor::viewForward},
    {key::Home, &Editor::home},             {key::Up, &Editor::up},
    {key::PgUp, &Editor::pageUp},           {key::CtrlQY, &Editor::deleteToEnd},
    {key::Left, &Editor::left},             {key::Right, &Editor::right},
    {key::CtrlKD, &Editor::leavePlain},     {key::End, &Editor::end},
    {key::Down, &Editor::down},             {key::PgDn, &Editor::pageDown},
    {key::Del, &Editor::del},               {key::CtrlEnd, &Editor::toBottomRow},
    {key::CtrlPgDn, &Editor::toLastLine},   {key::CtrlHome, &Editor::toTopRow},
    {key::CtrlPgUp, &Editor::toFirstLine},  {cmd::Choose, &Editor::chooseItem},
    {cmd::NextItem, &Editor::nextItem},     {cmd::PreviousItem, &Editor::previousItem},
    {cmd::ItemAbove, &Editor::itemAbove},   {cmd::ItemBelow, &Editor::itemBelow},
};

uint8_t Editor::run() {
  // Cleared before load(), which may report an error of its own.
  tk_.setError(werr::None);
  ConsoleStateGuard guard(con_);
  tk_.drawWindowFrame(w_);
  con_.setTextAttr(console::makeAttr(d_.textColour, d_.background));
  // One column wider than the text area, so the console never wraps.
  con_.setWindow(d_.areaLeft(), d_.areaTop(), std::min(console::kColumns, d_.areaLeft() + width_),
                 std::min(console::kLines, d_.areaTop() + height_ - 1));
  // A text that does not fit is still drawn, but the key loop is skipped and store() is not
  // called, so the shortened lines do not replace the text in the buffer.
  bool loaded = load();
  if (!loaded) leave_ = true;
  placeAtStart();
  markAll();
  redraw();
  {
    CursorHider hider(con_, menu());
    while (!leave_) {
      placeCursor();
      key_ = readCommandKey(con_);
      // Compared after the command: a moved view needs all rows redrawn. In a menu the old and the
      // new current line are marked as well, because the highlight moves even when the text stays.
      int oldTop = top_, oldF = f_, oldCur = cur_;
      execute(d_.keyMap[key_]);
      keepCursorInView();
      if (top_ != oldTop || f_ != oldF) markAll();
      if (menu()) {
        markLine(oldCur);
        markLine(cur_);
      }
      redraw();
    }
    placeCursor();
  }
  if (d_.restoreAtEnd) tk_.restoreSavedScreen(w_);
  if (loaded) store();
  // A choice made in a menu takes precedence over the key. If the text could not be loaded, no key
  // was read and the result is 0.
  return chosen_ ? choice_ : key_;
}

// --- loading and storing ---

bool Editor::load() {
  lines_ = splitWindowLines(tk_, w_);
  // An empty text counts as ended, so it is stored back as one empty line with its line end.
  endsWithLineEnd_ = d_.textEnd < d_.areaStart || tk_.bufferAt(d_.textEnd) == kLineEnd;
  bool fits = true;
  for (auto& s : lines_) {
    // The length is tested before trailing spaces are trimmed, so these count towards the limit.
    if (length(s) > limit()) {
      s.resize(static_cast<size_t>(std::max(0, limit())));
      tk_.setError(werr::LineTooLong);
      fits = false;
    }
    trimTrailingSpaces(s);
  }
  // Tested only when the lines themselves fit, so that a LineTooLong error is not overwritten.
  if (fits && static_cast<int>(lines_.size()) > d_.lineLimit) {
    tk_.setError(werr::TooManyLines);
    fits = false;
  }
  if (lines_.empty()) lines_.emplace_back();
  d_.lineCount = static_cast<int>(lines_.size());
  return fits;
}

void Editor::placeAtStart() {
  if (d_.startAtTop) {
    top_ = cur_ = 0;
    c_ = f_ = 1;
    return;
  }
  // A stored view beyond the text is brought back to its last line.
  top_ = std::clamp(d_.firstLine, 1, last() + 1) - 1;
  // The stored column is relative to the window and has to be turned into a line position: first
  // column 11 and cursor column 4 give 14. The largest position is one past the length limit, just
  // after a full line.
  f_ = std::max(1, d_.firstColumn);
  int rowsInUse = bottom() - top_ + 1;
  cur_ = top_ + std::clamp(d_.cursorRow, 1, rowsInUse) - 1;
  c_ = std::clamp(d_.cursorColumn + f_ - 1, 1, std::max(1, limit() + 1));
}

int Editor::charCount() const {
  // Counts what store() will write, line ends included: "ab" and "c" make 5, or 4 when the last
  // line has no end. The insert and split commands compare this with the capacity.
  int count = static_cast<int>(lines_.size()) - (endsWithLineEnd_ ? 0 : 1);
  for (const auto& s : lines_) count += length(s);
  return count;
}

void Editor::store() {
  int pos = d_.areaStart, cursorPos = d_.areaStart;
  // Characters beyond the area are dropped and pos stops there, so textEnd cannot pass areaEnd.
  auto put = [&](uint8_t ch) {
    if (pos <= d_.areaEnd) tk_.setBufferAt(pos++, ch);
  };
  for (int i = 0; i <= last(); ++i) {
    // Must be taken before the line is written, while pos is still its first character. With the
    // area at 100, lines "ab" and "cd" and the cursor on the d, pos is 103 and the result 104.
    if (i == cur_) cursorPos = pos + c_ - 1;
    for (char ch : lines_[static_cast<size_t>(i)]) put(static_cast<uint8_t>(ch));
    if (i < last() || endsWithLineEnd_) put(kLineEnd);
  }
  d_.textEnd = pos - 1;
  d_.position = cursorPos;
  d_.firstColumn = f_;
  d_.firstLine = top_ + 1;
  d_.lineCount = static_cast<int>(lines_.size());
}

// --- drawing ---

void Editor::markLine(int index) {
  // Lines outside the view are ignored, so callers need not check what is on screen.
  int r = index - top_ + 1;
  if (r >= 1 && r <= height_) dirty_[static_cast<size_t>(r - 1)] = true;
}

void Editor::markFrom(int index) {
  for (int r = std::max(1, index - top_ + 1); r <= height_; ++r) dirty_[static_cast<size_t>(r - 1)] = true;
}

// Both line indexes are first brought inside the text, since a command may have removed lines;
// then the view moves by the least amount that shows the cursor. With width 10, f_ 1 and c_ 12, f_
// becomes 3.
void Editor::keepCursorInView() {
  cur_ = std::clamp(cur_, 0, last());
  top_ = std::clamp(top_, 0, last());
  if (cur_ < top_) top_ = cur_;
  if (cur_ > top_ + height_ - 1) top_ = cur_ - height_ + 1;
  c_ = std::max(1, c_);
  if (c_ < f_) f_ = c_;
  if (c_ > f_ + width_ - 1) f_ = c_ - width_ + 1;
  d_.cursorRow = row();
  d_.cursorColumn = c_ - f_ + 1;
}

void Editor::redraw() {
  for (int r = 1; r <= height_; ++r) {
    if (!dirty_[static_cast<size_t>(r - 1)]) continue;
    dirty_[static_cast<size_t>(r - 1)] = false;
    drawRow(r);
  }
}

void Editor::drawRow(int r) {
  int index = top_ + r - 1;
  // Rows below the text are drawn as empty lines, which wipes what a longer text left there. The
  // highlight goes on top, so it comes after the row.
  tk_.drawTextRow(w_, r, index <= last() ? lines_[static_cast<size_t>(index)] : std::string(), f_);
  if (menu() && index == cur_) drawHighlight(r);
}

// In a menu the capitals get their own colour; in a list the whole highlight has one. Cells
// scrolled out of the window are skipped.
void Editor::drawHighlight(int r) {
  uint8_t attr = console::makeAttr(d_.textColour, d_.highlightBackground);
  uint8_t initialAttr = d_.list ? attr : console::makeAttr(d_.initialColour, d_.highlightBackground);
  int y = d_.areaTop() + r - 1;
  auto put = [&](int p, uint8_t ch) {
    int x = p - f_ + 1;
    if (x >= 1 && x <= width_)
      con_.writeCell(d_.areaLeft() + x - 1, y, console::Cell{ch, isUpper(static_cast<char>(ch)) ? initialAttr : attr});
  };
  const std::string& s = line();
  if (d_.list && s.empty()) {
    put(c_, 4);  // marks the cursor on an empty list line
    return;
  }
  // A positive highlight width covers that many cells, spaces included. Otherwise the bar ends
  // with the word: on "Open File" with c_ 6 it covers positions 6 to 9.
  for (int p = c_, n = 0;; ++p, ++n) {
    if (d_.highlightWidth > 0 ? n >= d_.highlightWidth : (p > length(s) || charAt(s, p) == ' ')) break;
    put(p, static_cast<uint8_t>(charAt(s, p)));
  }
}

void Editor::placeCursor() {
  d_.cursorRow = row();
  d_.cursorColumn = c_ - f_ + 1;
  con_.gotoXY(d_.cursorColumn, d_.cursorRow);
}

// --- dispatch ---

void Editor::execute(uint8_t command) {
  // Sets no error of its own, so the caller sees None from the start of the run and judges by the
  // key.
  if (command == cmd::Leave) {
    leave_ = true;
    return;
  }
  if (command == cmd::Refuse) {
    refuse();
    return;
  }
  // The table comes before insertion, so a listed code acts as a command even if it is 32 or more.
  // What gets inserted is the mapped code, not the key itself.
  for (const auto& c : kCommands)
    if (c.code == command) {
      (this->*c.run)();
      return;
    }
  if (command < 32)
    refuse();
  else
    insert(command);
}

void Editor::insert(uint8_t x) {
  if (c_ > limit()) {
    refuse();
    return;
  }
  // Works on a copy, so that a refusal for lack of room leaves the line untouched.
  std::string s = line();
  int countBefore = charCount();
  int grows = 0;
  if (c_ <= length(s)) {
    s.insert(static_cast<size_t>(c_ - 1), 1, static_cast<char>(x));
    if (length(s) > limit())
      s.pop_back();  // a full line pushes its last character out
    else
      grows = 1;
  } else if (x != ' ') {
    // Past the end the gap is filled with spaces: on "ab" with c_ 5, an x gives "ab  x" and grows
    // by 3. A space typed there stores nothing and just moves the cursor.
    grows = c_ - length(s);
    s.resize(static_cast<size_t>(c_ - 1), ' ');
    s.push_back(static_cast<char>(x));
  }
  if (countBefore + grows > d_.capacity()) {
    if (d_.leaveWhenFull)
      leaveWith(werr::BufferFull);
    else
      refuse();
    return;
  }
  line() = std::move(s);
  markLine(cur_);
  // The view scrolls when the cursor stands on the last column, because c_ is about to step beyond
  // it.
  if (c_ == f_ + width_ - 1) ++f_;
  ++c_;
}

// --- editor commands ---

void Editor::backspace() {
  if (c_ > 1) {
    std::string& s = line();
    // Further right than one past the end there is nothing to delete, and the cursor just steps
    // back.
    if (c_ <= length(s) + 1) s.erase(static_cast<size_t>(c_ - 2), 1);
    if (c_ == f_) --f_;
    --c_;
    markLine(cur_);
    return;
  }
  if (cur_ == 0) return;
  // Joins the line to the end of the previous one as far as the limit allows.
  std::string& prev = lines_[static_cast<size_t>(cur_ - 1)];
  int oldEnd = length(prev);
  int room = std::max(0, limit() - oldEnd);
  prev += line().substr(0, static_cast<size_t>(room));
  lines_.erase(lines_.begin() + cur_);
  --cur_;
  // The cursor lands on the seam, where the joined text begins.
  c_ = oldEnd + 1;
  markFrom(cur_);
}

void Editor::splitStay() {
  // A field of one screen line would hide the second line, and the text
  // read back from it would lose what was split off.
  if (static_cast<int>(lines_.size()) >= d_.lineLimit || d_.areaHeight() <= 1) {
    refuse();
    return;
  }
  // The split adds one line end, so one free character is needed.
  if (charCount() >= d_.capacity()) {
    leaveWith(werr::BufferFull);
    return;
  }
  // The rest is copied and the line cut before the insertion, because inserting may move the
  // vector's storage and leave s dangling. With the cursor past the end the new line is empty.
  std::string& s = line();
  std::string rest = c_ <= length(s) ? s.substr(static_cast<size_t>(c_ - 1)) : std::string();
  s.resize(std::min(s.size(), static_cast<size_t>(c_ - 1)));
  lines_.insert(lines_.begin() + cur_ + 1, std::move(rest));
  markFrom(cur_);
}

void Editor::splitMove() {
  // Done ahead of splitStay, which leaves the window on a full buffer without asking
  // leaveWhenFull. When the line limit is reached, the refusal is left to splitStay.
  if (static_cast<int>(lines_.size()) < d_.lineLimit && charCount() >= d_.capacity()) {
    if (d_.leaveWhenFull)
      leaveWith(werr::BufferFull);
    else
      refuse();
    return;
  }
  // splitStay returns no result; an unchanged line count shows that it refused or is leaving, and
  // then the cursor must not move.
  size_t before = lines_.size();
  splitStay();
  if (lines_.size() == before) return;
  ++cur_;
  c_ = f_ = 1;
}

void Editor::viewBack() {
  // The view and the current line move back together; the cursor keeps its row.
  if (top_ == 0) return;
  --top_;
  --cur_;
}

void Editor::viewForward() {
  if (bottom() >= last()) return;
  ++top_;
  ++cur_;
}

void Editor::deleteLine() {
  // The last remaining line is emptied instead of removed, so lines_ does not become empty.
  if (lines_.size() == 1) {
    line().clear();
  } else {
    lines_.erase(lines_.begin() + cur_);
    if (cur_ > last()) cur_ = last();
  }
  c_ = f_ = 1;
  markFrom(cur_);
}

void Editor::home() { c_ = f_ = 1; }

// Leaving at the first line hands control back with ReturnBackward, if the window allows it;
// otherwise the key does nothing there.
void Editor::up() {
  if (cur_ > 0)
    --cur_;
  else if (d_.leaveAtStart)
    leaveWith(werr::ReturnBackward);
}

void Editor::down() {
  if (cur_ < last())
    ++cur_;
  else if (d_.leaveAtEnd)
    leaveWith(werr::ReturnForward);
}

void Editor::pageUp() {
  // One line of the old page stays visible: ten rows move by nine.
  int step = height_ > 1 ? height_ - 1 : 1;
  if (top_ == 0) {
    if (d_.leaveAtStart)
      leaveWith(werr::ReturnBackward);
    else
      cur_ = 0;
    return;
  }
  if (top_ >= step) {
    top_ -= step;
    cur_ -= step;
  } else {
    top_ = cur_ = 0;
  }
}

void Editor::pageDown() {
  int step = height_ > 1 ? height_ - 1 : 1;
  if (bottom() >= last()) {
    if (d_.leaveAtEnd)
      leaveWith(werr::ReturnForward);
    else
      cur_ = last();
    return;
  }
  // With 12 lines and ten rows, top_ goes from 0 to 9 and the page is not full, so the cursor goes
  // to index 11.
  top_ += step;
  if (top_ + height_ - 1 > last())
    cur_ = last();  // the last line came before a full page
  else
    cur_ += step;
}

void Editor::deleteToEnd() {
  std::string& s = line();
  if (c_ <= length(s)) s.resize(static_cast<size_t>(c_ - 1));
  markLine(cur_);
}

// Does not climb to the previous line: at its start the key either leaves from the first line or
// does nothing.
void Editor::left() {
  if (c_ > 1) {
    if (c_ == f_) --f_;
    --c_;
  } else if (cur_ == 0 && d_.leaveAtStart) {
    leaveWith(werr::ReturnBackward);
  }
}

void Editor::right() {
  // The exit needs the cursor exactly one past the last character of the last line. Elsewhere the
  // cursor may run on beyond the text, up to the length limit.
  if (d_.leaveAtEnd && cur_ == last() && c_ == length(line()) + 1) {
    leaveWith(werr::ReturnForward);
    return;
  }
  if (c_ < limit()) {
    if (c_ == f_ + width_ - 1) ++f_;
    ++c_;
  }
}

void Editor::end() {
  // Spaces left at the end by editing would otherwise put the cursor after them.
  trimTrailingSpaces(line());
  c_ = length(line()) + 1;
  setFirstColumnForEnd();
  markLine(cur_);
}

void Editor::del() {
  std::string& s = line();
  if (c_ <= length(s)) {
    s.erase(static_cast<size_t>(c_ - 1), 1);
    markLine(cur_);
    return;
  }
  // On the last visible line there is nothing to join, even if more text follows below the window.
  if (cur_ == bottom()) return;
  // Appends the next line at the cursor, the gap filled with spaces.
  s.resize(static_cast<size_t>(c_ - 1), ' ');
  // With "ab", the cursor at 4 and "cd" below, the line becomes "ab cd". The next line has to be
  // copied before it is erased.
  s += lines_[static_cast<size_t>(cur_ + 1)];
  if (length(s) > limit()) s.resize(static_cast<size_t>(limit()));
  lines_.erase(lines_.begin() + cur_ + 1);
  markFrom(cur_);
}

// Moves within the view; the text does not scroll and the cursor keeps its column.
void Editor::toBottomRow() { cur_ = bottom(); }
void Editor::toTopRow() { cur_ = top_; }

void Editor::toLastLine() {
  cur_ = last();
  c_ = length(line()) + 1;
  setFirstColumnForEnd();
  // Puts the last line on the bottom row: 12 lines in ten rows give top_ 2. A shorter text starts
  // at 0.
  top_ = std::max(0, last() - height_ + 1);
}

void Editor::toFirstLine() {
  cur_ = top_ = 0;
  c_ = f_ = 1;
}

// --- menu commands ---

// The item number of a position: in a menu every upper-case letter starts
// an item; in a list every word does.
int Editor::itemAt(const std::string& s, int p) const {
  // Capitals within one word count separately in a menu: for "OpenFile" the last position gives 2,
  // and 1 in a list. A position between words belongs to the item before it.
  int items = 0;
  for (int q = 1; q <= p; ++q) {
    if (d_.list ? inWord(s, q) && !inWord(s, q - 1) : isUpper(charAt(s, q))) ++items;
  }
  return items;
}

// Line and item both count from 1. The MenuReturn error tells the caller that the result is a
// choice code and not a key.
void Editor::choose(int lineNumber, int item) {
  chosen_ = true;
  choice_ = makeChoiceCode(lineNumber, item);
  leaveWith(werr::MenuReturn);
}

void Editor::chooseItem() {
  // A letter picks an item by its capital anywhere in the text; another key, such as Enter, picks
  // the one under the cursor.
  if (!isLetter(key_)) {
    int item = itemAt(line(), c_);
    // Nothing to choose on an empty line or before the first item.
    if (item == 0) {
      refuse();
      return;
    }
    choose(cur_ + 1, item);
    return;
  }
  char letter = static_cast<char>(toUpper(key_));
  for (int i = 0; i <= last(); ++i) {
    const std::string& s = lines_[static_cast<size_t>(i)];
    for (int p = 1; p <= width_; ++p) {
      if (charAt(s, p) != letter) continue;
      // The first match wins, from the top line down and from left to right. The cursor moves to
      // the item's word so that the final redraw highlights it. On "Open File" the key f stops at
      // position 6 and counts 2 capitals.
      cur_ = i;
      c_ = wordStart(s, p);
      f_ = 1;
      int items = 0;
      for (int q = 1; q <= p; ++q) items += isUpper(charAt(s, q)) ? 1 : 0;
      choose(i + 1, items);
      return;
    }
  }
  refuse();  // no item starts with this letter
}

void Editor::nextItem() {
  const std::string& s = line();
  int p = c_;
  while (inWord(s, p)) ++p;
  // A list does not wrap: past the last word the cursor stays.
  if (d_.list) {
    while (p <= length(s) && !inWord(s, p)) ++p;
    if (p <= length(s)) c_ = p;
    return;
  }
  // A menu wraps to the start of the line: from File in "Open File" the search passes position 9
  // and finds Open. The counter ends it on a line without capitals.
  for (int n = 0; n <= length(s); ++n, ++p) {
    if (p > length(s)) p = 1;
    if (isUpper(charAt(s, p))) {
      c_ = wordStart(s, p);
      return;
    }
  }
}

void Editor::previousItem() {
  const std::string& s = line();
  // Starts left of the cursor, so the item under it is not found again at once.
  int p = c_ - 1;
  if (d_.list) {
    while (p >= 1 && !inWord(s, p)) --p;
    if (p >= 1) c_ = wordStart(s, p);
    return;
  }
  // The search wraps to the right edge of the window, where positions beyond the text read as
  // spaces. The span covers the wider of window and line, so the whole line is searched before
  // giving up.
  int span = std::max(width_, length(s));
  for (int n = 0; n <= span; ++n, --p) {
    if (p < 1) p = width_;
    if (isUpper(charAt(s, p))) {
      c_ = wordStart(s, p);
      return;
    }
  }
}

void Editor::itemAbove() {
  // Leaving the window takes precedence over wrapping. The wrap goes to the last visible line, not
  // to the end of a longer text.
  if (cur_ > 0)
    --cur_;
  else if (d_.leaveAtStart)
    leaveWith(werr::ReturnBackward);
  else if (verticalWrap())
    cur_ = bottom();
}

void Editor::itemBelow() {
  // The line below must reach the cursor's position, or the highlight would stand on nothing: with
  // c_ 12 and a line of 8 characters the cursor stays.
  if (cur_ < last() && length(lines_[static_cast<size_t>(cur_ + 1)]) >= c_)
    ++cur_;
  else if (cur_ == last() && d_.leaveAtEnd)
    leaveWith(werr::ReturnForward);
  else if (cur_ == last() && verticalWrap())
    cur_ = top_;
}

}  // namespace

// A fresh Editor serves each call; what carries over between calls is kept in the toolkit's
// descriptor and buffer.
uint8_t runWindow(WindowToolkit& tk, int w) { return Editor(tk, w).run(); }

}  // namespace talvo::ui
