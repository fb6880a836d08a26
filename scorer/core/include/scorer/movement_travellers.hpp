#pragma once
// A movement file's seatings in the round's travellers, and travellers
// back into blocks for the scorer's export.

#include <span>

#include "movefile/movement_file.hpp"
#include "scorer/header.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

// A movement file block fills one traveller: the limits must agree.
static_assert(movefile::kMaxSeatingLines == kLinesPerTraveller);
static_assert(movefile::kMaxBoard == kBoardsPerRound);

// Puts the seatings of the blocks into the round's travellers: line k of
// a block fills result line k of its board and section (North, East, in
// an individual South and West too, and the relay flag); scores and the
// lines after the block's last are kept.  Changed travellers are marked
// unsaved.  Blocks must come from readMovement with the same options.
void applyMovement(std::span<const movefile::Block> blocks, bool individual, TravellerStore& store);

// The block of one traveller for the scorer's export: every result line
// with a North number, relay written as 0 or 1, table and round 0.  No
// lines means the board gets no block.
movefile::Block blockFromTraveller(const Traveller& t, int board, int section);

}  // namespace scorer
