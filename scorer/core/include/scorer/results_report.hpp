#pragma once
// The results report's layout: a ranking (ranking.hpp) printed, or
// written as a tab-separated export.  Text only; lines end in CR LF.

#include <string>

#include "scorer/names_file.hpp"
#include "scorer/ranking.hpp"

namespace scorer {

struct ReportStyle {
  bool exportMode = false;
  bool individual = false;  // "Player" instead of "Pair"
};

// One round: the title (with "Session No" in a tournament of several
// rounds), then each list under its direction heading when there are
// several.  names may be null (no names file).
std::string singleRoundReport(const RoundRanking& ranking, const ReportStyle& style, const NamesFile* names);

// Every round in one ranking, a column per round.
std::string combinedReport(const CombinedRanking& ranking, const ReportStyle& style, const NamesFile* names);

}  // namespace scorer
