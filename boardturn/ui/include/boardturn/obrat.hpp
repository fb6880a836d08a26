#pragma once
// The board-turn dialogue: asks for the movement file, the number of
// tables and the turn round, and writes the turned copy as NAME.PNV.

#include "console/console.hpp"
#include "fileio/fileio.hpp"

namespace boardturn {

// Returns the exit code: 0 when the dialogue ran its course (the turn
// done or refused with a message), 1 after a read or write error.  The
// output goes through io so tests can make writes fail.
int runObrat(console::Console& con, fileio::Io& io = fileio::systemIo());

}  // namespace boardturn
