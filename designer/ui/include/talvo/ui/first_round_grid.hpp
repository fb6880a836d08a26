#pragma once
// The first-round editor as a state machine without a screen: the current
// table and column, what a cell editor's result does to round 1, where the
// cursor goes next, and the duplicate check when the user leaves.

#include <string_view>

#include "talvo/movement.hpp"
#include "talvo/ui/field_result.hpp"

namespace talvo::ui {

enum class SeatColumn { North = 1, East = 2, Set = 3 };

struct FirstRoundState {
  int table = 1;
  SeatColumn column = SeatColumn::North;
  bool done = false;
  friend bool operator==(const FirstRoundState&, const FirstRoundState&) = default;
};

// What the driver shows after a cell: the refusal of a set number (then
// the hints again), the table line drawn again, and "Duplicitni cislo
// paru" when the user left with a number twice in round 1 (then the hints
// again; the cursor is on the second of the two).
struct FirstRoundEffect {
  std::string_view refusal;
  int redrawTable = 0;
  bool duplicate = false;
  friend bool operator==(const FirstRoundEffect&, const FirstRoundEffect&) = default;
};

// The value the current cell's editor starts from.
int cellValue(const FirstRoundState& s, const Movement& m);
// A confirmed North or East number above 0 renumbers the seat's
// competitor, 0 toggles its presence; a set number must lie within the
// sets.  A value taken moves down as Down does.  Up and Down go through
// the tables and on to the neighbouring column, Ctrl+Left and Ctrl+Right
// change column, Escape and Ctrl+End leave (Down from the last set too).
FirstRoundEffect apply(FirstRoundState& s, Movement& m, const FieldResult<int>& cell);

// Screen places: a table's line and the current cell.
int tableLineColumn(int table);
int tableLineRow(int table);
int cellColumn(const FirstRoundState& s);

}  // namespace talvo::ui
