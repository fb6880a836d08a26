// talvo: the movement designer.
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "talvo/ui/designer.hpp"

int main() {
  std::string error;
  auto backend = console::TerminalBackend::open(console::CodePage::Cp437, error);
  if (!backend) {
    std::fprintf(stderr, "talvo: %s\n", error.c_str());
    return 1;
  }
  console::Console con(*backend);
  try {
    return talvo::ui::runTalvo(con);
  } catch (const console::Terminated& t) {
    return t.exitCode();
  } catch (const console::ProgramExit& e) {
    return e.code;
  }
}
