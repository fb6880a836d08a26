// Any bytes as a tournament file, parsed in memory by the code the
// scorer uses: the header and its settings block are checked against
// the file's size, every round the header promises is decoded, every
// board is checked, the round is scored as the print menu scores it, its
// round results file is written and read back, and every printout of the
// round is laid out.  Nothing may crash, and every accepted traveller
// encodes back to the bytes it came from.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "scorer/board_layouts.hpp"
#include "scorer/results_report.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/validation.hpp"

namespace {

using namespace scorer;

void require(bool ok) {
  if (!ok) __builtin_trap();
}

// The checks the print menu runs before scoring, in its order.
std::optional<CheckFault> firstFault(const TravellerStore& store, bool individual) {
  for (auto check : {duplicatePlayerCheck, completenessCheck, competitorRangeCheck})
    for (int b = 1; b <= kBoardsPerRound; ++b)
      if (auto f = check(store, b, individual)) return f;
  return std::nullopt;
}

// decode(encode(t)) == t for every traveller read.
void roundTrips(const TravellerStore& store) {
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s) {
      const Traveller& t = store.at(b, s);
      require(decodeTraveller(encodeTraveller(t)).lines == t.lines);
    }
}

void scoreAndPrint(TravellerStore& store, const Header& header, int round) {
  const bool individual = header.individual();
  if (firstFault(store, individual)) return;
  Corrections corrections;
  ScoreOutcome outcome = scoreRound(store, header.kind(), round, corrections);
  if (outcome.fault) return;
  const RoundHeading heading{header.name(), header.sections(), header.rounds(), round};
  const std::string file = formatRoundResults(heading, outcome.totals, Moment{});
  const RoundResults back = parseRoundResults(file);
  const ReportStyle style{false, individual};
  (void)singleRoundReport(rankRound(back, round, 1), style, nullptr);
  (void)singleRoundReport(rankRound(back, round, individual ? 4 : 2), ReportStyle{true, individual}, nullptr);
  (void)combinedReport(rankCombined({back, back}, true), style, nullptr);
  std::vector<int> boards;
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    if (checkAndTopBoard(store, header, b)) continue;
    (void)frequencyTable(store, header, b);
    (void)travellerLayout(store, header, b);
    if (boards.size() < static_cast<size_t>(kMaxDenseColumns)) boards.push_back(b);
  }
  if (!boards.empty()) (void)denseTravellers(store, boards);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kRecordSize) return 0;
  Header header;
  std::memcpy(header.bytes.data(), data, kRecordSize);
  (void)header.name();
  (void)header.settings();
  if (checkHeader(header, static_cast<long long>(size)) != FileProblem::None) return 0;
  const int sections = header.sections();
  // Every round the size allows; a big header on a short file stops at the check above.
  for (int round = 1; round <= header.rounds(); ++round) {
    const std::span<const uint8_t> bytes(data + roundOffset(sections, round), roundBytes(sections));
    TravellerStore store;
    decodeRound(bytes, sections, store);
    roundTrips(store);
    scoreAndPrint(store, header, round);
  }
  return 0;
}
