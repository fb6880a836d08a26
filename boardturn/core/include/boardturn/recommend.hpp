#pragma once
// The round after which the boards are usually turned, by number of tables.

#include <optional>

namespace boardturn {

// Known for 6 to 19 tables; other counts get no recommendation.
std::optional<int> recommendedTurnRound(int tables);

}  // namespace boardturn
