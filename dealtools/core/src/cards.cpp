/*
 * Derives vulnerability and dealer from a board number's place in repeating cycles of 16 and 4
 * boards, and tells whether a card table gives every hand 13 cards.
 */
#include "dealcore/cards.hpp"

namespace dealcore {

namespace {
constexpr std::string_view kVulnerabilityCycle = "-NEBNEB-EB-NB-NE";
constexpr std::string_view kDealerCycle = "NESW";

size_t cyclePosition(long board, long length) {
  long i = (board - 1) % length;
  // The remainder keeps the sign of a negative number: board 0 gives -1, which becomes 15 for a
  // length of 16.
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
  if (!allPlaced()) return false;
  for (int h = 0; h < kHands; ++h)
    if (count(h) != kRanks) return false;
  return true;
}

}  // namespace dealcore
