/*
 * Lays out rankings that are already sorted and numbered as text, one function for a single round
 * and one for the combined totals. Each offers tab-separated lines for export or a titled table in
 * fixed columns. The tables depend on the order of the list, since a tie shows only as a blank
 * under the entry above it.
 */
#include "scorer/results_report.hpp"

#include <cmath>

#include "text/columns.hpp"
#include "text/concat.hpp"

namespace scorer {

namespace {

constexpr const char* kEnd = "\r\n";

std::string nameOf(const NamesFile* names, int number) { return names ? names->nameOf(number) : std::string(); }

// "  1." for the first; a tie with the one above leaves the field blank.
std::string rankField(const RankedCompetitor& r) {
  if (r.tiedWithAbove) return "    ";
  // For an entry not tied with the one above, numberPlaces makes position and rank equal. Two tied
  // at the top show "1." and a blank, and the next shows "3.".
  return text::num(r.position, 3) + ".";
}

// Percentages as the export carries them: hundredths as a whole number.
std::string hundredths(double p) {
  const double h = p * 100;
  // Only a hand-edited file holds a value this far out; keep it printable.
  if (!(h > -1e15 && h < 1e15)) return h < 0 ? "-999999999999999" : "999999999999999";
  // 56.25 becomes 5625. The bound above keeps llround within range and, being written as a negated
  // test, also catches NaN.
  return std::to_string(std::llround(h));
}

std::string titleBlock(const std::string& title, const std::string& after) {
  // The underline spans the title alone and has no line end; the caller adds it.
  return "     " + title + after + kEnd + "     " + std::string(title.size(), '=');
}

// In place of the direction headings when the split would have dropped
// competitors who played.
std::string splitRefused(const RoundRanking& ranking, const ReportStyle& style) {
  // When someone was left out, rankRound supplies one list of everyone, so its size is the number
  // who played.
  const size_t all = ranking.lists.empty() ? 0 : ranking.lists[0].size();
  return text::concat({"One list: ", std::to_string(ranking.leftOutOfLists), " of ", std::to_string(all),
                       style.individual ? " players played under 5/6 of their boards in one seat"
                                        : " pairs played under 5/6 of their boards in one direction"});
}

}  // namespace

std::string singleRoundReport(const RoundRanking& ranking, const ReportStyle& style, const NamesFile* names) {
  static const char* const headings[] = {" *** North *** ", " *** East *** ", " *** South *** ", " *** West *** "};
  const size_t lists = ranking.lists.size();
  std::string out;
  for (size_t j = 0; j < lists; ++j) {
    const Ranking& list = ranking.lists[j];
    if (style.exportMode) {
      out += std::string("ContID\tContDesc\tResult") + kEnd;
      for (const RankedCompetitor& r : list)
        out += std::to_string(r.number) + "\t" + nameOf(names, r.number) + "\t" + hundredths(r.percentage) + kEnd;
      continue;
    }
    if (j == 0)
      out += titleBlock(ranking.title, ranking.rounds > 1 ? "    Session No " + std::to_string(ranking.round) : "");
    // Ends the title's underline for the first list and leaves a blank line before each later one.
    out += kEnd;
    if (lists > 1) out += std::string(headings[j % 4]) + kEnd;
    if (ranking.leftOutOfLists > 0) out += splitRefused(ranking, style) + kEnd;
    out += kEnd;
    out += std::string(style.individual ? "Rank   No          Player                               Result"
                                        : "Rank   No          Pair                                 Result") +
           kEnd + kEnd;
    for (const RankedCompetitor& r : list)
      out += rankField(r) + text::num(r.number, 5) + "  " + text::leftAligned(nameOf(names, r.number), 40) +
             text::real(r.percentage, 9) + " %" + kEnd;
  }
  return out;
}

std::string combinedReport(const CombinedRanking& ranking, const ReportStyle& style, const NamesFile* names) {
  const int count = ranking.rounds;
  std::string out;
  if (style.exportMode) {
    out += "ContID\tContDesc";
    for (int p = 1; p <= count; ++p) out += "\tSess" + std::to_string(p);
    out += std::string("\tResult") + kEnd;
    for (const RankedCompetitor& r : ranking.ranking) {
      out += std::to_string(r.number) + "\t" + nameOf(names, r.number);
      for (double pct : r.roundPercent) out += text::concat({"\t", hundredths(pct)});
      out += text::concat({"\t", hundredths(r.percentage), kEnd});
    }
    return out;
  }
  out += titleBlock(ranking.title, "") + kEnd + kEnd;
  out += "Rank   No          Pair                             ";
  // The headings count rounds while the rows walk roundPercent. They line up because rankCombined
  // gives each entry one percentage per round, 0 where it has no result.
  for (int p = 1; p <= count; ++p) out += "Sess." + text::num(p, 2) + " ";
  out += std::string("   Result") + kEnd + kEnd;
  for (const RankedCompetitor& r : ranking.ranking) {
    out += rankField(r) + text::num(r.number, 5) + "  " + text::leftAligned(nameOf(names, r.number), 40);
    for (double pct : r.roundPercent) out += text::real(pct, 8);
    out += text::real(r.percentage, 10) + kEnd;
  }
  return out;
}

}  // namespace scorer
