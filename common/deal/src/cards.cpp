#include "dealcore/cards.hpp"

#include <cstdint>

namespace dealcore {

namespace {
constexpr std::string_view kVulnerabilityCycle = "-NEBNEB-EB-NB-NE";
constexpr std::string_view kDealerCycle = "NESW";

size_t cyclePosition(long board, long length) {
  long i = (board - 1) % length;
  if (i < 0) i += length;
  return static_cast<size_t>(i);
}
}  // namespace

char standardVulnerability(long board) { return kVulnerabilityCycle[cyclePosition(board, 16)]; }
char standardDealer(long board) { return kDealerCycle[cyclePosition(board, 4)]; }

int CardTable::count(int hand) const {
  int n = 0;
  for (signed char o : owner_) n += (o == hand);
  return n;
}

bool CardTable::complete() const {
  // Counted without a branch per card, hand by hand in byte counters, so
  // that the loop runs on whole vectors of owners.
  uint8_t north = 0, south = 0, west = 0, east = 0;
  for (signed char o : owner_) {
    north = static_cast<uint8_t>(north + (o == kNorth));
    south = static_cast<uint8_t>(south + (o == kSouth));
    west = static_cast<uint8_t>(west + (o == kWest));
    east = static_cast<uint8_t>(east + (o == kEast));
  }
  return north == kRanks && south == kRanks && west == kRanks && east == kRanks;
}

}  // namespace dealcore
