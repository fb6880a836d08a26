// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::resultEntryAt(int, int, int) { notice(kNotAvailableYet); }

}  // namespace scorer
