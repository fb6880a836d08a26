// Placeholder: the ncursesw backend is built here.
#include "console/terminal.hpp"

namespace console {

struct TerminalBackend::Impl {};

std::unique_ptr<TerminalBackend> TerminalBackend::open(CodePage, std::string& error) {
  error = "terminal backend not available yet";
  return nullptr;
}
TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TerminalBackend::~TerminalBackend() = default;
void TerminalBackend::present(const ScreenImage&, const CursorState&) {}
KeyEvent TerminalBackend::waitKey() { return KeyEvent::terminate(0); }
bool TerminalBackend::keyWaiting() { return false; }
void TerminalBackend::beep() {}
void TerminalBackend::sound(unsigned) {}
void TerminalBackend::noSound() {}
void TerminalBackend::delay(unsigned) {}

}  // namespace console
