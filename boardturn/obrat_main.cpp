// obrat: turns the boards of a movement file after a chosen round.
#include <unistd.h>

#include "about/about.hpp"
#include "boardturn/obrat.hpp"
#include "console/program.hpp"

namespace {

// Plain ASCII, unlike the Czech dialogue, so it reads the same in any locale.
constexpr const char* kHelp =
    "Usage: obrat\n"
    "       obrat --help | --version\n"
    "\n"
    "The board turn of the duplicate bridge tournament suite: asks for NAME,\n"
    "the number of tables and the turn round, and writes NAME.PNV, a copy of\n"
    "the movement file NAME.PNU in the current folder with North and East\n"
    "exchanged in every seating line of a later round. Start it in a terminal\n"
    "of at least 80x25 cells in a UTF-8 locale.\n"
    "\n"
    "See obrat(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the terminal is set up, so help and version go straight to standard output.
  // argv + 1 leaves out the program name.
  if (auto code = about::answerInfoOption({argv + 1, argv + argc}, "obrat", kHelp, STDOUT_FILENO)) return *code;
  // The code page must be the one the texts in messages.hpp are written in, or their accented
  // letters would come out wrong.
  return console::runInTerminal("obrat", text::CodePage::Kamenicky,
                                [](console::Console& con) { return boardturn::runObrat(con); });
}
