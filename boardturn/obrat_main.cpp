// obrat: turns the boards of a movement file after a chosen round.
#include "boardturn/obrat.hpp"
#include "console/program.hpp"

int main() {
  return console::runInTerminal("obrat", text::CodePage::Kamenicky,
                                [](console::Console& con) { return boardturn::runObrat(con); });
}
