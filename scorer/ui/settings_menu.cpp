// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::settingsMenu() { notice(kNotAvailableYet); }

}  // namespace scorer
