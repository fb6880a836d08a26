#pragma once
// The movement as a movement file for the scorer: for every board 1..40
// that a board set holds, one block with a seating line for every table
// and round at which the set is played by present competitors.

#include <string>
#include <string_view>
#include <vector>

#include "movefile/movement_file.hpp"
#include "talvo/movement.hpp"

namespace talvo {

// The items of the row-order menu: the order of a board's lines on the
// traveller, and whether relays are marked ("Odshora" only).
// Seating lines of one board at most: a valid movement never plays a
// board set more often (30 tables, and nobody plays a set twice).
constexpr int kMaxExportLines = 39;

enum class RowOrder { FromTop = 1, North = 2, Table = 3 };

std::vector<movefile::Block> exportBlocks(const Movement& m, RowOrder order);
// The bytes of the movement file section (CR LF line ends).
std::string exportMovementText(const Movement& m, RowOrder order);

// The boards above 40 that the movement plays, which a movement file
// cannot carry: {first, last}, or {0, 0} when there are none.
struct BoardRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const BoardRange&, const BoardRange&) = default;
};
BoardRange boardsBeyondMovementFile(const Movement& m);

// The first board whose block holds more seating lines than a traveller
// has rows (the scorer refuses such a file), with its line count; {0, 0}
// when every board fits.
struct OverfullBoard {
  int board = 0;
  int lines = 0;
  friend bool operator==(const OverfullBoard&, const OverfullBoard&) = default;
};
OverfullBoard firstOverfullBoard(const std::vector<movefile::Block>& blocks);

// What stands in the way of appending m's blocks to a file that holds
// `existing`.  The scorer fills a traveller again from its first row when
// a file names the same section and board twice, so a board of m's
// section that the file already has would silently replace the seatings
// written before; and a file that is not a movement file would no longer
// load at all.  An empty file takes anything.
struct AppendProblem {
  enum class Kind { None, NotMovementFile, BoardTaken };
  Kind kind = Kind::None;
  int board = 0;  // BoardTaken: the first of m's boards the file already has for m's section
};
AppendProblem appendProblem(const Movement& m, std::string_view existing);

}  // namespace talvo
