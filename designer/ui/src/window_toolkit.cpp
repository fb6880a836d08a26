/*
 * Keeps the texts of all windows in one shared buffer and draws the windows on the console from
 * it. allocateAreas gives each window its own stretch of the buffer and must run before any text
 * is written or read. Reading and writing share one position per window, so text just written has
 * to be rewound before it is read back. Drawing ignores that position and splits the whole text at
 * its line ends. Text calls and several others leave their outcome in error_, where the next such
 * call replaces it, so a caller must fetch it with takeWindowError straight away.
 */
#include "talvo/ui/window_toolkit.hpp"

#include <algorithm>

#include "console/frame.hpp"
#include "text/whole_number.hpp"

namespace talvo::ui {

namespace {

constexpr uint8_t kClosedAttr = 0x07;  // light grey on black

// Takes the background first, while makeAttr wants the text colour first.
uint8_t attrOf(uint8_t background, uint8_t text) { return console::makeAttr(text, background); }

// Plain A to Z only; an accented capital is not coloured as an initial.
bool isUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }

// The screen rectangle of a window, frame included.
console::Rect windowRect(const WindowDescriptor& d) {
  // Both corners belong to the window: column 12 with width 62 ends at column 73.
  return console::Rect{d.column, d.row, d.column + d.width - 1, d.row + d.height - 1};
}

}  // namespace

WindowToolkit::WindowToolkit(console::Console& con) : con_(con) { titleRow_.fill(' '); }

// Positions count from 1 and areas follow one another without gaps: sizes 7 and 77 give 1..7 and
// 8..84. A text end one before the start means an empty text. Any earlier texts are lost.
void WindowToolkit::allocateAreas(const std::array<int, kWindowCount>& areaSizes) {
  int next = 1;
  for (int w = 0; w < kWindowCount; ++w) {
    WindowDescriptor& d = window(w);
    d.areaStart = next;
    d.areaEnd = next + areaSizes[static_cast<size_t>(w)] - 1;
    d.position = d.areaStart;
    d.textEnd = d.areaStart - 1;
    next = d.areaEnd + 1;
  }
  // After the loop, next is one more than the last position, so the buffer has an element for it;
  // element 0 stays unused.
  buffer_.assign(static_cast<size_t>(next), ' ');
}

// Widens one area and keeps every text; a size that is not larger changes nothing. Growing the
// first area from 7 to 10 moves a second one from 8..84 to 11..87.
void WindowToolkit::growArea(int w, int size) {
  WindowDescriptor& grown = window(w);
  const int extra = size - grown.capacity();
  if (extra <= 0) return;
  // The new space goes in behind the area's end, so the window's own text and position stay where
  // they are.
  buffer_.insert(buffer_.begin() + grown.areaEnd + 1, static_cast<size_t>(extra), ' ');
  grown.areaEnd += extra;
  // Windows behind the insertion have moved in the buffer, so their four positions must move by
  // the same amount.
  for (int later = w + 1; later < kWindowCount; ++later) {
    WindowDescriptor& d = window(later);
    d.areaStart += extra;
    d.areaEnd += extra;
    d.position += extra;
    d.textEnd += extra;
  }
}

// --- screen saving ---

void WindowToolkit::saveScreenUnder(int w) {
  WindowDescriptor& d = window(w);
  // A window shown again keeps the image of what was under it the first
  // time: taking a new one now would capture the window itself, and
  // closing it would leave the window on the screen.
  if (d.saved) return;
  d.saved.emplace(con_, windowRect(d));
}

// Dropping the image after use lets the next opening save a fresh one, and makes a second call do
// nothing.
void WindowToolkit::restoreSavedScreen(int w) {
  WindowDescriptor& d = window(w);
  if (!d.saved) return;
  d.saved->restore(con_);
  d.saved.reset();
}

// --- drawing ---

void WindowToolkit::fillRect(int x1, int y1, int x2, int y2, uint8_t attr) {
  for (int l = y1; l <= y2; ++l)
    for (int c = x1; c <= x2; ++c) con_.writeCell(c, l, console::Cell{' ', attr});
}

void WindowToolkit::drawWindowFrame(int w) {
  // Must come before the fill below, or the saved image would hold the window instead of what was
  // under it.
  if (window(w).saveUnder) saveScreenUnder(w);
  const WindowDescriptor& d = window(w);
  int right = d.column + d.width - 1, bottom = d.row + d.height - 1;
  fillRect(d.column, d.row, right, bottom, attrOf(d.background, d.textColour));
  if (!d.frame) return;
  uint8_t fa = attrOf(d.background, d.frameColour);
  console::drawDoubleFrame(con_, windowRect(d), fa);
  // The title stands in the top border; a window one line high has its
  // bottom border there.
  if (d.titleOffset == 0 || bottom == d.row) return;
  // Runs over the inner columns only, so the corners stay. Where the title row has no character,
  // the border drawn above remains.
  for (int i = 1; i <= d.width - 2; ++i) {
    int t = d.titleOffset + i;  // title row characters t+1 ... counted from 0
    if (t >= 0 && t < kTitleRowLength)
      con_.writeCell(d.column + i, d.row, console::Cell{titleRow_[static_cast<size_t>(t)], fa});
  }
}

