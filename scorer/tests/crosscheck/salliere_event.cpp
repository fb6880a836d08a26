/*
 * Makes up a pairs event from a seed, writes it as CSV, and turns the scored CSV back into
 * travellers. Pair numbers hold it together: they run on from section to section, within each the
 * NS pairs first and then the EW pairs, so the shape alone tells where a result belongs. The
 * writer numbers pairs by this rule and storeOf reverses it through seatOf, which is why both need
 * the same shape. Files that cannot be opened and malformed board lines end in exceptions.
 */
#include "salliere_event.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/lcg.hpp"
#include "text/concat.hpp"

namespace scorer::crosscheck {

namespace {

using tools::Lcg;

// Each earlier section uses up two numbers per table. With sections of 5 and 4 tables, section 2
// starts at 1 + 10 = 11: NS are 11 to 14, EW 15 to 18.
int firstPairOf(const EventShape& shape, int section) {
  int first = 1;
  for (int s = 1; s < section; ++s) first += 2 * shape.tablesPerSection[static_cast<size_t>(s - 1)];
  return first;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string f;
  while (std::getline(ss, f, ',')) out.push_back(f);
  // getline yields nothing after a trailing comma, so the last empty field is added by hand:
  // "1,2," gives three fields.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// An empty column counts as 0; other text that does not begin with a number makes std::stoi throw.
int toInt(const std::string& s) { return s.empty() ? 0 : std::stoi(s); }
double toDouble(const std::string& s) { return s.empty() ? 0 : std::stod(s); }

}  // namespace

int nsPair(const EventShape& shape, int section, int table) { return firstPairOf(shape, section) + table - 1; }
int ewPair(const EventShape& shape, int section, int table) {
  return firstPairOf(shape, section) + shape.tablesPerSection[static_cast<size_t>(section - 1)] + table - 1;
}

// Matches NS numbers only. In a first section of 5 tables pair 3 gives table 3, while pair 7, an
// EW pair, fits no section's range and gives 0, 0.
std::pair<int, int> seatOf(const EventShape& shape, int pair) {
  for (int s = 1; s <= static_cast<int>(shape.tablesPerSection.size()); ++s) {
    int t = pair - firstPairOf(shape, s) + 1;
    if (t >= 1 && t <= shape.tablesPerSection[static_cast<size_t>(s - 1)]) return {s, t};
  }
  return {0, 0};
}

EventShape randomShape(uint32_t seed) {
  // Starts from a different state than writeEvent, which uses the plain seed. The order of the
  // draws is part of the result: changing it changes the event of every seed.
  Lcg rng{seed * 2654435761u + 1};
  EventShape shape;
  const int sections = 1 + rng.below(3);
  for (int s = 0; s < sections; ++s) shape.tablesPerSection.push_back(3 + rng.below(10));
  shape.boards = 8 + rng.below(33);
  return shape;
}

void writeEvent(const EventShape& shape, uint32_t seed, const std::string& dir) {
  Lcg rng{seed};
  static const char strains[] = {'C', 'D', 'H', 'S', 'N'};
  static const char seats[] = {'N', 'E', 'S', 'W'};
  std::ofstream boards(dir + "/boards.csv"), names(dir + "/names.csv");
  if (!boards || !names) throw std::runtime_error("cannot write into " + dir);
  for (int b = 1; b <= shape.boards; ++b) {
    // Most tables bid the board's usual contract, so scores repeat and tie.
    const int level = 1 + rng.below(6);
    const char strain = strains[rng.below(5)];
    const char declarer = seats[rng.below(4)];
    for (int s = 1; s <= static_cast<int>(shape.tablesPerSection.size()); ++s) {
      const int tables = shape.tablesPerSection[static_cast<size_t>(s - 1)];
      for (int t = 1; t <= tables; ++t) {
        // EW move one table per board. With 5 tables, board 1 has EW 2 at table 1 and EW 1 at
        // table 5; being a rotation, it seats each EW pair exactly once per board.
        const int ew = ewPair(shape, s, (t - 1 + b) % tables + 1);
        boards << b << ',' << nsPair(shape, s, t) << ',' << ew << ',';
        // About one table in 25 passes the board out. Like a played line, this one has eight
        // fields, the last two left empty for the scores.
        if (rng.below(25) == 0) {
          boards << "P.O.,,,,\n";
          continue;
        }
        // From one down to one over: level 4 gives 9, 10 or 11 tricks.
        int lv = level, tricks = level + 6 + rng.below(3) - 1;
        char st = strain, dec = declarer;
        if (rng.below(4) == 0) {  // another contract now and then
          lv = 1 + rng.below(7);
          st = strains[rng.below(5)];
          dec = seats[rng.below(4)];
          tricks = lv + 6 + rng.below(5) - 3;
        }
        // Level 7 with an overtrick would come to 14 tricks.
        tricks = std::max(0, std::min(13, tricks));
        boards << lv << st << (rng.below(10) == 0 ? "X" : "") << ',' << dec << ',' << tricks << ",,\n";
      }
    }
  }
  for (int s = 1; s <= static_cast<int>(shape.tablesPerSection.size()); ++s)
    for (int t = 1; t <= shape.tablesPerSection[static_cast<size_t>(s - 1)]; ++t) {
      names << nsPair(shape, s, t) << ",N" << t << ",S" << t << "\n";
      names << ewPair(shape, s, t) << ",E" << t << ",W" << t << "\n";
    }
}

std::vector<ScoredLine> readScoredBoards(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<ScoredLine> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto f = fields(line);
    // Matchpoints are in fields 8 and 9, so a file still as writeEvent left it, with eight fields
    // a line, is refused here.
    if (f.size() < 10) throw std::runtime_error(text::concat({"short line in ", path, ": ", line}));
    ScoredLine l;
    // Anything up to a colon is dropped from the board field: "x:12" reads as board 12.
    l.board = toInt(f[0].substr(f[0].find(':') == std::string::npos ? 0 : f[0].find(':') + 1));
    l.ns = toInt(f[1]);
    l.ew = toInt(f[2]);
    l.nsScore = toInt(f[6]);
    l.ewScore = toInt(f[7]);
    l.nsMatchpoints = toDouble(f[8]);
    l.ewMatchpoints = toDouble(f[9]);
    out.push_back(l);
  }
  return out;
}

std::vector<std::pair<int, double>> readPairTotals(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::pair<int, double>> out;
  std::string line;
  while (std::getline(in, line)) {
    auto f = fields(line);
    // Rows without a fourth field have no total and are skipped; a names.csv fresh from writeEvent
    // gives an empty list.
    if (f.size() < 4) continue;
    out.emplace_back(toInt(f[0]), toDouble(f[3]));
  }
  return out;
}

TravellerStore storeOf(const EventShape& shape, const std::vector<ScoredLine>& lines) {
  TravellerStore store(static_cast<int>(shape.tablesPerSection.size()));
  for (const ScoredLine& l : lines) {
    auto [section, table] = seatOf(shape, l.ns);
    if (section == 0) throw std::runtime_error("unknown NS pair " + std::to_string(l.ns));
    // The table number serves as the line number, so each NS pair has one fixed line on every
    // board.
    ResultLine& r = store.at(l.board, section).lines[static_cast<size_t>(table - 1)];
    r.ns = static_cast<int16_t>(l.ns);
    r.ew = static_cast<int16_t>(l.ew);
    r.kindNS = r.kindEW = ResultKind::Played;
    // Our scores are in tens and signed. One column is 0, so the difference carries the sign: 420
    // for NS becomes 42 and -42, 50 for EW becomes -5 and 5.
    r.scoreNS = static_cast<int16_t>((l.nsScore - l.ewScore) / 10);
    r.scoreEW = static_cast<int16_t>(-r.scoreNS);
  }
  return store;
}

}  // namespace scorer::crosscheck
