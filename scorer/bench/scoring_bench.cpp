// Figures for scoring: the largest valid round (500 competitors: 20
// sections, 250 results a board, 40 boards), the results report over 10
// rounds, the round's travellers printed with their deal diagrams, the
// score cards of all 500 competitors, how the score cards and the
// traveller printouts grow from 100 to 250 and 500 competitors, and the
// same largest event scored by salliere where it is installed (whole
// process, Java start included; ratio printed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A scored round of 100, 250 or 500 competitors (4, 10 or 20 sections of
// 13 and 12 tables) with its header, as the print menu has it.
struct PrintedRound {
  int competitors = 0;
  Header header;
  TravellerStore store;
  Corrections corrections;
  ScoredRound scored;
};

PrintedRound printedRound(int sections) {
  const crosscheck::EventShape shape = scorer::bench::shapeOfSections(sections);
  PrintedRound r;
  for (int tables : shape.tablesPerSection) r.competitors += 2 * tables;
  r.header.setName("Bench");
  r.header.setSections(sections);
  r.header.setRounds(1);
  r.store = scorer::bench::roundOfShape(shape);
  ScoreOutcome o = scoreRound(r.store, 0, 1, r.corrections);
  r.scored = ScoredRound{1, o.totals};
  return r;
}

// The printouts of the print menu that follow the number of competitors.
std::string scoreCardsPrintout(PrintedRound& r) {
  return privateScoreCards(r.store, r.header, r.scored, r.corrections.round(1), 1, kMaxScoredCompetitor, 10);
}
// "Zapisove listky" and "Frekvence" of every board: each checked and matchpointed, then laid out.
std::string travellersPrintout(PrintedRound& r) {
  std::string out;
  for (int b = 1; b <= kBoardsPerRound; ++b)
    if (!checkAndTopBoard(r.store, r.header, b)) out += travellerLayout(r.store, r.header, b) + "\r\n";
  return out;
}
std::string frequenciesPrintout(PrintedRound& r) {
  std::string out;
  for (int b = 1; b <= kBoardsPerRound; ++b)
    if (!checkAndTopBoard(r.store, r.header, b)) out += frequencyTable(r.store, r.header, b);
  return out;
}
// "Husty opis" five boards across.
std::string densePrintout(PrintedRound& r) {
  std::string out;
  for (int first = 1; first <= kBoardsPerRound; first += 5) {
    std::vector<int> band;
    for (int b = first; b < first + 5; ++b)
      if (!checkAndTopBoard(r.store, r.header, b)) band.push_back(b);
    out += denseTravellers(r.store, band) + "\r\n";
  }
  return out;
}

using Printout = std::string (*)(PrintedRound&);

// One printout of 100, 250 and 500 competitors, each timed on its own in
// every iteration: milliseconds for each and the growth exponent
// log(t_b / t_a) / log(b / a), 1 for a printout linear in the competitors.
void printoutGrowth(benchmark::State& state, Printout printout) {
  std::vector<PrintedRound> rounds;
  for (int sections : {4, 10, 20}) rounds.push_back(printedRound(sections));
  std::vector<double> seconds(rounds.size(), 0.0);
  size_t bytes = 0;
  for (auto _ : state)
    for (size_t i = 0; i < rounds.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const std::string text = printout(rounds[i]);
      seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    }
  const double n = static_cast<double>(state.iterations());
  for (size_t i = 0; i < rounds.size(); ++i)
    state.counters["ms_" + std::to_string(rounds[i].competitors)] = seconds[i] / n * 1e3;
  auto exponent = [&](size_t a, size_t b) {
    return std::log(seconds[b] / seconds[a]) /
           std::log(static_cast<double>(rounds[b].competitors) / rounds[a].competitors);
  };
  state.counters["exponent_100_500"] = exponent(0, 2);
  state.counters["exponent_250_500"] = exponent(1, 2);
  state.counters["bytes_500"] = static_cast<double>(bytes);
}

void BM_ScoreCardsGrowth(benchmark::State& state) { printoutGrowth(state, scoreCardsPrintout); }
BENCHMARK(BM_ScoreCardsGrowth)->Unit(benchmark::kMillisecond);
void BM_TravellersGrowth(benchmark::State& state) { printoutGrowth(state, travellersPrintout); }
BENCHMARK(BM_TravellersGrowth)->Unit(benchmark::kMillisecond);
void BM_FrequenciesGrowth(benchmark::State& state) { printoutGrowth(state, frequenciesPrintout); }
BENCHMARK(BM_FrequenciesGrowth)->Unit(benchmark::kMillisecond);
void BM_DenseTravellersGrowth(benchmark::State& state) { printoutGrowth(state, densePrintout); }
BENCHMARK(BM_DenseTravellersGrowth)->Unit(benchmark::kMillisecond);

// Every competitor's boards asked for one competitor at a time, as the
// results publisher asks for each competitor it publishes.
void BM_CompetitorBoardsOneByOne_500(benchmark::State& state) {
  PrintedRound r = printedRound(kMaxSections);
  for (auto _ : state)
    for (int n = 1; n <= r.competitors; ++n) benchmark::DoNotOptimize(competitorBoards(r.store, 0, n).data());
}
BENCHMARK(BM_CompetitorBoardsOneByOne_500)->Unit(benchmark::kMillisecond);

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
