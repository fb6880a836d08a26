#pragma once
// The two deal utilities behind their thin mains.  args: the command-line
// arguments after the program name.  Both return the exit code.

#include <string>
#include <vector>

#include "dealcore/streams.hpp"

namespace dealcli {

// Deal printer: messages on standard output (console).
int runTessaron(const std::vector<std::string>& args, dealcore::TextSink& console);

// Deal converter: messages on standard error (console).
int runMelvorin(const std::vector<std::string>& args, dealcore::TextSink& console);

// What a main does: runs the program with its console on fd (standard
// output or error), a closed pipe being a write error like any other.
// A sole --version prints name and the package's version; a sole --help
// prints the program's usage on standard output and exits with 0.
using Program = int (*)(const std::vector<std::string>& args, dealcore::TextSink& console);
int runMain(int argc, char** argv, const char* name, int consoleFd, Program program);

}  // namespace dealcli
