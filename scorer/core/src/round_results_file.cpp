/*
 * Writes one round's totals as a text file of fixed columns and reads such files back, including
 * ones edited by hand. Text from formatRoundResults goes to disk through writeRoundResults;
 * readRoundResults loads a file and hands it to parseRoundResults, which keeps what it can read
 * and rejects nothing. Whether the file was whole is a separate question that roundResultsDamage
 * answers from the parsed time stamp and closing sum line, so a caller has to ask it after
 * reading.
 */
#include "scorer/round_results_file.hpp"

#include "text/lines.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <utility>
#include <cmath>
#include <cstdlib>

#include "text/columns.hpp"
#include "text/whole_number.hpp"
#include "scorer/header.hpp"

namespace scorer {

namespace {

// A number of a hand-edited file can be anything: clamp before converting.
int whole(double v) { return v > 1e9 ? 1000000000 : v < -1e9 ? -1000000000 : static_cast<int>(v); }

// Leading whitespace-separated numbers of a line; parsing stops at the first item that is not one.
std::vector<double> numbersOf(std::string_view line) {
  std::vector<double> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j == i) break;
    std::string item(line.substr(i, j - i));
    char* end = nullptr;
    double v = std::strtod(item.c_str(), &end);
    // The whole item must be a number, so "12x" ends the list. Infinities and NaN end it too,
    // which matters because whole() could not convert a NaN.
    if (end == item.c_str() || *end != '\0' || !std::isfinite(v)) break;
    out.push_back(v);
    i = j;
  }
  return out;
}

// Line 2 as formatRoundResults writes it: "d.m.yyyy" and, after blanks,
// "h:m".  Each number may have blanks and a sign before it, the dots and
// the colon follow their numbers at once, and only blanks may end the line.
std::optional<Moment> stampOf(std::string_view line) {
  // Both helpers below move this one position forward, so the order of the calls in the condition
  // is the order of the fields in the line.
  size_t at = 0;
  auto number = [&](int& into) {
    const auto n = text::leadingWholeNumber(line.substr(at), {.blanksBefore = text::kWhiteSpace});
    if (!n) return false;
    at += n->length;
    into = static_cast<int>(std::clamp<long long>(n->value, INT_MIN, INT_MAX));
    return true;
  };
  // Steps over the character only when it matches; the incremented position is above 0 and so
  // counts as true.
  auto separator = [&](char c) { return at < line.size() && line[at] == c && ++at; };
  Moment m;
  if (!number(m.day) || !separator('.') || !number(m.month) || !separator('.') || !number(m.year) || !number(m.hour) ||
      !separator(':') || !number(m.minute))
    return std::nullopt;
  while (at < line.size() && text::kWhiteSpace.find(line[at]) != std::string_view::npos) ++at;
  if (at != line.size()) return std::nullopt;
  // Coarse limits only: "31.2.2024" or an hour of 25 still passes and is left for real() to
  // refuse, so that such a stamp can be reported instead of being taken for no stamp.
  if (m.day < 1 || m.day > 31 || m.month < 1 || m.month > 12 || m.year < 1900 || m.year > 9999) return std::nullopt;
  return m;
}

// A day that the calendar has and a time that the clock shows.
bool real(const Moment& m) {
  // The casts to unsigned rely on stampOf having already limited day and month to positive values.
  const std::chrono::year_month_day date{std::chrono::year{m.year}, std::chrono::month{static_cast<unsigned>(m.month)},
                                         std::chrono::day{static_cast<unsigned>(m.day)}};
  return date.ok() && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59;
}

}  // namespace

// Matchpoints without boards still earn a line. Whoever is left out therefore has 0 matchpoints,
// and the closing sum over all competitors equals the sum of the listed lines.
bool listedInRoundResults(const CompetitorTotal& c) { return c.boards > 0 || c.matchpoints != 0; }

std::string roundResultsFileName(std::string_view tournamentFile, int round) {
  return baseName(tournamentFile) + ".VY" + std::to_string(round);
}

int roundOfResultsFile(std::string_view fileName) {
  auto slash = fileName.rfind('/');
  std::string_view name = fileName.substr(slash == std::string_view::npos ? 0 : slash + 1);
  // The extension starts at the first dot after the last slash, so "a.b.VY3" gives 0, the answer
  // for a name that is no results file.
  auto dot = name.find('.');
  if (dot == std::string_view::npos) return 0;
  std::string_view ext = name.substr(dot + 1);
  if (ext.size() < 3 || (ext[0] != 'V' && ext[0] != 'v') || (ext[1] != 'Y' && ext[1] != 'y')) return 0;
  std::string_view digits = ext.substr(2);
  std::optional<long long> round = text::wholeNumber(digits, {.sign = false});
  // roundResultsFileName writes no leading zero, so "VY03" is not accepted as round 3.
  if (!round || digits[0] == '0') return 0;
  return *round >= 1 && *round <= kMaxRounds ? static_cast<int>(*round) : 0;
}

