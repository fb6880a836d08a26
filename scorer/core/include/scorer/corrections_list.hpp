#pragma once
// The printed list of a round's corrections ("Korekce" in the print menu).

#include <string>

#include "scorer/corrections.hpp"

namespace scorer {

// The heading and one line per correction in list order; lines end in CR LF.
std::string correctionsList(const Corrections::List& list);

}  // namespace scorer
