// Figures for the scorer's spine: start to first screen, creating the
// largest tournament file, loading its largest round, peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "bench_scratch.hpp"
#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/ui/scorer_app.hpp"

using namespace scorer;
namespace fs = std::filesystem;

namespace {

// Only a path, registered for removal at exit: the folder is not made here, so each benchmark
// creates it before writing.
const std::string kDir = scorer::bench::scratchFolder("scorer_bench");

Header largest() {
  Header h;
  h.setName("Bench");
  h.setRounds(kMaxRounds);
  h.setSections(kMaxSections);
  h.setBoardsPerRound(kBoardsPerRound);
  h.applySignature();
  return h;
}

// The peak is a high-water mark of the whole process and never falls, so a benchmark that runs
// after others also reports their peak. Filter to one benchmark for its own figure.
void peakMemory(benchmark::State& state) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
  state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void BM_CreateTournamentFile_10x20(benchmark::State& state) {
  fs::create_directories(kDir);
  const std::string path = kDir + "/C.LIS";
  const Header h = largest();
  for (auto _ : state) {
    fs::remove(path);  // a tournament file is never created over an existing one
    if (!createTournamentFile(path, h).ok()) state.SkipWithError("create failed");
  }
  state.SetBytesProcessed(state.iterations() * tournamentFileSize(kMaxRounds, kMaxSections));
  peakMemory(state);
}
BENCHMARK(BM_CreateTournamentFile_10x20)->Unit(benchmark::kMillisecond);

void BM_LoadRound_20Sections(benchmark::State& state) {
  fs::create_directories(kDir);
  const std::string path = kDir + "/L.LIS";
  Header h = largest();
  fs::remove(path);  // the benchmark library may run a benchmark more than once
  if (!createTournamentFile(path, h).ok()) state.SkipWithError("create failed");
  TravellerStore store;
  for (auto _ : state) {
    if (!loadRound(path, h, kMaxRounds, store).ok()) state.SkipWithError("load failed");
  }
  peakMemory(state);
}
BENCHMARK(BM_LoadRound_20Sections)->Unit(benchmark::kMicrosecond);

// From start-up to the main menu on the headless backend (opening a
// 20-section tournament and loading its round), then the end.
void BM_StartToFirstScreen(benchmark::State& state) {
  fs::create_directories(kDir);
  const std::string path = kDir + "/S.LIS";
  fs::remove(path);
  if (!createTournamentFile(path, largest()).ok()) state.SkipWithError("create failed");
  for (auto _ : state) {
    console::HeadlessBackend backend("<Enter>");
    console::Console con(backend);
    Scorer app(con, kDir + "/REZUDID.CFG");
    try {
      app.run({path});
    } catch (const console::Terminated&) {
    }
    benchmark::DoNotOptimize(backend.shown());
  }
  peakMemory(state);
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace
