// rezudid: the tournament scorer.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "about/about.hpp"
#include "console/program.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace {

// Starts the scorer from the command line in a fixed order: an information option is answered
// first, then any argument with a leading "-" is refused, and only then is the terminal taken and
// the application run on it.
constexpr const char* kHelp =
    "Usage: rezudid [FILE[.LIS]]\n"
    "       rezudid --help | --version\n"
    "\n"
    "The scorer of the duplicate bridge tournament suite: opens the\n"
    "tournament file FILE (.LIS is added to a name without a dot), or offers\n"
    "to create it, and asks for its name when none is given. A file whose\n"
    "name begins with \"-\" is opened as ./-NAME. Start it in a terminal of at\n"
    "least 80x25 cells in a UTF-8 locale; Esc in its main menu ends it.\n"
    "\n"
    "See rezudid(1).\n";

constexpr const char* kUsage = "Pouziti: rezudid [SOUBOR[.LIS]]\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The optional is tested for holding a value, so an exit code of 0 ends the program too.
  if (auto code = about::answerInfoOption(args, "rezudid", kHelp, STDOUT_FILENO)) return *code;
  // An argument beginning with "-" is an option mistyped, never the name
  // of a tournament to create.
  for (const std::string& a : args)
    if (a.starts_with('-')) {
      // Refused before the console starts; "./-NAME" passes, as it begins with a dot.
      std::fputs(kUsage, stderr);
      return 1;
    }
  return console::runInTerminal("rezudid", text::CodePage::Kamenicky, [&](console::Console& con) {
    scorer::Scorer app(con);
    return app.run(args);
  });
}
