#pragma once
// Seeded random pairs events without adjusted scores, written in the
// CSV the independent scorer salliere reads, and read back after it has
// added the scores and matchpoints.  Shared by the cross-check tool and
// the scoring benchmark.

#include <cstdint>
#include <string>
#include <vector>

#include "scorer/scoring.hpp"

namespace scorer::crosscheck {

struct EventShape {
  std::vector<int> tablesPerSection;  // each section's tables (at most 19)
  int boards = 0;                     // 1..40, each played once at every table
};

// One result as salliere scored it.
struct ScoredLine {
  int board = 0, ns = 0, ew = 0;
  int nsScore = 0, ewScore = 0;  // in points, as salliere writes them (one of them 0)
  double nsMatchpoints = 0, ewMatchpoints = 0;
};

// A random shape for the seed: 1 to 3 sections of 3 to 12 tables, boards
// enough for a session.
EventShape randomShape(uint32_t seed);

// boards.csv (contracts and tricks; salliere computes the scores) and names.csv.
void writeEvent(const EventShape& shape, uint32_t seed, const std::string& dir);

// boards.csv after salliere: every line with scores and matchpoints.
std::vector<ScoredLine> readScoredBoards(const std::string& path);
// names.csv after salliere's totals: pair -> total matchpoints.
std::vector<std::pair<int, double>> readPairTotals(const std::string& path);

// Pair numbers: section s (from 1), table t (from 1): NS and EW.
int nsPair(const EventShape& shape, int section, int table);
int ewPair(const EventShape& shape, int section, int table);

// The same results in our travellers, each section a traveller of its
// own: the section and line of a result follow from its pairs.
TravellerStore storeOf(const EventShape& shape, const std::vector<ScoredLine>& lines);
// Where a pair sits: its section and table (0, 0 when no pair has that number).
std::pair<int, int> seatOf(const EventShape& shape, int nsPairNumber);

}  // namespace scorer::crosscheck
