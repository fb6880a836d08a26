#pragma once
// Moving results between the lines of a traveller.  Only the result part
// moves (the two kinds and the two scores): competitor numbers and the
// relay flag stay with their line, because the seating is the movement's
// and the director only slipped a score onto the wrong line.

#include "scorer/traveller.hpp"

namespace scorer {

// Makes room at line (1..19): the results from there down move one line
// down (the last line's result is lost); the line itself becomes empty.
void insertResultAt(Traveller& t, int line);
// Removes the result of the line: the results below move one line up and
// the last line becomes empty.
void deleteResultAt(Traveller& t, int line);
// Empties the result of one line; the others stay.
void clearResultAt(Traveller& t, int line);

// The next line after `line` without a result, counting 19 round to 1;
// `line` itself when there is none.
int nextEmptyLineAfter(const Traveller& t, int line);
// The first line without a result, or the last line when all hold one.
int firstEmptyLine(const Traveller& t);

}  // namespace scorer
