// The cross-check against salliere.
//   salliere_crosscheck_tool make SEED DIR     writes DIR/boards.csv and DIR/names.csv
//   salliere_crosscheck_tool compare SEED DIR  scores DIR/boards.csv (as salliere left
//                                              it) with our matchpointing and compares
//                                              every board's matchpoints and every pair total
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "salliere_event.hpp"

using namespace scorer;
using namespace scorer::crosscheck;

namespace {

// Seats salliere's results in our travellers, scores them and compares the two sets of
// matchpoints. Returns the exit status: 0 when all agree, 1 otherwise.
int compare(const EventShape& shape, const std::string& dir) {
  const auto lines = readScoredBoards(dir + "/boards.csv");
  TravellerStore store = storeOf(shape, lines);
  Corrections none;
  // The matchpoints of each line are written into store, where the loop below reads them; the pair
  // totals come back in the outcome.
  ScoreOutcome ours = scoreRound(store, 0, 1, none);
  if (ours.fault) {
    std::printf("our scoring refused the event: %s\n", ours.fault->message.c_str());
    return 1;
  }
  int faults = 0;
  for (const ScoredLine& l : lines) {
    // storeOf has already thrown for an NS number without a seat, so table is at least 1 here.
    auto [section, table] = seatOf(shape, l.ns);
    const ResultLine& r = store.at(l.board, section).lines[static_cast<size_t>(table - 1)];
    // Compared exactly: a salliere value of 2.5 differs from any whole number of ours.
    if (r.matchpointsNS != l.nsMatchpoints || r.matchpointsEW != l.ewMatchpoints) {
      // Every difference is counted, but only the first ten are printed.
      if (++faults <= 10)
        std::printf("board %d, NS %d, EW %d: salliere %.2f/%.2f, ours %d/%d\n", l.board, l.ns, l.ew, l.nsMatchpoints,
                    l.ewMatchpoints, r.matchpointsNS, r.matchpointsEW);
    }
  }
  const auto totals = readPairTotals(dir + "/names.csv");
  for (const auto& [pair, mp] : totals)
    if (std::fabs(ours.totals[pair].matchpoints - mp) > 0.05) {
      if (++faults <= 20) std::printf("pair %d: salliere %.1f, ours %d\n", pair, mp, ours.totals[pair].matchpoints);
    }
  // Each table seats two pairs. Without this count, rows that readPairTotals skips for want of a
  // total would go unnoticed.
  int pairs = 0;
  for (int n : shape.tablesPerSection) pairs += 2 * n;
  if (static_cast<int>(totals.size()) != pairs) {
    std::printf("salliere listed %zu pairs, the event has %d\n", totals.size(), pairs);
    ++faults;
  }
  std::printf("%zu sections, %d boards, %zu results, %d pairs: %s\n", shape.tablesPerSection.size(), shape.boards,
              lines.size(), pairs, faults ? "DIFFERENT" : "same matchpoints and totals");
  return faults ? 1 : 0;
}

}  // namespace

// Exit status 2 means a wrong call, 1 a difference or an exception.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s make|compare SEED DIR\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1], dir = argv[3];
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  // The files do not record the sections, so the shape is drawn again from the seed: compare needs
  // the same SEED as make.
  const EventShape shape = randomShape(seed);
  try {
    if (mode == "make") {
      writeEvent(shape, seed, dir);
      return 0;
    }
    if (mode == "compare") return compare(shape, dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
