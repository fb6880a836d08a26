// What the entry screen's print key writes: the board's deal diagram and
// its matchpointed traveller.
#include "scorer/ui/entry_print_hooks.hpp"

#include "scorer/ui/printouts.hpp"

namespace scorer {

std::string printEntryBoard(Scorer& app, int board) { return printBoardTraveller(app, board); }

}  // namespace scorer