std::string formatRoundResults(const RoundHeading& h, const RoundTotals& totals, const Moment& when) {
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(h.title);
  // Only the hour is padded: 5 March 2024, 14:07 becomes "5.3.2024    14:7", which stampOf reads
  // back.
  line(text::formatted("%d.%d.%d%6d:%d", when.day, when.month, when.year, when.hour, when.minute));
  line(text::formatted("%3d   sekci", h.sections));
  line(text::formatted("%3d   kol  ", h.rounds));
  line(text::formatted("%3d.   kolo  ", h.round));
  line(text::formatted("%3d   rozdani", kBoardsPerRound));
  line("Cislo    TPSbody     TPSProc  rozd.  N   E   S   W");
  long sum = 0;
  for (int n = 1; n <= kMaxScoredCompetitor; ++n) {
    const CompetitorTotal& c = totals[n];
    sum += c.matchpoints;
    if (!listedInRoundResults(c)) continue;
    // Column by column: 500 lines through a printf format cost more than the rest of the file.
    text::appendNum(out, n, 5);
    text::appendNum(out, c.matchpoints, 8);
    text::appendReal(out, c.percentage, 15, 4);
    for (const auto& [value, width] : {std::pair{c.boards, 6}, std::pair{c.timesNorth, 4}, std::pair{c.timesEast, 4},
                                       std::pair{c.timesSouth, 4}, std::pair{c.timesWest, 4}})
      text::appendNum(out, value, width);
    out += "\r\n";
  }
  // Competitor number 0 marks the closing line; roundResultsDamage looks for it to tell that the
  // file was not cut short.
  line(text::formatted("%5d%8ld%15d%6d", 0, sum, 0, 0));
  return out;
}

fileio::Status writeRoundResults(const std::string& path, std::string_view text, fileio::Io& io) {
  return fileio::writeWholeFile(path, text, io);
}

RoundResultsRead readRoundResults(const std::string& path) {
  RoundResultsRead r;
  std::string text;
  fileio::Status s = fileio::readWholeFile(path, text);
  // A file that does not exist is no failure: the result goes back as it was constructed, with no
  // error status.
  if (s.error == ENOENT) return r;
  if (!s.ok()) {
    r.outcome = RoundResultsRead::Outcome::Failed;
    r.status = s;
    return r;
  }
  r.outcome = RoundResultsRead::Outcome::Read;
  r.results = parseRoundResults(text);
  return r;
}

RoundResults parseRoundResults(std::string_view text) {
  RoundResults r;
  auto lines = text::splitLines(text, text::LoneCr::EndsLine);
  if (!lines.empty()) r.title = std::string(lines[0]);
  if (lines.size() >= 2) {
    r.scored = stampOf(lines[1]);
    if (r.scored && !real(*r.scored)) {
      // The text is kept for roundResultsDamage to quote, while scored stays empty so that an
      // impossible date is not used.
      r.scored.reset();
      r.unrealStamp = std::string(lines[1]);
    }
  }
  if (lines.size() >= 4) {
    auto n = numbersOf(lines[3]);
    if (!n.empty()) r.rounds = whole(n[0]);
  }
  // Seven lines come before the competitors: title, stamp, four counts and the column headings.
  for (size_t i = 7; i < lines.size(); ++i) {
    auto n = numbersOf(lines[i]);
    if (n.empty()) continue;
    // Short lines are filled with zeros and extra numbers dropped. The closing line has four
    // numbers and becomes an entry with 0 boards, which the rankings skip.
    n.resize(8, 0.0);
    RoundResultEntry e;
    e.number = whole(n[0]);
    e.matchpoints = whole(n[1]);
    e.percentage = n[2];
    e.boards = whole(n[3]);
    e.north = whole(n[4]);
    e.east = whole(n[5]);
    e.south = whole(n[6]);
    e.west = whole(n[7]);
    r.entries.push_back(e);
  }
  return r;
}

// Expects parsed results: those from roundResultsOf have no closing entry and would be reported as
// cut short. The first damage found is the one returned.
std::optional<std::string> roundResultsDamage(const RoundResults& results) {
  if (results.unrealStamp) return "its time stamp " + *results.unrealStamp + " is no real date and time";
  if (results.entries.empty() || results.entries.back().number != 0) return "it ends before its closing sum line";
  long long listed = 0;
  // Leaves out the last entry, which is the sum itself. Lines of 120 and 96 need a closing 216.
  for (size_t i = 0; i + 1 < results.entries.size(); ++i) listed += results.entries[i].matchpoints;
  const long long sum = results.entries.back().matchpoints;
  if (sum != listed)
    return "its closing sum line gives " + std::to_string(sum) + " matchpoints, its lines " + std::to_string(listed);
  return std::nullopt;
}

}  // namespace scorer
