#pragma once
// What the entry screen's print key writes to the open print output: the
// board's deal diagram, then the board's results layout.  The printouts
// fill this in; the entry screen only opens and closes the stream.

#include <string>

namespace scorer {

class Scorer;

// Returns what the director must hear about the deal printed ("" when nothing).
std::string printEntryBoard(Scorer& app, int board);

}  // namespace scorer
