/*
 * Drops from one round's corrections those whose reason starts with '#', keeping the others in
 * order.
 */
#include "scorer/corrections.hpp"

#include <algorithm>

namespace scorer {

void Corrections::removeGenerated(int r) {
  List& l = round(r);
  l.erase(std::remove_if(l.begin(), l.end(),
                         [](const Correction& c) { return !c.reason.empty() && c.reason[0] == '#'; }),
          l.end());
}

}  // namespace scorer
