// Figures of the score checks on the largest round (20 sections, 250
// results a board): the checks alone in memory, vyvesit's check of the
// round from its files, and beside them, measured in the same run,
// gathering the round for publishing (read, matchpointed again, compared
// with its results file; no analysis) as the peer they are a part of.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/bench_scratch.hpp"
#include "bench/largest_round.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/score_check.hpp"
#include "scorer/scoring.hpp"
#include "scorer/tournament_file.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/round_check.hpp"

namespace {

// The largest round as a tournament file, scored, in a scratch folder (the current one).
const std::string& largestTournament() {
  static const std::string file = [] {
    const std::string folder = scorer::bench::scratchFolder("check_bench");
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    scorer::Header h;
    h.setName("Velka soutez");
    h.setRounds(1);
    h.setSections(scorer::kMaxSections);
    h.setBoardsPerRound(scorer::kBoardsPerRound);
    scorer::SettingsBlock block;
    block.applyDefaults();
    h.setSettings(block);
    h.applySignature();
    if (!scorer::createTournamentFile("BIG.LIS", h).ok()) std::abort();
    scorer::TravellerStore store = scorer::bench::largestRound();
    if (!scorer::flushRound("BIG.LIS", 1, store).status.ok()) std::abort();
    scorer::Corrections none;
    const scorer::ScoreOutcome o = scorer::scoreRound(store, h.kind(), 1, none);
    const std::string text = scorer::formatRoundResults({h.name(), h.sections(), 1, 1}, o.totals, {});
    if (!scorer::writeRoundResults(scorer::roundResultsFileName("BIG.LIS", 1), text).ok()) std::abort();
    return std::string("BIG.LIS");
  }();
  return file;
}

double secondsOfGather(int times) {
  vyvesit::GatherRequest request;
  request.tournamentFile = largestTournament();
  request.analyse = false;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) benchmark::DoNotOptimize(vyvesit::gatherRound(request));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void checkScoresInMemory(benchmark::State& state) {
  const scorer::TravellerStore store = scorer::bench::largestRound();
  const scorer::BoardVulnerabilities v = scorer::boardVulnerabilities("");
  size_t flags = 0;
  for (auto _ : state) {
    auto f = scorer::checkScores(store, v);
    flags = f.size();
    benchmark::DoNotOptimize(f);
  }
  state.counters["flags"] = static_cast<double>(flags);
  state.counters["lines"] = 250.0 * scorer::kBoardsPerRound;
}
BENCHMARK(checkScoresInMemory)->Name("check_scores_20_sections_in_memory")->Unit(benchmark::kMillisecond);

// vyvesit --check's work: the round read from the tournament file and checked.
void checkRoundFromFiles(benchmark::State& state) {
  const std::string& file = largestTournament();
  const double gather = secondsOfGather(5);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(vyvesit::checkRound(file, 1));
  const double check = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  state.counters["gather_ms"] = gather * 1000;
  state.counters["check_to_gather"] = check / gather;
}
BENCHMARK(checkRoundFromFiles)->Name("check_20_section_round_from_files")->Unit(benchmark::kMillisecond);

// The real program, its output to /dev/null: --check against publishing
// the page without analysis, each run the same number of times.
int runVyvesit(std::vector<std::string> args) {
  const std::string binary = std::string(SUITE_BIN_DIR) + "/vyvesit";
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void programCheck(benchmark::State& state) {
  const std::string& file = largestTournament();
  double check = 0, publish = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const int rc = runVyvesit({file, "1", "--check"});
    auto t1 = std::chrono::steady_clock::now();
    if (runVyvesit({file, "1", "--html", "big.html", "--no-analysis"}) != 0 || rc != 3)
      state.SkipWithError("vyvesit failed");
    auto t2 = std::chrono::steady_clock::now();
    check += std::chrono::duration<double>(t1 - t0).count();
    publish += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["check_ms"] = check * 1000 / static_cast<double>(state.iterations());
  state.counters["publish_ms"] = publish * 1000 / static_cast<double>(state.iterations());
  state.counters["check_to_publish"] = check / publish;
}
BENCHMARK(programCheck)->Name("vyvesit_check_vs_publish_20_sections")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
