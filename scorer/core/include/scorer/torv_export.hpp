#pragma once
// The Torv export: the round's North-South results as tab-separated
// tables, one table for each run of boards that the same pairs played in
// the same traveller rows, one row per pair of opponents, one column per
// board.  Only NS's side is written; EW's is taken to be its mirror.

#include <string>
#include <vector>

#include "scorer/traveller.hpp"

namespace scorer {

// Boards a and b were played by the same North and East numbers on every
// line of every section, with results on the same lines.
bool sameLayout(const TravellerStore& store, int a, int b);
// The last board of the run of boards laid out like first.
int lastOfGroup(const TravellerStore& store, int first);
// The first board after last that has a result, or 41 when none has.
int nextStart(const TravellerStore& store, int last);

// Every table of the round, the first starting at board 1.  Lines end in CR LF.
std::string torvExport(const TravellerStore& store);

// A line whose EW side is not the mirror of its NS side (a split score,
// 40 %/40 % and the like): the export would give EW a result they did not get.
struct UnmirroredLine {
  int board = 0, section = 0, line = 0;
};
std::vector<UnmirroredLine> unmirroredLines(const TravellerStore& store);

}  // namespace scorer
