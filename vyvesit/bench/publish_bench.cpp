// Figures of the results publisher: double-dummy analysis of a round's
// deals (one batch call, every core) and writing the page and the PBN
// export of the largest round, 20 sections.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ddsolve/ddsolve.hpp"
#include "ddsolve/solvable_deal.hpp"
#include "deal_generator.hpp"
#include "text/lines.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/pbn_writer.hpp"

namespace {

// The seed is fixed, so each call starts the same sequence of deals. Boards are numbered from 1
// because vulnerability and dealer are taken from the board number.
std::vector<ddsolve::BoardDeal> randomDeals(int count) {
  dealtest::DealGenerator gen(2026);
  std::vector<ddsolve::BoardDeal> deals;
  for (int b = 1; b <= count; ++b)
    deals.push_back({gen.next(), dealcore::standardVulnerability(b), dealcore::standardDealer(b)});
  return deals;
}

void analyse(benchmark::State& state) {
  const auto deals = randomDeals(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ddsolve::BatchOutcome out = ddsolve::analyse(deals);
    if (!out.ok()) state.SkipWithError(out.error.c_str());
    benchmark::DoNotOptimize(out);
  }
  state.counters["boards"] = static_cast<double>(deals.size());
  state.counters["solver_threads"] = ddsolve::solverThreads();
  // This counter is multiplied by the iterations and divided by the time, which is wall time here:
  // 40 deals solved 10 times in 2 s show as 200 boards a second.
  state.counters["boards_per_s"] =
      benchmark::Counter(static_cast<double>(deals.size()), benchmark::Counter::kIsIterationInvariantRate);
}
// Solving may run on several threads, so wall time is measured; the processor time of the calling
// thread would miss the work of the others.
BENCHMARK(analyse)->Arg(36)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// A round's deal file of 40 boards: lines read, whole deals found, solved.
void dealFileOf40Boards(benchmark::State& state) {
  dealtest::DealGenerator gen(40);
  const std::string file = gen.dealFile(40);
  for (auto _ : state) {
    // The boards are made anew in each iteration, so that no deal placed by the one before is left
    // in them.
    std::vector<vyvesit::Board> boards(40);
    for (int b = 0; b < 40; ++b) boards[static_cast<size_t>(b)].number = b + 1;
    vyvesit::placeDeals(file, "ROUND.ROZ", boards);
    std::vector<ddsolve::BoardDeal> deals;
    deals.reserve(boards.size());
    // The cards are read without a test, so placeDeals must have found a deal for each of the 40
    // boards.
    for (const vyvesit::Board& b : boards) deals.push_back({*b.cards, b.vulnerability, b.dealer});
    ddsolve::BatchOutcome out = ddsolve::analyse(deals);
    benchmark::DoNotOptimize(out);
  }
  state.counters["solver_threads"] = ddsolve::solverThreads();
}
BENCHMARK(dealFileOf40Boards)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// 20 sections of 10 tables over 40 boards: 200 results a board, 400 pairs.
vyvesit::Publication twentySections() {
  vyvesit::Publication p;
  p.title = "Velka soutez";
  p.sections = 20;
  const auto deals = randomDeals(40);
  const ddsolve::BatchOutcome solved = ddsolve::analyse(deals);
  for (int b = 1; b <= 40; ++b) {
    vyvesit::Board board;
    board.number = b;
    board.cards = deals[static_cast<size_t>(b - 1)].cards;
    board.analysis = solved.analyses.at(static_cast<size_t>(b - 1));
    // With 200 results a board, each is compared with 199 others at 2 points: the top is 398.
    board.top = 2 * 199;
    for (int s = 1; s <= 20; ++s)
      for (int t = 1; t <= 10; ++t) {
        vyvesit::TravellerRow r;
        r.section = s;
        // Each section takes 20 numbers, NS the first ten and EW the next: table 4 of section 3
        // has NS 44 against EW 54, and the last table has 390 against 400.
        r.ns = (s - 1) * 20 + t;
        r.ew = r.ns + 10;
        r.kindNS = r.kindEW = scorer::ResultKind::Played;
        // The remainder is 0 to 8, so scores run from -100 to 300 in steps of 50.
        r.scoreNS = (b * 37 + t * 11 + s) % 9 * 50 - 100;
        r.scoreEW = -r.scoreNS;
        // The matchpoints are made up, not worked out from the scores, but stay within 0 to 398,
        // and the two sides add up to the top.
        r.matchpointsNS = (t * 41 + s) % 399;
        r.matchpointsEW = 398 - r.matchpointsNS;
        r.percentNS = r.matchpointsNS * 100.0 / 398;
        r.percentEW = 100 - r.percentNS;
        board.rows.push_back(r);
      }
    p.boards.push_back(board);
  }
  scorer::Ranking ranking;
  for (int n = 1; n <= 400; ++n) {
    p.names[n] = "Novak " + std::to_string(n) + " - Dvorak " + std::to_string(n);
    scorer::RankedCompetitor c;
    c.number = n, c.position = n, c.rank = n, c.matchpoints = 8000 - n, c.percentage = 70 - n * 0.05, c.boards = 40;
    ranking.push_back(c);
    std::vector<scorer::CompetitorBoard> own;
    for (int b = 1; b <= 40; ++b) own.push_back({b, true, 1, 1, true, n + 10, scorer::ResultKind::Played, 42, 200, 50});
    p.competitorBoards[n] = own;
  }
  p.lists.push_back({scorer::RankingList::All, ranking});
  return p;
}

template <std::string (*Write)(const vyvesit::Publication&)>
void writeRound(benchmark::State& state) {
  // The round is built and solved before the loop, so only the writing is timed.
  const vyvesit::Publication p = twentySections();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = Write(p);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(writeRound<vyvesit::writeHtml>)->Name("html_of_20_section_round")->Unit(benchmark::kMillisecond);
BENCHMARK(writeRound<vyvesit::writePbn>)->Name("pbn_of_20_section_round")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
