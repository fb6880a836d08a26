/*
 * Runs one text or menu window from its stored text to the key that ends it. The text is split
 * into lines, each key is mapped to a command through the window's key map, and the engine changes
 * the state while this code redraws only the rows marked as changed. The view and cursor are kept
 * in the window descriptor, so a later run can resume where this one stopped. Text that does not
 * fit the window's limits is shown, but the run ends before reading a key and the buffer is left
 * as it was.
 */
#include "talvo/ui/run_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "talvo/ui/field_engine.hpp"
#include "talvo/ui/keys.hpp"

namespace talvo::ui {

namespace {

int length(const std::string& line) { return static_cast<int>(line.size()); }

// Hides the cursor for the life of a menu run and puts the shape back.
class CursorHider {
 public:
  CursorHider(console::Console& con, bool hide) : con_(con), hide_(hide) {
    con_.cursorShape(start_, end_);
    // Bit 0x20 of the start line turns the cursor off; the unchanged shape stays in the members
    // for the destructor.
    if (hide_) con_.setCursorShape(static_cast<uint8_t>(start_ | 0x20), end_);
  }
  ~CursorHider() {
    if (hide_) con_.setCursorShape(start_, end_);
  }
  // A copy would put the shape back a second time, perhaps too early.
  CursorHider(const CursorHider&) = delete;
  CursorHider& operator=(const CursorHider&) = delete;

 private:
  console::Console& con_;
  bool hide_;
  uint8_t start_ = 0, end_ = 0;
};

// One run of a window: loads its text, reads keys, lets the engine's rules
// act on them and draws the rows an effect changed.
class Editor {
 public:
  // The members are initialised in the order they are declared, so the descriptor must come before
  // the sizes and the sizes before the row flags and limits. Both sizes are at least 1, which
  // keeps a visible row even for a degenerate window.
  Editor(WindowToolkit& tk, int w)
      : tk_(tk),
        con_(tk.console()),
        w_(w),
        d_(tk.window(w)),
        width_(std::max(1, d_.areaWidth())),
        height_(std::max(1, d_.areaHeight())),
        dirty_(static_cast<size_t>(height_), false),
        limits_{width_,           height_,         d_.lineLengthLimit, d_.lineLimit, d_.capacity(),
                d_.leaveWhenFull, d_.leaveAtStart, d_.leaveAtEnd,      d_.isMenu(),  d_.list} {}

  WindowExit run();

 private:
  // --- text and view ---
  bool load();
  void store();
  void placeAtStart();
  // Cannot be negative after load(), which leaves at least one line.
  int last() const { return static_cast<int>(s_.lines.size()) - 1; }
  int bottom() const { return std::min(s_.top + height_ - 1, last()); }
  int row() const { return s_.cur - s_.top + 1; }
  const std::string& line() const { return s_.lines[static_cast<size_t>(s_.cur)]; }
  bool menu() const { return d_.isMenu(); }
  int limit() const { return d_.lineLengthLimit; }

  // --- drawing ---
  void apply(uint8_t command);
  void markLine(int index);
  void markFrom(int index);
  void markAll() { std::fill(dirty_.begin(), dirty_.end(), true); }
  void redraw();
  void drawRow(int r);
  void drawHighlight(int r);
  void placeCursor();

  WindowToolkit& tk_;
  console::Console& con_;
  int w_;
  WindowDescriptor& d_;
  int width_, height_;
  std::vector<bool> dirty_;
  EngineLimits limits_;

