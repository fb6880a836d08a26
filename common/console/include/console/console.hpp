#pragma once
// The text console the interactive programs draw on and read keys from:
// windows, cursor, attributes, cell access, keyboard with two-read
// extended keys, sound, delays and the clock.  It owns the virtual
// screen; the backend only shows it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/clock.hpp"
#include "console/screen.hpp"

namespace console {

// Thrown out of readKey()/keyPressed()/readLine() once a request to end
// the program has arrived and the program's termination handler (if any)
// has run.  Programs catch it in main and end with exitCode().
struct Terminated {
  int signal = 0;  // 0 for the end of a test script
  int exitCode() const { return signal == 0 ? 0 : 128 + signal; }
};

// Thrown by a program to end itself from deep inside (after a fatal
// message); main catches it, restores the terminal and exits with code.
struct ProgramExit {
  int code = 0;
};

struct Rect {
  int x1 = 1, y1 = 1, x2 = kColumns, y2 = kLines;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Console {
 public:
  explicit Console(Backend& backend, const Clock* clock = nullptr);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- windows and cursor (positions relative to the current window) ---
  // A request whose lower-right corner lies above or left of its upper-left
  // corner, or outside the screen, leaves window and cursor unchanged.
  void setWindow(int x1, int y1, int x2, int y2);
  Rect window() const { return win_; }
  void clearWindow();
  void clearToEndOfLine();
  void insertLine();
  void deleteLine();
  void gotoXY(int x, int y);
  int whereX() const { return curX_; }
  int whereY() const { return curY_; }

  // Writes at the cursor in the current attribute, wrapping at the
  // window's right edge and scrolling the window at its bottom.  CR, LF
  // and BS move the cursor; character 7 beeps and prints nothing.
  void write(std::string_view text);
  void writeChar(uint8_t ch);
  void writeLine(std::string_view text = {});

  // Absolute cell access; does not move the cursor.
  Cell readCell(int column, int line) const;
  void writeCell(int column, int line, Cell cell);

  CursorState cursor() const;  // absolute position and shape
  void cursorShape(uint8_t& start, uint8_t& end) const {
    start = shapeStart_;
    end = shapeEnd_;
  }
  void setCursorShape(uint8_t start, uint8_t end) {
    shapeStart_ = start;
    shapeEnd_ = end;
  }

  // --- attributes ---
  void textColor(int c);
  void textBackground(int c);
  void lowVideo() { attr_ &= static_cast<uint8_t>(~0x08); }
  void highVideo() { attr_ |= 0x08; }
  void normalVideo() { attr_ = normalAttr_; }
  uint8_t textAttr() const { return attr_; }
  void setTextAttr(uint8_t a) { attr_ = a; }

  // --- keyboard ---
  // One character per call; an extended key comes as 0, then its scan code.
  // The programs read whole keys through key::readKey (console/key.hpp).
  uint8_t readKey();
  bool keyPressed();
  // Reads a line with echo at the cursor up to Enter (Backspace edits).
  std::string readLine(size_t maxLength = 255);

  // Returns once fd (an output opened without blocking) can take more.
  // A request to end the program that arrives meanwhile is handled as in
  // the key wait: the termination handler runs and Terminated is thrown.
  void waitWritable(int fd);

  // Runs in the key wait (never inside a signal handler) when the program
  // is asked to end, before Terminated is thrown: the place to save work.
  void onTerminate(std::function<void(int signal)> handler) { terminateHandler_ = std::move(handler); }

  // --- sound and time ---
  void beep() { backend_.beep(); }
  void sound(unsigned hz) { backend_.sound(hz); }
  void noSound() { backend_.noSound(); }
  void delay(unsigned ms);
  DateTime now() const;

  // Shows the screen now (normally done before each key wait).
  void present();
  const ScreenImage& screen() const { return screen_; }

 private:
  void newLine();
  void scrollWindowUp();
  [[noreturn]] void terminate(int signal);

  Backend& backend_;
  const Clock* clock_;
  ScreenImage screen_{};
  Rect win_{};
  int curX_ = 1, curY_ = 1;
  uint8_t attr_ = 0x07;
  uint8_t normalAttr_ = 0x07;
  uint8_t shapeStart_ = 6, shapeEnd_ = 7;
  int pendingScan_ = -1;
  bool terminating_ = false;
  std::function<void(int)> terminateHandler_;
};

}  // namespace console
