// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::correctionsEditor() { notice(kNotAvailableYet); }
void Scorer::resetCorrections() {}

}  // namespace scorer
