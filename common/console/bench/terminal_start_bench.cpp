// Timed runs of a real interactive program in a pseudo-terminal of 80x25:
// the time from starting it to a text on its screen (its first screen or
// its main menu, after typing the keys that lead there), and the time it
// takes to end after the keys that end it, with the terminal given back.
//
// Usage: terminal_start_bench RUNS FOLDER SHOW-TEXT KEYS-TO-IT END-KEYS PROGRAM [ARGS...]
// Keys are bytes as typed (\r for Enter, \x1b for Esc, given by the shell
// as $'...'); a "|" between keys waits 200 ms, so that an Esc is taken as
// the Esc key and not as the start of a key sequence.  The end is timed
// from the last key.  FOLDER is the working folder ("." for this one).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_program.hpp"
#include "text/whole_number.hpp"

namespace {

using console::bench::Clock;
using console::bench::msSince;
using console::bench::PtyProgram;

struct Run {
  double toMenuMs = -1;
  double toExitMs = -1;
  std::string output;
};

struct Setup {
  std::string folder, showText, keysToIt, endKeys;
  std::vector<std::string> argv;
};

Run runOnce(const Setup& setup) {
  Run r;
  auto start = Clock::now();
  PtyProgram program(setup.folder, setup.argv);
  if (!program.started()) return r;
  const bool shown = program.send(setup.keysToIt) && program.waitFor(setup.showText);
  r.output = program.output();
  if (!shown) return r;
  r.toMenuMs = msSince(start);
  auto lastBar = setup.endKeys.rfind('|');
  if (lastBar != std::string::npos) {
    if (!program.send(setup.endKeys.substr(0, lastBar))) lastBar = std::string::npos;
    usleep(200000);
  }
  auto quit = Clock::now();
  if (program.send(lastBar == std::string::npos ? setup.endKeys : setup.endKeys.substr(lastBar + 1)) &&
      program.waitForExit() != -1)
    r.toExitMs = msSince(quit);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s RUNS FOLDER SHOW-TEXT KEYS-TO-IT END-KEYS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int runs = static_cast<int>(std::max(1LL, text::wholeNumber(argv[1]).value_or(1)));
  Setup setup{argv[2], argv[3], argv[4], argv[5], std::vector<std::string>(argv + 6, argv + argc)};
  std::vector<double> toText, toExit;
  for (int i = 0; i < runs; ++i) {
    Run r = runOnce(setup);
    if (r.toMenuMs < 0) {
      std::printf("%s did not show \"%s\" in a terminal; its output was:\n%s\n", setup.argv[0].c_str(),
                  setup.showText.c_str(), r.output.c_str());
      return 1;
    }
    toText.push_back(r.toMenuMs);
    if (r.toExitMs >= 0) toExit.push_back(r.toExitMs);
  }
  std::printf("%s\n", setup.argv[0].c_str());
  console::bench::report("start to the screen shown", toText);
  if (!toExit.empty()) console::bench::report("end keys to terminal given back", toExit);
  return 0;
}
