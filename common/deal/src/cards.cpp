#include "dealcore/cards.hpp"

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
  int perHand[kHands] = {};
  for (signed char o : owner_) {
    if (o == kNoOwner) return false;
    ++perHand[o];
  }
  for (int n : perHand)
    if (n != kRanks) return false;
  return true;
}

}  // namespace dealcore
