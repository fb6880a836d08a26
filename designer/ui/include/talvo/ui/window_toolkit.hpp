#pragma once
// The designer's window manager: a fixed table of numbered text windows,
// each a rectangle of the screen with its colours, optional double frame
// and title, a text area in one shared text buffer, and a key map.  The
// program fills a window's text, shows it, runs it (run_window.hpp),
// reads the text back and hides it, restoring what was under it.
// Operations never throw on bad use: they record a one-byte error code
// that the caller takes with takeWindowError().

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "console/text_at.hpp"
#include "talvo/ui/keys.hpp"

namespace talvo::ui {

constexpr int kWindowCount = 12;
constexpr int kTitleRowLength = 80;
constexpr uint8_t kLineEnd = 13;
constexpr uint8_t kEndOfText = 26;

// Toolkit error codes.
namespace werr {
constexpr uint8_t None = 0;
constexpr uint8_t ColumnOutOfRange = 242;
constexpr uint8_t LineOutOfRange = 243;
constexpr uint8_t TextColorOutOfRange = 244;
constexpr uint8_t BackgroundOutOfRange = 245;
constexpr uint8_t MenuReturn = 246;
constexpr uint8_t ReadingOnEof = 247;
constexpr uint8_t BadInteger = 248;
constexpr uint8_t NoSavedWindow = 249;
constexpr uint8_t TooManySaved = 250;
constexpr uint8_t TooManyLines = 251;
constexpr uint8_t LineTooLong = 252;
constexpr uint8_t BufferFull = 253;
constexpr uint8_t ReturnForward = 254;
constexpr uint8_t ReturnBackward = 255;
}  // namespace werr

// Command codes of a key map.  The editor commands carry the code of the
// key that gives them in the designer (key::codeOf) and are named after
// it; a code of 32 or more that is no command inserts that character.
namespace cmd {
constexpr uint8_t Refuse = 0;
constexpr uint8_t Leave = 255;
constexpr uint8_t Backspace = 8, Enter = 13, CtrlN = 14, CtrlW = 23, CtrlY = 25, CtrlZ = 26;
constexpr uint8_t Home = 184, Up = 185, PgUp = 186, CtrlQY = 187, Left = 188, Right = 190, CtrlKD = 191, End = 192,
                  Down = 193, PgDn = 194, Del = 196;
constexpr uint8_t CtrlEnd = 230, CtrlPgDn = 231, CtrlHome = 232, CtrlPgUp = 245;
constexpr uint8_t Choose = 246;
constexpr uint8_t NextItem = 247;
constexpr uint8_t PreviousItem = 248;
constexpr uint8_t ItemAbove = 249;
constexpr uint8_t ItemBelow = 250;
}  // namespace cmd

// The command of every key.
using KeyMap = std::array<uint8_t, key::kKeyCount>;

struct WindowDescriptor {
  int areaStart = 1;  // positions in the text buffer count from 1
  int areaEnd = 0;
  int lineLimit = 32767;
  int position = 1;
  int textEnd = 0;  // areaStart - 1 when the text is empty
  int lineCount = 0;
  int row = 1;     // top screen line 1..25
  int column = 1;  // left screen column 1..79
  int width = 1;   // frame included
  int height = 1;
  bool restoreAtEnd = false;
  bool saveUnder = false;
  std::optional<console::SavedArea> saved;  // empty when nothing is saved
  int cursorRow = 1;
  int cursorColumn = 1;
  int firstColumn = 1;
  int firstLine = 1;
  uint8_t background = 0;
  uint8_t textColour = 7;
  uint8_t highlightBackground = 7;
  uint8_t initialColour = 8;
  int highlightWidth = 0;  // 0 = up to the next space
  bool frame = false;
  uint8_t frameColour = 14;
  int titleOffset = 0;  // 0 = plain top border
  int lineLengthLimit = 80;
  bool leaveWhenFull = false;
  bool startAtTop = false;
  bool leaveAtStart = false;
  bool leaveAtEnd = false;
  bool menuVertical = false;
  bool menuHorizontal = false;
  bool list = false;
  KeyMap keyMap{};

