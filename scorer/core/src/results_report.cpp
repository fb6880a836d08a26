#include "scorer/results_report.hpp"

#include <algorithm>
#include <cmath>

#include "text/columns.hpp"
#include "text/concat.hpp"

namespace scorer {

namespace {

constexpr const char* kEnd = "\r\n";

struct RankedEntry {
  int number = 0;
  double percentage = 0;
  std::vector<double> roundPercent;
  std::vector<int> roundBoards;
};

std::string nameOf(const NamesFile* names, int number) { return names ? names->nameOf(number) : std::string(); }

// "  1." for the first; a tie with the one above leaves the field blank.
std::string rankField(size_t position, double percentage, double previous) {
  if (position > 1 && percentage == previous) return "    ";
  return text::num(static_cast<long>(position), 3) + ".";
}

// Percentages as the export carries them: hundredths as a whole number.
std::string hundredths(double p) {
  const double h = p * 100;
  // Only a hand-edited file holds a value this far out; keep it printable.
  if (!(h > -1e15 && h < 1e15)) return h < 0 ? "-999999999999999" : "999999999999999";
  return std::to_string(std::llround(h));
}

std::string titleBlock(const std::string& title, const std::string& after) {
  return "     " + title + after + kEnd + "     " + std::string(title.size(), '=');
}

}  // namespace

std::string singleRoundReport(const RoundResults& results, int round, int lists, const ReportStyle& style,
                              const NamesFile* names) {
  static const char* const headings[] = {" *** North *** ", " *** East *** ", " *** South *** ", " *** West *** "};
  std::string out;
  for (int j = 1; j <= lists; ++j) {
    std::vector<const RoundResultEntry*> list;
    for (const RoundResultEntry& e : results.entries) {
      if (e.boards <= 0) continue;
      if (lists > 1 && 1.2 * e.inDirection(j) < e.boards) continue;
      // Before the first entry that is not better: equal percentages stand in reverse file order.
      auto at = std::find_if(list.begin(), list.end(), [&](const RoundResultEntry* o) {
        return o->percentage <= e.percentage;
      });
      list.insert(at, &e);
    }
    if (style.exportMode) {
      out += std::string("ContID\tContDesc\tResult") + kEnd;
      for (const RoundResultEntry* e : list)
        out += std::to_string(e->number) + "\t" + nameOf(names, e->number) + "\t" + hundredths(e->percentage) + kEnd;
      continue;
    }
    if (j == 1)
      out += titleBlock(results.title, results.rounds > 1 ? "    Session No " + std::to_string(round) : "");
    out += kEnd;
    if (lists > 1) out += std::string(headings[j - 1]) + kEnd;
    out += kEnd;
    out += std::string(style.individual ? "Rank   No          Player                               Result"
                                        : "Rank   No          Pair                                 Result") +
           kEnd + kEnd;
    for (size_t i = 0; i < list.size(); ++i) {
      const RoundResultEntry* e = list[i];
      out += rankField(i + 1, e->percentage, i ? list[i - 1]->percentage : 0) + text::num(e->number, 5) + "  " +
             text::leftAligned(nameOf(names, e->number), 40) + text::real(e->percentage, 9) + " %" + kEnd;
    }
  }
  return out;
}

std::string combinedReport(const std::vector<std::optional<RoundResults>>& rounds, bool weightByBoards,
                           const ReportStyle& style, const NamesFile* names) {
  const size_t count = rounds.size();
  std::vector<RankedEntry> entries;
  std::string title;
  int roundsRead = 0;
  for (size_t p = 0; p < count; ++p) {
    if (!rounds[p]) continue;
    ++roundsRead;
    title = rounds[p]->title;
    for (const RoundResultEntry& e : rounds[p]->entries) {
      // Every competitor that played is ranked, one with only bottoms too.
      if (e.boards <= 0) continue;
      auto it = std::find_if(entries.begin(), entries.end(), [&](const RankedEntry& r) { return r.number == e.number; });
      if (it == entries.end()) {
        entries.push_back(RankedEntry{e.number, 0, std::vector<double>(count, 0.0), std::vector<int>(count, 0)});
        it = entries.end() - 1;
      }
      it->roundPercent[p] = e.percentage;
      it->roundBoards[p] = e.boards;
    }
  }
  for (RankedEntry& r : entries) {
    double sum = 0;
    long boards = 0;
    for (size_t p = 0; p < count; ++p) {
      sum += weightByBoards ? r.roundBoards[p] * r.roundPercent[p] : r.roundPercent[p];
      boards += r.roundBoards[p];
    }
    const double divisor = weightByBoards ? static_cast<double>(boards) : roundsRead;
    r.percentage = divisor > 0 ? sum / divisor : 0;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RankedEntry& a, const RankedEntry& b) { return a.percentage > b.percentage; });

  std::string out;
  if (style.exportMode) {
    out += "ContID\tContDesc";
    for (size_t p = 1; p <= count; ++p) out += "\tSess" + std::to_string(p);
    out += std::string("\tResult") + kEnd;
    for (const RankedEntry& r : entries) {
      out += std::to_string(r.number) + "\t" + nameOf(names, r.number);
      for (double pct : r.roundPercent) out += text::concat({"\t", hundredths(pct)});
      out += text::concat({"\t", hundredths(r.percentage), kEnd});
    }
    return out;
  }
  out += titleBlock(title, "") + kEnd + kEnd;
  out += "Rank   No          Pair                             ";
  for (size_t p = 1; p <= count; ++p) out += "Sess." + text::num(static_cast<long>(p), 2) + " ";
  out += std::string("   Result") + kEnd + kEnd;
  for (size_t i = 0; i < entries.size(); ++i) {
    const RankedEntry& r = entries[i];
    out += rankField(i + 1, r.percentage, i ? entries[i - 1].percentage : 0) + text::num(r.number, 5) + "  " +
           text::leftAligned(nameOf(names, r.number), 40);
    for (double pct : r.roundPercent) out += text::real(pct, 8);
    out += text::real(r.percentage, 10) + kEnd;
  }
  return out;
}

}  // namespace scorer