  // Line indexes (top, cur) count from 0, columns (f, c) and screen rows from 1; most of the +1
  // and -1 below come from this.
  EngineState s_;
  bool leave_ = false;
  WindowExit exit_;
};

WindowExit Editor::run() {
  tk_.setError(werr::None);
  ConsoleStateGuard guard(con_);
  tk_.drawWindowFrame(w_);
  con_.setTextAttr(console::makeAttr(d_.textColour, d_.background));
  // One column wider than the text area, so the console never wraps.
  con_.setWindow(d_.areaLeft(), d_.areaTop(), std::min(console::kColumns, d_.areaLeft() + width_),
                 std::min(console::kLines, d_.areaTop() + height_ - 1));
  bool loaded = load();
  if (!loaded) leave_ = true;
  placeAtStart();
  markAll();
  redraw();
  {
    // The inner block ends the hiding before the saved screen is put back.
    CursorHider hider(con_, menu());
    while (!leave_) {
      placeCursor();
      exit_.key = readCommandKey(con_);
      apply(d_.keyMap[static_cast<size_t>(exit_.key)]);
      redraw();
    }
    // The last command may have moved the cursor after it was last placed, and this call also
    // records its position in the descriptor.
    placeCursor();
  }
  if (d_.restoreAtEnd) tk_.restoreSavedScreen(w_);
  // After a failed load the lines may be cut short, and storing them would lose text.
  if (loaded) store();
  return exit_;
}

// Runs the command and marks the rows it changed: all of them when the
// view scrolled, and in a menu the old and the new current item.
void Editor::apply(uint8_t command) {
  // Taken before the command runs, since the engine changes the state in place.
  const int oldTop = s_.top, oldF = s_.f, oldCur = s_.cur;
  const EngineEffect e = applyCommand(s_, limits_, command, exit_.key);
  if (e.beep) tk_.beep();
  if (e.leave) {
    leave_ = true;
    tk_.setError(e.error);
  }
  if (e.chosen) exit_.choice = e.choice;
  if (e.redrawLine >= 0) markLine(e.redrawLine);
  if (e.redrawFrom >= 0) markFrom(e.redrawFrom);
  if (s_.top != oldTop || s_.f != oldF) markAll();
  if (menu()) {
    markLine(oldCur);
    markLine(s_.cur);
  }
}

// --- loading and storing ---

bool Editor::load() {
  s_.lines = splitWindowLines(tk_, w_);
  // An empty text counts as ending with a line end; testing that first avoids reading the buffer
  // before the area. store() uses the flag to keep the text's ending as it was.
  s_.endsWithLineEnd = d_.textEnd < d_.areaStart || tk_.bufferAt(d_.textEnd) == kLineEnd;
  bool fits = true;
  for (auto& s : s_.lines) {
    // Checked before trimming, so trailing spaces count towards the limit.
    if (length(s) > limit()) {
      s.resize(static_cast<size_t>(std::max(0, limit())));
      tk_.setError(werr::LineTooLong);
      fits = false;
    }
    trimTrailingSpaces(s);
  }
  // Skipped after a line was too long, so the first error is the one reported.
  if (fits && static_cast<int>(s_.lines.size()) > d_.lineLimit) {
    tk_.setError(werr::TooManyLines);
    fits = false;
  }
  if (s_.lines.empty()) s_.lines.emplace_back();
  d_.lineCount = static_cast<int>(s_.lines.size());
  return fits;
}

void Editor::placeAtStart() {
  if (d_.startAtTop) {
    s_.top = s_.cur = 0;
    s_.c = s_.f = 1;
    return;
  }
  // A stored view beyond the text is brought back to its last line.
  s_.top = std::clamp(d_.firstLine, 1, last() + 1) - 1;
  s_.f = std::max(1, d_.firstColumn);
  int rowsInUse = bottom() - s_.top + 1;
  // The stored row is held to the rows that have text: row 9 with 5 in use becomes 5.
  s_.cur = s_.top + std::clamp(d_.cursorRow, 1, rowsInUse) - 1;
  // The stored column is relative to the view: column 4 with first column 11 is text column 14.
  // One place past the length limit is allowed, so the cursor can stand after a full line.
  s_.c = std::clamp(d_.cursorColumn + s_.f - 1, 1, std::max(1, limit() + 1));
}

void Editor::store() {
  int pos = d_.areaStart, cursorPos = d_.areaStart;
  auto put = [&](uint8_t ch) {
    // Bytes beyond the area are dropped and the position stops, so the text end never passes the
    // area end.
    if (pos <= d_.areaEnd) tk_.setBufferAt(pos++, ch);
  };
  for (int i = 0; i <= last(); ++i) {
    if (i == s_.cur) cursorPos = pos + s_.c - 1;
    for (char ch : s_.lines[static_cast<size_t>(i)]) put(static_cast<uint8_t>(ch));
    if (i < last() || s_.endsWithLineEnd) put(kLineEnd);
  }
  // The end is inclusive; one less than the area start means no text, which load() recognises.
  d_.textEnd = pos - 1;
  d_.position = cursorPos;
  d_.firstColumn = s_.f;
  d_.firstLine = s_.top + 1;
  d_.lineCount = static_cast<int>(s_.lines.size());
}

// --- drawing ---

void Editor::markLine(int index) {
  // Line index 12 with top at 10 is row 3. Lines outside the view are ignored, so callers need not
  // check.
  int r = index - s_.top + 1;
  if (r >= 1 && r <= height_) dirty_[static_cast<size_t>(r - 1)] = true;
}

void Editor::markFrom(int index) {
  // A line above the view marks from row 1 down.
  for (int r = std::max(1, index - s_.top + 1); r <= height_; ++r) dirty_[static_cast<size_t>(r - 1)] = true;
}

void Editor::redraw() {
  for (int r = 1; r <= height_; ++r) {
    if (!dirty_[static_cast<size_t>(r - 1)]) continue;
    dirty_[static_cast<size_t>(r - 1)] = false;
    drawRow(r);
  }
}

void Editor::drawRow(int r) {
  int index = s_.top + r - 1;
  // Rows below the last line are drawn as empty text.
  tk_.drawTextRow(w_, r, index <= last() ? s_.lines[static_cast<size_t>(index)] : std::string(), s_.f);
  // Must follow the row's text, which would otherwise overwrite the highlight.
  if (menu() && index == s_.cur) drawHighlight(r);
}

void Editor::drawHighlight(int r) {
  uint8_t attr = console::makeAttr(d_.textColour, d_.highlightBackground);
  uint8_t initialAttr = d_.list ? attr : console::makeAttr(d_.initialColour, d_.highlightBackground);
  int y = d_.areaTop() + r - 1;
  auto put = [&](int p, uint8_t ch) {
    int x = p - s_.f + 1;
    // Parts scrolled off to either side are skipped.
    if (x >= 1 && x <= width_)
      con_.writeCell(d_.areaLeft() + x - 1, y, console::Cell{ch, isUpper(static_cast<char>(ch)) ? initialAttr : attr});
  };
  const std::string& s = line();
  if (d_.list && s.empty()) {
    put(s_.c, 4);  // marks the cursor on an empty list line
    return;
  }
  for (int p = s_.c, n = 0;; ++p, ++n) {
    // A set width fixes the length of the highlight and may take in spaces; without one it ends at
    // the first space or the end of the line.
    if (d_.highlightWidth > 0 ? n >= d_.highlightWidth : (p > length(s) || charAt(s, p) == ' ')) break;
    put(p, static_cast<uint8_t>(charAt(s, p)));
  }
}

void Editor::placeCursor() {
  d_.cursorRow = row();
  d_.cursorColumn = s_.c - s_.f + 1;
  con_.gotoXY(d_.cursorColumn, d_.cursorRow);
}

}  // namespace

WindowExit runWindow(WindowToolkit& tk, int w) { return Editor(tk, w).run(); }

}  // namespace talvo::ui
