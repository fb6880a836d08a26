/*
 * Carries seatings between movement blocks and the travellers of a store, in both directions. Only
 * the seats and the relay mark are written to a traveller; the other fields of its lines stay as
 * they were.
 */
#include "scorer/movement_travellers.hpp"

namespace scorer {

void applyMovement(std::span<const movefile::Block> blocks, bool individual, TravellerStore& store) {
  for (const movefile::Block& block : blocks) {
    Traveller& t = store.at(block.board, block.section);
    for (size_t k = 0; k < block.lines.size(); ++k) {
      const movefile::SeatingLine& seat = block.lines[k];
      ResultLine& line = t.lines[k];
      line.ns = static_cast<int16_t>(seat.north);
      line.ew = static_cast<int16_t>(seat.east);
      if (individual) {
        line.south = static_cast<int16_t>(seat.south);
        line.west = static_cast<int16_t>(seat.west);
      }
      // Any nonzero value is a relay, also one whose low byte is 0 (256).
      line.relay = seat.relay != 0 ? 1 : 0;
    }
    // The traveller now differs from what was saved; an empty block changed nothing and leaves the
    // mark alone.
    if (!block.lines.empty()) t.saved = false;
  }
}

movefile::Block blockFromTraveller(const Traveller& t, int board, int section) {
  movefile::Block block;
  block.section = section;
  block.board = board;
  for (const ResultLine& line : t.lines) {
    if (line.ns == 0) continue;
    block.lines.push_back(movefile::SeatingLine{line.ns, line.south, line.ew, line.west, line.relay != 0 ? 1 : 0, 0,
                                                0});
  }
  return block;
}

}  // namespace scorer