// Draws the part of a line that starts at firstColumn, counted from 1: with 5, the first cell
// shows line[4]. Cells past the line's end are written as spaces, which wipes what stood there.
void WindowToolkit::drawTextRow(int w, int row, std::string_view line, int firstColumn) {
  const WindowDescriptor& d = window(w);
  uint8_t plainAttr = attrOf(d.background, d.textColour);
  uint8_t initialAttr = attrOf(d.background, d.initialColour);
  // A list's words are not chosen by their initials, so none are coloured.
  bool initials = d.isMenu() && !d.list;
  int y = d.areaTop() + row - 1;
  for (int i = 0; i < d.areaWidth(); ++i) {
    size_t pos = static_cast<size_t>(firstColumn - 1 + i);
    uint8_t ch = pos < line.size() ? static_cast<uint8_t>(line[pos]) : ' ';
    con_.writeCell(d.areaLeft() + i, y, console::Cell{ch, initials && isUpper(ch) ? initialAttr : plainAttr});
  }
}

void WindowToolkit::openWindow(int w) {
  ConsoleStateGuard guard(con_);
  drawWindowFrame(w);
  const WindowDescriptor& d = window(w);
  std::vector<std::string> lines = splitWindowLines(*this, w);
  for (int row = 1; row <= d.areaHeight(); ++row) {
    // With firstLine 3, the first row shows lines[2]. Rows after the last line stay blank from the
    // fill in drawWindowFrame.
    size_t index = static_cast<size_t>(d.firstLine - 1 + row - 1);
    if (index >= lines.size()) break;
    drawTextRow(w, row, lines[index], d.firstColumn);
  }
  // Such a window is taken off the screen again before the call returns, provided an image was
  // saved under it.
  if (d.restoreAtEnd) restoreSavedScreen(w);
  error_ = werr::None;
}

// A window with saveUnder gives back what it covered, or changes nothing if that was already given
// back. The others leave a blank grey on black rectangle.
void WindowToolkit::closeWindow(int w) {
  WindowDescriptor& d = window(w);
  if (d.saveUnder)
    restoreSavedScreen(w);
  else
    fillRect(d.column, d.row, d.column + d.width - 1, d.row + d.height - 1, kClosedAttr);
  error_ = werr::None;
}

void WindowToolkit::moveWindow(int w, int x, int y) {
  // The saved image belongs to the old place, so it goes back before the coordinates change. The
  // window is not drawn at the new place; that takes another openWindow.
  restoreSavedScreen(w);
  WindowDescriptor& d = window(w);
  if (x < 1 || x > 79) {
    error_ = werr::ColumnOutOfRange;
    return;
  }
  d.column = x;
  if (y < 1 || y > console::kLines) {
    error_ = werr::LineOutOfRange;
    return;
  }
  d.row = y;
  error_ = werr::None;
}

// --- text ---

void WindowToolkit::clearWindowText(int w) {
  // The characters stay in the buffer; setting the text end before the start is what makes the
  // text empty.
  WindowDescriptor& d = window(w);
  d.position = d.areaStart;
  d.textEnd = d.areaStart - 1;
  d.cursorRow = d.cursorColumn = d.firstColumn = d.firstLine = 1;
  error_ = werr::None;
}

// Writing after this overwrites from the first character, while the old text end stays until a
// write passes it.
void WindowToolkit::rewindWindowText(int w) {
  window(w).position = window(w).areaStart;
  error_ = werr::None;
}

uint8_t WindowToolkit::readWindowChar(int w) {
  WindowDescriptor& d = window(w);
  error_ = werr::None;
  // The end of the text is told by the returned character, not by an error, and the position stays
  // put.
  if (d.position > d.textEnd) return kEndOfText;
  return bufferAt(d.position++);
}

void WindowToolkit::writeWindowChar(int w, uint8_t c) {
  WindowDescriptor& d = window(w);
  // A full area drops the character and reports BufferFull; the next window's area is never
  // touched.
  if (d.position > d.areaEnd) {
    d.textEnd = d.areaEnd;
    error_ = werr::BufferFull;
    return;
  }
  setBufferAt(d.position, c);
  // Overwriting in the middle must not shorten the text: one character written at the start of a
  // text of ten leaves ten.
  d.textEnd = std::max(d.textEnd, d.position);
  ++d.position;
  error_ = werr::None;
}

void WindowToolkit::writeWindowLineEnd(int w) { writeWindowChar(w, kLineEnd); }

