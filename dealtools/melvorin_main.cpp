// melvorin: converts a deal file to a DUP file and back.
#include <unistd.h>

#include <csignal>

#include "dealcli/files.hpp"
#include "dealcli/programs.hpp"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a write error, reported like any other
  dealcli::ConsoleWriter console(STDERR_FILENO);
  int rc = dealcli::runMelvorin({argv + 1, argv + argc}, console);
  if (!console.flush() && rc == 0) rc = 1;
  return rc;
}
