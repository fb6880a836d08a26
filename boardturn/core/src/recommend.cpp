/*
 * Looks the turn round up in a fixed table indexed by the number of tables less six; a count
 * outside the table has no value.
 */
#include "boardturn/recommend.hpp"

#include <array>

namespace boardturn {

namespace {
constexpr int kFewestTables = 6;
// Turn round for 6, 7, ... 19 tables.
constexpr std::array<int, 14> kTurnAfterRound{2, 5, 5, 6, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12};
}  // namespace

std::optional<int> recommendedTurnRound(int tables) {
  if (tables < kFewestTables || tables >= kFewestTables + static_cast<int>(kTurnAfterRound.size())) return std::nullopt;
  // 12 tables read index 6, which holds 8.
  return kTurnAfterRound[static_cast<size_t>(tables - kFewestTables)];
}

}  // namespace boardturn
