#pragma once
// Writes a deal file line: "%2d %c %c " with the standard conditions of
// the board, the hands North, South, West, East each followed by a blank,
// then CR LF (81 bytes).

#include <string>

#include "dealcore/cards.hpp"

namespace dealcore {

// board: 1-99.
void appendDealLine(int board, const CardTable& cards, std::string& out);

}  // namespace dealcore