void WindowToolkit::writeWindowLine(int w, std::string_view s) {
  WindowDescriptor& d = window(w);
  // Checked before anything is written, so a line that does not fit leaves
  // the text exactly as it was, even where it would have overwritten it.
  if (d.position + static_cast<int>(s.size()) - 1 > d.areaEnd) {
    error_ = werr::BufferFull;
    return;
  }
  for (char c : s) writeWindowChar(w, static_cast<uint8_t>(c));
  // The check above leaves the line end out, so a line may fill the area to its last position. Its
  // line end is then dropped, and splitWindowLines still counts the line.
  writeWindowLineEnd(w);
  error_ = werr::None;  // whether or not the line end fitted
}

std::string WindowToolkit::readWindowLine(int w, int max) {
  WindowDescriptor& d = window(w);
  std::string s;
  while (d.position <= d.textEnd) {
    uint8_t ch = bufferAt(d.position++);
    // Tested before the length, so a line of exactly max characters takes its line end with it.
    // With max 3, "ABCDE" gives "ABC", loses the D, and the next call gives "E".
    if (ch == kLineEnd) break;
    if (static_cast<int>(s.size()) >= max) break;  // read and dropped
    s.push_back(static_cast<char>(ch));
  }
  error_ = werr::None;
  return s;
}

// Skips tabs, spaces and line ends, so numbers may stand on different lines. Failure also returns
// 0, and only the error code tells it from a real zero.
int16_t WindowToolkit::readWindowInteger(int w) {
  WindowDescriptor& d = window(w);
  auto isDigit = [](uint8_t c) { return c >= '0' && c <= '9'; };
  while (d.position <= d.textEnd) {
    uint8_t ch = bufferAt(d.position);
    if (ch != 9 && ch != kLineEnd && ch != ' ') break;
    ++d.position;
  }
  if (d.position > d.textEnd) {
    error_ = werr::ReadingOnEof;
    return 0;
  }
  // The character is consumed even when it can't begin a number, so a repeated call goes on behind
  // it.
  uint8_t first = bufferAt(d.position++);
  if (first != '+' && first != '-' && !isDigit(first)) {
    error_ = werr::BadInteger;
    return 0;
  }
  // The sign or first digit and the digits after it; the character that
  // ends them is read as well.
  std::string number(1, static_cast<char>(first));
  while (d.position <= d.textEnd) {
    uint8_t ch = bufferAt(d.position++);
    if (!isDigit(ch)) break;
    number.push_back(static_cast<char>(ch));
  }
  error_ = werr::None;
  // A lone sign reads as 0.
  return static_cast<int16_t>(text::wholeNumber(number, {.wrapsAt16Bits = true}).value_or(0));
}

// Line ends count as characters.
int WindowToolkit::windowTextLength(int w) const { return window(w).textEnd - window(w).areaStart + 1; }

// Line ends are included, and the reading position is neither used nor moved.
std::string WindowToolkit::windowText(int w) const {
  const WindowDescriptor& d = window(w);
  std::string s;
  for (int p = d.areaStart; p <= d.textEnd; ++p) s.push_back(static_cast<char>(bufferAt(p)));
  return s;
}

// Reading the code clears it, so a second call gets None.
uint8_t WindowToolkit::takeWindowError() {
  uint8_t e = error_;
  error_ = werr::None;
  return e;
}

std::string WindowToolkit::windowErrorText(uint8_t code) {
  switch (code) {
    case werr::None: return "No error";
    case werr::ColumnOutOfRange: return "Column number out of range (1..79)";
    case werr::LineOutOfRange: return "Line number out of range (1..25)";
    case werr::TextColorOutOfRange: return "Text color out of range (0..15)";
    case werr::BackgroundOutOfRange: return "Background color out of range (0..7)";
    case werr::MenuReturn: return "Return from menu";
    case werr::ReadingOnEof: return "Reading on EOF";
    case werr::BadInteger: return "Error in integer number";
    case werr::NoSavedWindow: return "No saved window";
    case werr::TooManySaved: return "Too many saved windows";
    case werr::TooManyLines: return "Too many lines";
    case werr::LineTooLong: return "Line in buffer longer than window line";
    case werr::BufferFull: return "Buffer is full - not able to write";
    case werr::ReturnForward: return "Return on forward";
    case werr::ReturnBackward: return "Return on backward";
    default: return "Unknown error " + std::to_string(code);
  }
}

void WindowToolkit::beep() {
  // Character 7 is the ASCII bell.
  con_.writeChar(7);
  error_ = werr::None;
}

// A line end closes a line, even an empty one. "Ne" with its line end gives one line, and further
// text without a line end gives a second; an empty text gives none.
std::vector<std::string> splitWindowLines(const WindowToolkit& tk, int w) {
  const WindowDescriptor& d = tk.window(w);
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (int p = d.areaStart; p <= d.textEnd; ++p) {
    uint8_t ch = tk.bufferAt(p);
    if (ch == kLineEnd) {
      lines.push_back(std::move(current));
      // A moved-from string has no defined content, so it is cleared before the next line is
      // collected.
      current.clear();
      open = false;
    } else {
      current.push_back(static_cast<char>(ch));
      open = true;
    }
  }
  if (open) lines.push_back(std::move(current));
  return lines;
}

}  // namespace talvo::ui
