#pragma once
// What the entry screen's print key writes to the open print output: the
// board's deal diagram, then the board's results layout.  The printouts
// fill this in; the entry screen only opens and closes the stream.

namespace scorer {

class Scorer;

void printEntryBoard(Scorer& app, int board);

}  // namespace scorer