  bool isMenu() const { return menuVertical || menuHorizontal || list; }
  int capacity() const { return areaEnd - areaStart + 1; }
  // The text area: inside the frame, or the whole rectangle.
  int areaLeft() const { return column + (frame ? 1 : 0); }
  int areaTop() const { return row + (frame ? 1 : 0); }
  int areaWidth() const { return width - (frame ? 2 : 0); }
  int areaHeight() const { return height - (frame ? 2 : 0); }
};

// Toolkit operations keep the caller's window, cursor and attribute.
using console::ConsoleStateGuard;

class WindowToolkit {
 public:
  explicit WindowToolkit(console::Console& con);
  WindowToolkit(const WindowToolkit&) = delete;
  WindowToolkit& operator=(const WindowToolkit&) = delete;

  console::Console& console() { return con_; }

  // --- table set-up (screens.cpp fills it from the designer's table) ---
  // Lays the windows' text areas one after another in a buffer of the
  // given sizes; every other field is left to the caller.
  void allocateAreas(const std::array<int, kWindowCount>& areaSizes);
  // Makes a window's text area hold at least size characters; the areas
  // after it move up with their text.  A list filled by its caller (the
  // catalog's movements) takes as many lines as there are.
  void growArea(int w, int size);
  WindowDescriptor& window(int w) { return windows_.at(static_cast<size_t>(w)); }
  const WindowDescriptor& window(int w) const { return windows_.at(static_cast<size_t>(w)); }
  std::array<uint8_t, kTitleRowLength>& titleRow() { return titleRow_; }

  // --- showing and hiding ---
  void openWindow(int w);
  void closeWindow(int w);
  void moveWindow(int w, int x, int y);

  // --- text of a window ---
  void clearWindowText(int w);
  void rewindWindowText(int w);
  uint8_t readWindowChar(int w);
  void writeWindowChar(int w, uint8_t c);
  void writeWindowLineEnd(int w);
  void writeWindowLine(int w, std::string_view s);
  std::string readWindowLine(int w, int max);
  int16_t readWindowInteger(int w);
  int windowTextLength(int w) const;
  // The window's whole text as stored (for tests and the engine).
  std::string windowText(int w) const;

  uint8_t takeWindowError();
  uint8_t lastError() const { return error_; }
  void setError(uint8_t code) { error_ = code; }
  static std::string windowErrorText(uint8_t code);

  void beep();

  // --- pieces shared with the engine ---
  uint8_t bufferAt(int position) const { return buffer_.at(static_cast<size_t>(position)); }
  void setBufferAt(int position, uint8_t c) { buffer_.at(static_cast<size_t>(position)) = c; }
  // Steps 2-4 of showing: save what is under the window, set its colours
  // and draw its frame and an empty text area.
  void drawWindowFrame(int w);
  // Puts back what was under the window and forgets the image.
  void restoreSavedScreen(int w);
  // One row of a text area: characters from first column on, in the
  // window's colours (initials coloured in menus).
  void drawTextRow(int w, int row, std::string_view line, int firstColumn);

 private:
  void saveScreenUnder(int w);
  void fillRect(int x1, int y1, int x2, int y2, uint8_t attr);

  console::Console& con_;
  std::array<WindowDescriptor, kWindowCount> windows_{};
  std::vector<uint8_t> buffer_;  // index 0 unused: positions count from 1
  std::array<uint8_t, kTitleRowLength> titleRow_{};
  uint8_t error_ = werr::None;
};

// Text at an absolute screen position, cut at the screen's edge.
using console::writeTextAt;

// Splits stored text at line ends.  The last line is included even when the
// text does not end with a line end; an empty text gives no lines.
std::vector<std::string> splitWindowLines(const WindowToolkit& tk, int w);

}  // namespace talvo::ui
