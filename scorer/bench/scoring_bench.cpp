// Figures for scoring: the largest valid round (500 competitors: 20
// sections, 250 results a board, 40 boards), the results report over 10
// rounds, the round's travellers printed with their deal diagrams, the
// score cards of all 500 competitors, and the same largest event scored by salliere where it is
// installed (whole process, Java start included; ratio printed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench_scratch.hpp"
#include "largest_round.hpp"
#include "scorer/board_layouts.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/names_file.hpp"
#include "scorer/results_report.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/score_cards.hpp"
#include "scorer/scoring.hpp"
#include "tools/random_deals.hpp"

using namespace scorer;
namespace fs = std::filesystem;

namespace {

const std::string kDir = scorer::bench::scratchFolder("scoring_bench");

using scorer::bench::largestRound;
using scorer::bench::largestShape;

void BM_ScoreLargestRound(benchmark::State& state) {
  TravellerStore store = largestRound();
  Corrections corrections;
  for (auto _ : state) {
    ScoreOutcome o = scoreRound(store, 0, 1, corrections);
    benchmark::DoNotOptimize(o.totals[1].matchpoints);
  }
  state.counters["results"] = 250.0 * kBoardsPerRound;
}
BENCHMARK(BM_ScoreLargestRound)->Unit(benchmark::kMillisecond);

void BM_WriteRoundResultsFile_500(benchmark::State& state) {
  TravellerStore store = largestRound();
  Corrections corrections;
  ScoreOutcome o = scoreRound(store, 0, 1, corrections);
  fs::create_directories(kDir);
  for (auto _ : state) {
    std::string text = formatRoundResults({"Bench", 20, 10, 1}, o.totals, Moment{});
    if (!writeRoundResults(kDir + "/B.VY1", text).ok()) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteRoundResultsFile_500)->Unit(benchmark::kMillisecond);

// Ten round results files of 500 competitors and a names file: reading
// them back and ranking all rounds combined.
void BM_ResultsReport_10Rounds(benchmark::State& state) {
  fs::create_directories(kDir);
  TravellerStore store = largestRound();
  Corrections corrections;
  ScoreOutcome o = scoreRound(store, 0, 1, corrections);
  for (int r = 1; r <= kMaxRounds; ++r)
    writeRoundResults(roundResultsFileName(kDir + "/R.LIS", r), formatRoundResults({"Bench", 20, 10, r}, o.totals, {}));
  std::string names;
  for (int n = 1; n <= kMaxScoredCompetitor; ++n) names += std::to_string(n) + " Hrac " + std::to_string(n) + "\r\n";
  fileio::writeWholeFile(kDir + "/" + kNamesFile, names);
  for (auto _ : state) {
    std::vector<std::optional<RoundResults>> rounds;
    for (int r = 1; r <= kMaxRounds; ++r) {
      std::string text;
      if (fileio::readWholeFile(roundResultsFileName(kDir + "/R.LIS", r), text).ok())
        rounds.emplace_back(parseRoundResults(text));
    }
    std::string text;
    fileio::readWholeFile(kDir + "/" + kNamesFile, text);
    NamesFile file(text);
    benchmark::DoNotOptimize(combinedReport(rankCombined(rounds, true), ReportStyle{}, &file).size());
  }
}
BENCHMARK(BM_ResultsReport_10Rounds)->Unit(benchmark::kMillisecond);

// The traveller printout of every board with its deal diagram: each board
// checked, matchpointed and laid out under the diagram read forward from
// a 40-board deal file on disk.
void BM_TravellerPrintoutWithDeals_20x40(benchmark::State& state) {
  fs::create_directories(kDir);
  const std::string dealFile = kDir + "/B.ROZ";
  fileio::writeWholeFile(dealFile, tools::randomDealFile(kBoardsPerRound, 7));
  Header header;
  header.setName("Bench");
  header.setSections(20);
  header.setRounds(1);
  SettingsBlock settings;
  settings.setDealFile(dealFile);
  header.setSettings(settings);
  TravellerStore store = largestRound();
  DealFile deals;
  size_t bytes = 0;
  for (auto _ : state) {
    if (!deals.resolve(header, 1)) state.SkipWithError("deal file not found");
    deals.open();
    std::string out;
    for (int b = 1; b <= kBoardsPerRound; ++b) {
      if (checkAndTopBoard(store, header, b)) state.SkipWithError("board refused");
      out += deals.printDeals(b, 1, 70);
      out += travellerLayout(store, header, b) + "\r\n";
    }
    deals.close();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TravellerPrintoutWithDeals_20x40)->Unit(benchmark::kMillisecond);

// Private score cards of all 500 competitors of the largest round, ten across.
void BM_ScoreCards_500_TenAcross(benchmark::State& state) {
  TravellerStore store = largestRound();
  Corrections corrections;
  ScoreOutcome o = scoreRound(store, 0, 1, corrections);
  Header header;
  header.setName("Bench");
  const ScoredRound scored{1, o.totals};
  size_t bytes = 0;
  for (auto _ : state) {
    std::string cards = privateScoreCards(store, header, scored, corrections.round(1), 1, kMaxScoredCompetitor, 10);
    bytes = cards.size();
    benchmark::DoNotOptimize(cards.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScoreCards_500_TenAcross)->Unit(benchmark::kMillisecond);

std::string salliereJar() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/salliere", ec))
    if (e.path().extension() == ".jar") return e.path().string();
  return {};
}

// The same largest event (contracts from the cross-check generator) scored
// by salliere and by us; salliere's time is its whole process.
void BM_SalliereSideBySide_Largest(benchmark::State& state) {
  const std::string jar = salliereJar();
  if (jar.empty() || std::system("command -v java >/dev/null 2>&1") != 0) {
    state.SkipWithError("salliere or a Java runtime is not installed");
    return;
  }
  const std::string dir = kDir + "/salliere";
  fs::create_directories(dir);
  const crosscheck::EventShape shape = largestShape();
  const std::string cmd = "java -jar " + jar + " verify score matchpoint total -- " + dir + "/boards.csv " + dir +
                          "/names.csv >/dev/null 2>&1";
  double salliereSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    crosscheck::writeEvent(shape, 7, dir);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("salliere failed");
    salliereSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  TravellerStore store = crosscheck::storeOf(shape, crosscheck::readScoredBoards(dir + "/boards.csv"));
  Corrections none;
  const int repeats = 20;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(scoreRound(store, 0, 1, none).totals[1].matchpoints);
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
  const double theirs = salliereSeconds / static_cast<double>(state.iterations());
  state.counters["salliere_ms"] = theirs * 1e3;
  state.counters["ours_ms"] = ours * 1e3;
  state.counters["salliere_over_ours"] = theirs / ours;
}
BENCHMARK(BM_SalliereSideBySide_Largest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
