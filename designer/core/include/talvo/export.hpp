#pragma once
// The movement as a movement file for the scorer: for every board 1..40
// that a board set holds, one block with a seating line for every table
// and round at which the set is played by present competitors.

#include <string>
#include <vector>

#include "movefile/movement_file.hpp"
#include "talvo/movement.hpp"

namespace talvo {

// The items of the row-order menu: the order of a board's lines on the
// traveller, and whether relays are marked ("Odshora" only).
enum class RowOrder { FromTop = 1, North = 2, Table = 3 };

std::vector<movefile::Block> exportBlocks(const Movement& m, RowOrder order);
// The bytes of the movement file section (CR LF line ends).
std::string exportMovementText(const Movement& m, RowOrder order);

}  // namespace talvo
