#pragma once
// The successor tables as a state machine without a screen: the set table,
// then the pair table, the current entry, what a cell editor's result does
// to the successors and where the cursor goes next.

#include <string_view>

#include "talvo/movement.hpp"
#include "talvo/ui/field_result.hpp"

namespace talvo::ui {

enum class SuccessorTable { Sets, Pairs };

struct SuccessorState {
  SuccessorTable table = SuccessorTable::Sets;
  int current = 1;
  bool done = false;
  friend bool operator==(const SuccessorState&, const SuccessorState&) = default;
};

// What the driver shows after a cell: the refusal of the value (then the
// table's hints again), the entries drawn again (the one that gave its
// successor away, 0 for none, and the edited one), and whether the pair
// table begins.
struct SuccessorEffect {
  std::string_view refusal;
  int exchanged = 0;
  int edited = 0;
  bool pairsBegin = false;
  friend bool operator==(const SuccessorEffect&, const SuccessorEffect&) = default;
};

// The value the current cell's editor starts from: a set index, or the
// competitor number of the pair's successor.
int cellValue(const SuccessorState& s, const Movement& m);
// A confirmed successor is exchanged with the entry that had it (both
// stay permutations) and moves down as Down does; a set outside the sets
// or a number no pair has is refused.  Up and Down stay within the table,
// Escape and Ctrl+End end it: the set table goes on to the pair table.
SuccessorEffect apply(SuccessorState& s, Movement& m, const FieldResult<int>& cell);

}  // namespace talvo::ui
