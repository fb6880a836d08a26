// talvo: the movement designer.
#include <unistd.h>

#include <string>
#include <vector>

#include "about/about.hpp"
#include "console/program.hpp"
#include "talvo/ui/designer.hpp"

namespace {

constexpr const char* kHelp =
    "Usage: talvo\n"
    "       talvo --help | --version\n"
    "\n"
    "The movement designer of the duplicate bridge tournament suite: creates,\n"
    "checks, catalogues and exports movements, with table and guide cards.\n"
    "It works on the files of the current folder. Start it in a terminal of\n"
    "at least 80x25 cells in a UTF-8 locale; \"Konec\" in its menu ends it.\n"
    "\n"
    "See talvo(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // The information options are answered before the terminal is taken over, and their exit code
  // ends the program at once. Only without such an answer does the designer start.
  if (auto code = about::answerInfoOption({argv + 1, argv + argc}, "talvo", kHelp, STDOUT_FILENO)) return *code;
  // The code page given here is the same one shownFileName converts file names to, so the two must
  // change together.
  return console::runInTerminal("talvo", text::CodePage::Kamenicky,
                                [](console::Console& con) { return talvo::ui::runTalvo(con); });
}
