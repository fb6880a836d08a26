// Republishing and the solver's threads: the largest round (20 sections,
// 40 boards) published with the double-dummy cache cold and warm, and the
// solver's time and peak memory on 40 boards by thread count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "ddsolve/ddsolve.hpp"
#include "deal_generator.hpp"
#include "largest_round.hpp"
#include "scorer/corrections.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/tournament_file.hpp"
#include "vyvesit/dd_cache.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/pbn_writer.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The largest round as rezudid leaves it: tournament file, round results
// file and a deal file of 40 boards named in the settings.
struct LargestTournament {
  fs::path dir = fs::temp_directory_path() / ("publish_cache_bench_" + std::to_string(::getpid()));
  std::string file = (dir / "VELKA.LIS").string();

  LargestTournament() {
    fs::create_directories(dir);
    scorer::Header h;
    h.setName("Velka soutez");
    h.setKind(static_cast<uint8_t>(scorer::TournamentKind::Pairs));
    h.setRounds(1);
    h.setSections(scorer::kMaxSections);
    h.setBoardsPerRound(scorer::kBoardsPerRound);
    scorer::SettingsBlock block;
    block.applyDefaults();
    block.setDealFile("VELKA.ROZ");
    h.setSettings(block);
    h.applySignature();
    if (!scorer::createTournamentFile(file, h).ok()) std::abort();
    scorer::TravellerStore store = scorer::bench::largestRound();
    if (!scorer::flushRound(file, 1, store).ok()) std::abort();
    scorer::Corrections none;
    scorer::ScoreOutcome o = scorer::scoreRound(store, h.kind(), 1, none);
    if (o.fault) std::abort();
    scorer::RoundHeading heading{h.name(), h.sections(), h.rounds(), 1};
    const std::string text = scorer::formatRoundResults(heading, o.totals, scorer::Moment{23, 12, 2026, 21, 30});
    if (!scorer::writeRoundResults(scorer::roundResultsFileName(file, 1), text).ok()) std::abort();
    std::ofstream(dir / "VELKA.ROZ", std::ios::binary) << dealtest::DealGenerator(40).dealFile(40);
  }
  ~LargestTournament() { fs::remove_all(dir); }

  // Gathered, written as the page and the PBN: what one publication does.
  vyvesit::GatherOutcome publish() const {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    vyvesit::GatherRequest request;
    request.tournamentFile = "VELKA.LIS";
    vyvesit::GatherOutcome g = vyvesit::gatherRound(request);
    fs::current_path(before);
    if (g.failure != vyvesit::GatherFailure::None) std::abort();
    benchmark::DoNotOptimize(vyvesit::writeHtml(g.publication));
    benchmark::DoNotOptimize(vyvesit::writePbn(g.publication));
    return g;
  }
};

const LargestTournament& largest() {
  static const LargestTournament t;
  return t;
}

struct ThreadRun {
  double seconds = 0;
  double residentMB = 0;  // after solving: the search tables the threads keep
  double peakMB = 0;      // the most the process held (loading the library sets up every core)
};

// This process's resident memory now, from /proc/self/statm.
double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// 40 boards solved in a process of their own with that many threads:
// its wall time and its peak resident memory.
ThreadRun solveInChild(int threads) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFd[0]);
    dealtest::DealGenerator gen(2026);
    std::vector<ddsolve::BoardDeal> deals;
    for (int b = 1; b <= 40; ++b)
      deals.push_back({gen.next(), dealcore::standardVulnerability(b), dealcore::standardDealer(b)});
    ddsolve::setSolverThreads(threads);
    ddsolve::loadSolver();
    const auto a = Clock::now();
    const bool ok = ddsolve::analyse(deals).ok();
    const double report[2] = {ok ? seconds(Clock::now() - a) : -1, residentMB()};
    if (::write(pipeFd[1], report, sizeof report) != sizeof report) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeFd[1]);
  ThreadRun run;
  double report[2] = {-1, 0};
  if (::read(pipeFd[0], report, sizeof report) != sizeof report) report[0] = -1;
  run.seconds = report[0];
  run.residentMB = report[1];
  ::close(pipeFd[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

// Time and peak memory by thread count, with the memory a thread adds
// over one thread (the figure the default thread count is worked out with).
void solverThreads(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  static std::map<int, ThreadRun> oneThread;
  if (!oneThread.count(1)) oneThread[1] = solveInChild(1);
  ThreadRun run;
  for (auto _ : state) {
    run = solveInChild(threads);
    if (run.seconds < 0) state.SkipWithError("the solver could not be loaded");
    state.SetIterationTime(run.seconds);
  }
  state.counters["resident_MB"] = run.residentMB;
  state.counters["peak_MB"] = run.peakMB;
  if (threads > 1) state.counters["MB_per_thread"] = (run.residentMB - oneThread[1].residentMB) / (threads - 1);
  state.counters["one_thread_s"] = oneThread[1].seconds;
  state.counters["default_threads"] = vyvesit::defaultSolverThreads();
}
BENCHMARK(solverThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The first publication (no cache: 40 deals solved) beside the second
// (every deal from the cache), each iteration timing both.
void republishLargestRound(benchmark::State& state) {
  const LargestTournament& t = largest();
  const std::string cache = vyvesit::ddCacheFileName(t.file);
  double cold = 0, warm = 0;
  int solvedFromCache = 0;
  for (auto _ : state) {
    fs::remove(cache);
    const auto a = Clock::now();
    t.publish();
    const auto b = Clock::now();
    solvedFromCache = t.publish().dealsFromCache;
    const auto c = Clock::now();
    cold += seconds(b - a);
    warm += seconds(c - b);
    state.SetIterationTime(seconds(c - b));
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_ms"] = cold / n * 1000;
  state.counters["again_ms"] = warm / n * 1000;
  state.counters["again_over_first"] = warm / cold;
  state.counters["deals_from_cache"] = solvedFromCache;
}
// After the thread figures: a child forked once this process holds the
// solver would count its memory too.
BENCHMARK(republishLargestRound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
