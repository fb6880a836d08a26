// obrat: turns the boards of a movement file after a chosen round.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "boardturn/obrat.hpp"
#include "console/console.hpp"
#include "console/terminal.hpp"

int main() {
  std::string error;
  auto backend = console::TerminalBackend::open(console::CodePage::Kamenicky, error);
  if (!backend) {
    std::fprintf(stderr, "obrat: %s\n", error.c_str());
    return 1;
  }
  int code = 0;
  try {
    console::Console con(*backend);
    code = boardturn::runObrat(con);
  } catch (const console::Terminated& t) {
    code = t.exitCode();
  } catch (const console::ProgramExit& e) {
    code = e.code;
  } catch (const std::exception& e) {
    error = e.what();
    code = 1;
  }
  backend.reset();  // the terminal is restored before anything is said on it
  if (!error.empty()) std::fprintf(stderr, "obrat: %s\n", error.c_str());
  return code;
}
