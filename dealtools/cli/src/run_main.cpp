#include <unistd.h>

#include <csignal>

#include "about/about.hpp"
#include "dealcli/files.hpp"
#include "fileio/fileio.hpp"
#include "dealcli/programs.hpp"

namespace dealcli {

int runMain(int argc, char** argv, const char* name, int consoleFd, Program program) {
  std::signal(SIGPIPE, SIG_IGN);
  fileio::ignoreFileSizeSignal();
  fileio::removeTemporariesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (about::infoOption(args)) {
    case about::InfoOption::kVersion: return about::answer(name, about::versionText(name), STDOUT_FILENO);
    case about::InfoOption::kHelp: {
      // The help is the usage the program prints when it is given nothing
      // to do, here on standard output, ended by a line end, and as a
      // success.
      dealcore::StringSink usage;
      program({}, usage);
      std::string help = usage.text();
      if (help.empty() || help.back() != '\n') help += '\n';
      return about::answer(name, help, STDOUT_FILENO);
    }
    case about::InfoOption::kNone: break;
  }
  ConsoleWriter console(consoleFd);
  int rc = program(args, console);
  if (!console.flush() && rc == 0) rc = 1;
  return rc;
}

}  // namespace dealcli
