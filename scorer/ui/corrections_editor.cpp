// Placeholder until this screen is built.
#include "scorer_app.hpp"

namespace scorer {

void Scorer::correctionsEditor() { notice(kNotAvailableYet); }
void Scorer::resetCorrections() {
  st_.corrections.clear();
  st_.correctionsBuilt = false;
}
void Scorer::loadCorrections() { st_.correctionsBuilt = true; }
bool Scorer::saveCorrections() { return true; }

}  // namespace scorer
