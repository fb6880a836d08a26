// talvo: the movement designer.
#include "console/program.hpp"
#include "talvo/ui/designer.hpp"

int main() {
  return console::runInTerminal("talvo", text::CodePage::Cp437,
                                [](console::Console& con) { return talvo::ui::runTalvo(con); });
}
