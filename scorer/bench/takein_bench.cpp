// Taking in a table journal of 10 000 results: every line of the largest
// round (20 sections, 40 boards), read from its bytes, matched to the
// travellers' lines and checked; beside it, in the same run, the
// matchpointing of that round ("Vysledky") as the peer a director knows.
// A second take-in of the same journal finds every line the same.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/largest_round.hpp"
#include "scorer/scoring.hpp"
#include "scorer/table_takein.hpp"

namespace {

using namespace scorer;

// The round's seatings without results, and the journal that fills them.
struct Evening {
  TravellerStore seated;
  std::string journal;
  int results = 0;
};

const Evening& evening() {
  static const Evening e = [] {
    Evening out;
    const TravellerStore played = bench::largestRound();
    out.seated = played;
    std::string bytes = encodeTableJournalHead({"BIG.LIS", 1, seatingsCrc(played)});
    uint32_t sequence = 0;
    for (int b = 1; b <= kBoardsPerRound; ++b)
      for (int s = 1; s <= played.sections(); ++s)
        for (int k = 1; k <= kLinesPerTraveller; ++k) {
          ResultLine& l = out.seated.at(b, s).lines[static_cast<size_t>(k - 1)];
          if (!l.holdsResult()) continue;
          TableResult r;
          r.sequence = ++sequence;
          r.session = 1;
          r.movementRound = k;
          r.section = s;
          r.board = b;
          r.table = k;
          r.nsPair = l.ns;
          r.ewPair = l.ew;
          r.nsScore = l.scoreNS * 10;
          r.time = "2026-12-23 20:00:00";
          bytes += encodeTableResult(r);
          l.kindNS = l.kindEW = ResultKind::None;
          l.scoreNS = l.scoreEW = 0;
        }
    out.journal = std::move(bytes);
    out.results = static_cast<int>(sequence);
    return out;
  }();
  return e;
}

TakeInOutcome takeIn(TravellerStore& store, const std::string& journal) {
  const TableJournalRead read = decodeTableJournal(journal);
  return takeInResults(store, latestTableResults(read.results), boardVulnerabilities(""),
                       [](const TakeInDifference&) { return TakeInChoice::Keep; });
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void takeInBeside(benchmark::State& state) {
  const Evening& e = evening();
  double first = 0, second = 0, scoring = 0;
  int taken = 0;
  for (auto _ : state) {
    TravellerStore store = e.seated;
    auto t0 = std::chrono::steady_clock::now();
    const TakeInOutcome o = takeIn(store, e.journal);
    first += seconds(t0);
    // The generated round has scores no contract gives: those are refused.
    if (static_cast<int>(o.lines.size()) != e.results || o.count(TakeInAction::Filled) == 0)
      state.SkipWithError("not every result was looked at");
    taken = o.count(TakeInAction::Filled);
    t0 = std::chrono::steady_clock::now();
    const TakeInOutcome again = takeIn(store, e.journal);
    second += seconds(t0);
    if (again.changed() != 0 || again.count(TakeInAction::Same) != taken)
      state.SkipWithError("the second take-in changed lines");
    Corrections none;
    t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scoreRound(store, 0, 1, none));
    scoring += seconds(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["results"] = e.results;
  state.counters["taken"] = taken;
  state.counters["takein_ms"] = first * 1000 / n;
  state.counters["second_takein_ms"] = second * 1000 / n;
  state.counters["scoring_ms"] = scoring * 1000 / n;
  state.counters["takein_to_scoring"] = first / scoring;
}
BENCHMARK(takeInBeside)->Name("takein_10000_results_vs_scoring")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
