#include <csignal>

#include "dealcli/files.hpp"
#include "fileio/fileio.hpp"
#include "dealcli/programs.hpp"

namespace dealcli {

int runMain(int argc, char** argv, int consoleFd, Program program) {
  std::signal(SIGPIPE, SIG_IGN);
  fileio::ignoreFileSizeSignal();
  fileio::removeTemporariesOnSignals();
  ConsoleWriter console(consoleFd);
  int rc = program({argv + 1, argv + argc}, console);
  if (!console.flush() && rc == 0) rc = 1;
  return rc;
}

}  // namespace dealcli
