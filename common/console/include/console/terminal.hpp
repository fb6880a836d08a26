#pragma once
// The real terminal: ncursesw for output, raw input decoded by KeyDecoder
// from terminfo and the common xterm/tmux/rxvt/linux sequences.  The
// terminal is restored on every way out: destruction, exit, SIGTERM,
// SIGHUP, SIGINT and crash signals.  Termination signals only set a flag
// (self-pipe); waitKey() turns them into a Terminate event.

#include <memory>
#include <string>

#include "console/backend.hpp"
#include "text/codepage.hpp"

namespace console {

class TerminalBackend final : public Backend {
 public:
  // Opens the terminal on stdin/stdout.  Returns nullptr with a message
  // in error when stdin or stdout is not a terminal.
  static std::unique_ptr<TerminalBackend> open(text::CodePage page, std::string& error);
  ~TerminalBackend() override;  // restores the terminal

  void present(const ScreenImage& screen, const CursorState& cursor) override;
  KeyEvent waitKey() override;
  bool keyWaiting() override;
  KeyEvent waitWritable(int fd) override;
  void beep() override;
  void sound(unsigned hz) override;
  void noSound() override;
  void delay(unsigned ms) override;

  struct Impl;

 private:
  explicit TerminalBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace console
