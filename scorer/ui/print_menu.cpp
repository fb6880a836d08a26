// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::printMenu() { notice(kNotAvailableYet); }

}  // namespace scorer
