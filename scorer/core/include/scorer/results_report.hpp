#pragma once
// The results ranking, printed or as a tab-separated export, from the
// round results files: one round (optionally split by direction) or all
// rounds combined.  Text producers only; lines end in CR LF.  A list
// holds every competitor the files carry.

#include <optional>
#include <string>
#include <vector>

#include "scorer/names_file.hpp"
#include "scorer/round_results_file.hpp"

namespace scorer {

struct ReportStyle {
  bool exportMode = false;
  bool individual = false;  // "Player" instead of "Pair", four directions
};

// The ranking of one round.  lists is 1, or 2 (NS and EW) or 4 (each
// seat, individuals) to split competitors by the direction they played
// at least five sixths of their boards in.  names may be null (no file).
std::string singleRoundReport(const RoundResults& results, int round, int lists, const ReportStyle& style,
                              const NamesFile* names);

// The ranking over rounds 1..rounds.size(): entry p-1 holds round p's
// file, or nothing when it could not be read.  With weighting each round
// counts by its boards; without, every round read counts the same (a
// round the competitor missed counts as 0).  Every competitor with a
// board played in some round is ranked, whatever its percentage.
std::string combinedReport(const std::vector<std::optional<RoundResults>>& rounds, bool weightByBoards,
                           const ReportStyle& style, const NamesFile* names);

}  // namespace scorer
