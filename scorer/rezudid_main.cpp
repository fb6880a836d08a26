// rezudid: the tournament scorer.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "ui/scorer_app.hpp"

int main(int argc, char** argv) {
  std::string error;
  auto terminal = console::TerminalBackend::open(console::CodePage::Cp437, error);
  if (!terminal) {
    std::fprintf(stderr, "rezudid: %s\n", error.c_str());
    return 1;
  }
  int code = 0;
  {
    console::Console con(*terminal);
    scorer::Scorer app(con);
    try {
      code = app.run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const console::Terminated& t) {
      code = t.exitCode();
    } catch (const console::ProgramExit& e) {
      code = e.code;
    }
  }
  terminal.reset();  // restores the terminal before anything else is printed
  return code;
}
