// Keystroke to redraw in the result entry grid on the headless backend:
// the time from handing out one key to the next key wait (the key handled
// and the screen presented), for typing scores and for changing boards
// (which writes the left traveller to the file).  BM_EntryEnterStoresAResult
// times only the Enter keys that store a score: each writes the open
// traveller's record under the journal before the next key (the journal
// synced with its folder, the record written, the file synced, the
// journal removed: run it with TMPDIR on the disk the tournament lives
// on; a memory file system hides the cost).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <vector>

#include "bench_scratch.hpp"
#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/ui/scorer_app.hpp"

using namespace scorer;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kDir = scorer::bench::scratchFolder("entry_bench");

// A 20-section tournament with ten tables seated on every board.
std::string makeTournament() {
  fs::create_directories(kDir);
  std::string path = kDir + "/E.LIS";
  Header h;
  h.setName("Bench");
  h.setRounds(1);
  h.setSections(kMaxSections);
  h.setBoardsPerRound(kBoardsPerRound);
  SettingsBlock b;
  b.applyDefaults();
  h.setSettings(b);
  h.applySignature();
  if (!createTournamentFile(path, h).ok()) return {};
  TravellerStore store;
  if (!loadRound(path, h, 1, store).ok()) return {};
  for (int bd = 1; bd <= kBoardsPerRound; ++bd)
    for (int s = 1; s <= kMaxSections; ++s) {
      Traveller& t = store.at(bd, s);
      for (int k = 1; k <= 10; ++k) {
        t.lines[static_cast<size_t>(k - 1)].ns = static_cast<int16_t>(k);
        t.lines[static_cast<size_t>(k - 1)].ew = static_cast<int16_t>(10 + k);
      }
      t.saved = false;
      if (!flushTraveller(path, 1, bd, s, store).ok()) return {};
    }
  return path;
}

// Runs the scorer into the entry screen and through `entryKeys`, timing
// each of those keys from its hand-out to the next key wait.
// sampled(i) says which of entryKeys' keys (from 0) are timed; all by default.
void timeKeys(benchmark::State& state, const std::string& entryKeys, const std::function<bool(size_t)>& sampled = {}) {
  static const std::string path = makeTournament();  // made once; later runs type over it
  if (path.empty()) {
    state.SkipWithError("tournament not made");
    return;
  }
  const std::string prefix = "<Enter>Z";
  const size_t first = console::parseKeyScript(prefix).size();
  const size_t count = console::parseKeyScript(entryKeys).size();
  double totalUs = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    console::HeadlessBackend backend(prefix + entryKeys + "<Esc><Esc>A");
    console::Console con(backend);
    size_t wait = 0;
    Clock::time_point handedOut{};
    double iterUs = 0;
    backend.onKeyWait([&](const console::HeadlessBackend&) {
      const auto now = Clock::now();
      if (wait > first && wait <= first + count && (!sampled || sampled(wait - first - 1))) {
        double us = std::chrono::duration<double, std::micro>(now - handedOut).count();
        iterUs += us;
        samples.push_back(us);
      }
      ++wait;
      handedOut = Clock::now();
    });
    Scorer app(con, kDir + "/REZUDID.CFG");
    try {
      app.run({path});
    } catch (const console::Terminated&) {
    }
    totalUs += iterUs;
    state.SetIterationTime(iterUs / 1e6);
  }
  const size_t keys = samples.size();
  if (keys == 0) return;
  std::sort(samples.begin(), samples.end());
  state.counters["keys_per_run"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
  state.counters["mean_us"] = totalUs / static_cast<double>(keys);
  state.counters["median_us"] = samples[keys / 2];
  state.counters["p99_us"] = samples[keys * 99 / 100];
  state.counters["max_us"] = samples.back();
}

void BM_EntryTypingScores(benchmark::State& state) {
  std::string keys;
  for (int line = 0; line < 10; ++line) keys += "42<Enter>";
  keys += "<Ctrl+PgUp>";  // stay on the board: every key redraws, no board change
  timeKeys(state, keys);
}
BENCHMARK(BM_EntryTypingScores)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EntryEnterStoresAResult(benchmark::State& state) {
  std::string keys;
  for (int line = 0; line < 10; ++line) keys += "42<Enter>";
  // Keys 2, 5, 8, ...: each Enter that stores a result (record write and sync).
  timeKeys(state, keys, [](size_t i) { return i % 3 == 2 && i < 30; });
}
BENCHMARK(BM_EntryEnterStoresAResult)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EntryShiftingResults(benchmark::State& state) {
  std::string keys = "42<Enter><Enter><Enter><Enter><Up><Up><Up>";
  for (int i = 0; i < 10; ++i) keys += "<Ins><F2>";
  timeKeys(state, keys);
}
BENCHMARK(BM_EntryShiftingResults)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EntryChangingBoards(benchmark::State& state) {
  // Each board gets one result, so leaving it writes its traveller.
  std::string keys;
  for (int b = 1; b < 20; ++b) keys += "17<Enter><PgDn>";
  timeKeys(state, keys);
}
BENCHMARK(BM_EntryChangingBoards)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
