#pragma once
// Whether a deal file line keeps its hands in their fixed columns.  A hand
// that is a card short or long pushes its last ";" off the hand's 17th
// column; every reader then takes cards from the wrong places, so the
// programs tell it rather than print or solve a deal that is not there.

#include <string_view>

namespace dealcore {

// The first hand (1-4 in the file's order N, S, W, E) out of its columns,
// or 0: a hand is out of its columns when its 17th column (24, 42, 60, 78)
// is not ";" or, for the first three, the column after it is not a blank.
// A line shorter than 78 characters (line end not counted) is never
// flagged: its missing hands read as voids.
int handOutOfColumns(std::string_view line);

}  // namespace dealcore
