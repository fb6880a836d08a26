// Placeholder until the output routing is built.
#include "print_output.hpp"

#include "scorer_app.hpp"

namespace scorer {

bool PrintOutput::open(Scorer& app) {
  app.notice("Tato funkce zatim neni k dispozici. Stisknete ESC.");
  return false;
}
void PrintOutput::write(std::string_view) {}
bool PrintOutput::close(Scorer&) {
  open_ = false;
  return true;
}

}  // namespace scorer
