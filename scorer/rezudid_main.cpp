// rezudid: the tournament scorer.
#include <string>
#include <vector>

#include "console/program.hpp"
#include "scorer/ui/scorer_app.hpp"

// The arguments are passed on without the program name, and the value runInTerminal returns
// becomes the exit code.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return console::runInTerminal("rezudid", text::CodePage::Cp437, [&](console::Console& con) {
    scorer::Scorer app(con);
    return app.run(args);
  });
}
