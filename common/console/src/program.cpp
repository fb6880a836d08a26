/*
 * Runs a program's function on the real terminal and turns each way it can end, by return or by a
 * standard or console exception, into an exit code.
 */
#include "console/program.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "console/terminal.hpp"
#include "fileio/fileio.hpp"

namespace console {

int runInTerminal(const char* programName, text::CodePage page, const std::function<int(Console&)>& program) {
  fileio::ignoreFileSizeSignal();
  std::string error;
  auto backend = TerminalBackend::open(page, error);
  if (!backend) {
    std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
    return 1;
  }
  int code = 0;
  try {
    // The Console lives inside the try block, so it is destroyed before the backend it was built
    // on.
    Console con(*backend);
    code = program(con);
  } catch (const Terminated& t) {
    code = t.exitCode();
  } catch (const ProgramExit& e) {
    code = e.code;
  } catch (const std::exception& e) {
    error = e.what();
    code = 1;
  }
  backend.reset();  // the terminal is restored before anything is said on it
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
  return code;
}

}  // namespace console
