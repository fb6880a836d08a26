#pragma once
// Scripted backend for tests: keys come from a script, the screen is
// readable as text.  Script syntax: plain characters stand for
// themselves; names in angle brackets are keys: <Enter> <Esc> <Tab>
// <Bksp> <F1>..<F10> <Up> <Down> <Left> <Right> <Home> <End> <PgUp>
// <PgDn> <Ins> <Del> <Ctrl+Left> <Ctrl+Right> <Ctrl+Home> <Ctrl+End>
// <Ctrl+PgUp> <Ctrl+PgDn> <Ctrl+A>..<Ctrl+Z>, <lt> for '<', <xNN> for a
// byte in hex, and <SIGTERM> <SIGHUP> <SIGINT> for a request to end.
// When the script is used up the backend asks the program to end
// (Terminated with signal 0), so a test never hangs.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.hpp"

namespace console {

std::vector<KeyEvent> parseKeyScript(std::string_view script);  // throws std::invalid_argument

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::string_view script = {});
  void addKeys(std::string_view script);

  void present(const ScreenImage& screen, const CursorState& cursor) override;
  KeyEvent waitKey() override;
  bool keyWaiting() override { return !keys_.empty(); }
  // A request to end that is next in the script arrives while the output
  // is stalled (as does the end of the script); otherwise this waits for
  // the output itself.
  KeyEvent waitWritable(int fd) override;
  void beep() override { ++beeps_; }
  // Tests neither hear tones nor wait.
  void sound(unsigned) override {}
  void noSound() override {}
  void delay(unsigned) override {}

  // The screen as last presented: 25 lines of 80 characters (bytes as
  // they are; lines not trimmed) and the attribute of a cell.
  std::vector<std::string> lines() const;
  std::string line(int n) const;  // n from 1
  std::string text() const;       // lines joined with '\n', trailing spaces trimmed
  uint8_t attrAt(int column, int line) const { return cellAt(shown_, column, line).attr; }
  const ScreenImage& shown() const { return shown_; }
  const CursorState& cursor() const { return cursor_; }
  bool contains(std::string_view s) const;

  int beeps() const { return beeps_; }
  size_t keysLeft() const { return keys_.size(); }
  // Called with the screen before each key is handed out (for tests that
  // want to look at intermediate screens).
  void onKeyWait(std::function<void(const HeadlessBackend&)> f) { onKeyWait_ = std::move(f); }

 private:
  std::deque<KeyEvent> keys_;
  ScreenImage shown_{};
  CursorState cursor_{};
  int beeps_ = 0;
  std::function<void(const HeadlessBackend&)> onKeyWait_;
};

}  // namespace console
