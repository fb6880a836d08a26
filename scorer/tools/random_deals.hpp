#pragma once
// A deal file of shuffled deals for the demo and the benchmarks: the
// same bytes for the same seed on every system.

#include <string>
#include <utility>

#include "dealcore/deal_line.hpp"
#include "lcg.hpp"

namespace scorer::tools {

// Boards 1..boards (at most 99), each a shuffled pack dealt 13 cards a hand.
inline std::string randomDealFile(int boards, uint32_t seed) {
  Lcg rng{seed};
  std::string out;
  for (int board = 1; board <= boards; ++board) {
    int pack[dealcore::kCards];
    for (int i = 0; i < dealcore::kCards; ++i) pack[i] = i + 1;
    for (int i = dealcore::kCards - 1; i > 0; --i) std::swap(pack[i], pack[rng.below(i + 1)]);
    dealcore::CardTable cards;
    for (int i = 0; i < dealcore::kCards; ++i) cards.give(pack[i], i / dealcore::kRanks);
    dealcore::appendDealLine(board, cards, out);
  }
  return out;
}

}  // namespace scorer::tools
