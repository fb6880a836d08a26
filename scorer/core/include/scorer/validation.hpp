#pragma once
// Checks of one board's travellers before it is matchpointed: nobody
// seated twice, every named line has both results, every result names
// its competitors, and every competitor is one that scoring can count.
// Each check stops at the first fault and says where it lies, so the
// director can be taken to that line.

#include <optional>
#include <string>

#include "scorer/traveller.hpp"

namespace scorer {

struct CheckFault {
  int board = 0;
  int section = 0;  // 1..S
  int line = 0;     // 1..19
  std::string message;
  int boxBottom = 8;  // the message box spans rows 5..boxBottom
};

// No competitor number twice on the board (lines with both results only).
std::optional<CheckFault> duplicatePlayerCheck(const TravellerStore& store, int board, bool individual);
// Every seat that is filled has both results; every result names its competitors.
std::optional<CheckFault> completenessCheck(const TravellerStore& store, int board, bool individual);
// Every competitor of a line with a result lies in 1..500, the numbers
// the round's totals count; anything else would be silently left out.
std::optional<CheckFault> competitorRangeCheck(const TravellerStore& store, int board, bool individual);

}  // namespace scorer
