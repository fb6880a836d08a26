// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::movementMenu() { notice(kNotAvailableYet); }

}  // namespace scorer
