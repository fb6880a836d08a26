// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::resultEntry() { notice(kNotAvailableYet); }

}  // namespace scorer
