#pragma once
// stolek's command line: checks the session, writes the table sheet,
// serves the pages until SIGINT or SIGTERM.

#include <string>
#include <vector>

namespace stolek {

// Exit code: 0 after a normal stop, 1 when it cannot start.
int runStolek(const std::vector<std::string>& args);
// The program: --help and --version, then runStolek.
int runStolekMain(int argc, char** argv);

}  // namespace stolek
