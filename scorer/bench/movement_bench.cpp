// Figures for movement files: reading and writing a 20-section movement
// of 40 boards with 19 seating lines each in the core, and the whole load
// and export as the director runs them (start-up, "Stridani", the file,
// writing every traveller of the round back, the end) on the headless
// backend.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench_scratch.hpp"
#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/ui/scorer_app.hpp"

using namespace scorer;
namespace fs = std::filesystem;

namespace {

const std::string kDir = scorer::bench::scratchFolder("movement_bench");

std::vector<movefile::Block> largestMovement() {
  std::vector<movefile::Block> blocks;
  for (int s = 1; s <= kMaxSections; ++s)
    for (int b = 1; b <= kBoardsPerRound; ++b) {
      movefile::Block block{s, b, {}};
      for (int k = 1; k <= kLinesPerTraveller; ++k) block.lines.push_back({k, 0, 100 + k, 0, k % 2, k, k});
      blocks.push_back(block);
    }
  return blocks;
}

const movefile::ReadOptions kOptions{kMaxSections, false, false};

void BM_ReadAndApplyMovement_20x40x19(benchmark::State& state) {
  const std::string text = movefile::formatMovement(largestMovement());
  TravellerStore store(kMaxSections);
  for (auto _ : state) {
    movefile::ReadResult r = movefile::readMovement(text, kOptions);
    if (r.outcome != movefile::ReadOutcome::Loaded) state.SkipWithError("not loaded");
    applyMovement(r.blocks, false, store);
    benchmark::DoNotOptimize(store.at(40, 20).lines[18].ns);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAndApplyMovement_20x40x19)->Unit(benchmark::kMicrosecond);

void BM_ExportMovementText_20x40x19(benchmark::State& state) {
  TravellerStore store(kMaxSections);
  applyMovement(largestMovement(), false, store);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<movefile::Block> blocks;
    for (int s = 1; s <= kMaxSections; ++s)
      for (int b = 1; b <= kBoardsPerRound; ++b) blocks.push_back(blockFromTraveller(store.at(b, s), b, s));
    std::string text = movefile::formatMovement(blocks);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ExportMovementText_20x40x19)->Unit(benchmark::kMicrosecond);

// The scorer run on the headless backend in the benchmark's folder.
void runScorer(const std::string& keys) {
  console::HeadlessBackend backend(keys);
  console::Console con(backend);
  Scorer app(con, "REZUDID.CFG");
  try {
    app.run({"T.LIS"});
  } catch (const console::Terminated&) {
  }
}

// Works in the benchmark's folder: the name field takes 20 characters.
void prepareTournament() {
  fs::create_directories(kDir);
  fs::current_path(kDir);
  Header h;
  h.setName("Bench");
  h.setRounds(1);
  h.setSections(kMaxSections);
  h.setBoardsPerRound(kBoardsPerRound);
  h.applySignature();
  // The benchmark library may run a benchmark more than once: a tournament
  // file is never created over one that exists.
  std::error_code ec;
  fs::remove("T.LIS", ec);
  if (!createTournamentFile("T.LIS", h).ok()) std::abort();
  std::ofstream("M.PNU", std::ios::binary) << movefile::formatMovement(largestMovement());
}

// Includes writing all 800 travellers back and syncing the file once.
void BM_LoadMovementInTheScorer_20x40x19(benchmark::State& state) {
  prepareTournament();
  for (auto _ : state) runScorer("<Enter>SNM<Enter><Esc><Esc>A");
}
BENCHMARK(BM_LoadMovementInTheScorer_20x40x19)->Unit(benchmark::kMillisecond);

void BM_ExportMovementInTheScorer_20x40x19(benchmark::State& state) {
  prepareTournament();
  runScorer("<Enter>SNM<Enter><Esc><Esc>A");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove("E.PNU");
    state.ResumeTiming();
    runScorer("<Enter>SEE<Enter><Esc><Esc>A");
  }
  // Table and round are written as 0 in the same columns: the same size.
  if (!fs::exists("E.PNU") || fs::file_size("E.PNU") != movefile::formatMovement(largestMovement()).size())
    state.SkipWithError("export not as expected");
}
BENCHMARK(BM_ExportMovementInTheScorer_20x40x19)->Unit(benchmark::kMillisecond);

}  // namespace
