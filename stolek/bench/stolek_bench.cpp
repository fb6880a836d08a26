// Score entry's figures:
//  - confirmed results a second, each synced to the disk, beside a bare
//    append-and-fsync of the same line (the floor any durable store has);
//  - p50 and p99 of a confirmation while 20 tables enter at once over
//    loopback HTTP (two sections of 10 tables);
//  - peak memory of the stolek program on the largest session the scorer
//    holds (20 sections of 19 tables, every traveller line used).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "stolek_server/server.hpp"
#include "tests/http_client.hpp"
#include "tests/session_fixture.hpp"
#include "tests/stolek_process.hpp"

namespace {

using namespace stolek;
using namespace stolek::testing;

// Measures score entry through three Google Benchmark cases of differing depth. The first calls
// Service::handle directly, so its figure holds no network cost; the second puts a Server in front
// of the service and drives it from client threads; the third runs the program as a child process
// and reads its memory from /proc. Each works on a ScratchSession, which must outlive the service
// or process using its files. Figures leave through state.counters, and a failed step ends the
// case through SkipWithError.
Clock benchClock() {
  return {[] { return int64_t(0); }, [] { return std::string("2027-01-02 19:00:00"); }};
}

// Looks the code up under section 1 only, and at() throws for a table that section lacks. The
// fields a contract does not need, such as body, go empty, as the form sends them.
std::string confirmBody(const Service& svc, int table, int round, int board, int tricks, uint32_t previous) {
  return "kod=" + svc.codes().tables.at({1, table}) + "&token=" + svc.codes().token +
         "&akce=potvrdit&kolo=" + std::to_string(round) + "&deska=" + std::to_string(board) +
         "&druh=hra&uroven=3&barva=NT&kontra=&hlavni=S&zdvihy=" + std::to_string(tricks) +
         "&body=&predchozi=" + std::to_string(previous);
}

void BM_ConfirmedResultsWithFsync(benchmark::State& state) {
  // Every seat of the session in turn, each result changed on the next
  // pass; a fresh session before a board would take more than 20 results.
  auto s = std::make_unique<ScratchSession>();
  StartReport report;
  auto svc = Service::start({s->tournament, 1, s->movement, {}}, benchClock(), report);
  if (!svc) {
    state.SkipWithError(report.problem.c_str());
    return;
  }
  const size_t seats = svc->plan().seats().size();
  size_t i = 0;
  // Counts confirmations over all sessions, while i restarts at 0 with each fresh one and so stays
  // equal to the number of results the current service holds.
  int n = 0;
  double paused = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (i == seats * 19) {
      // PauseTiming stops only the library's clock; the rate computed below uses its own start
      // time, so the rebuilding is measured here and subtracted there.
      const auto p0 = std::chrono::steady_clock::now();
      state.PauseTiming();
      // The service goes first because it works on files in the old scratch directory, which the
      // next line gives up.
      svc.reset();
      s = std::make_unique<ScratchSession>();
      svc = Service::start({s->tournament, 1, s->movement, {}}, benchClock(), report);
      i = 0;
      state.ResumeTiming();
      paused += std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
    }
    const Seat& seat = svc->plan().seats()[i % seats];
    // The seat's result of the last pass: every confirmation appends one.
    const uint32_t previous = i < seats ? 0 : svc->results()[i - seats].sequence;
    // Tricks alternate between 8 and 9 from pass to pass, so a seat's new result differs from the
    // one it replaces.
    Response r = svc->handle({"POST", "/s", "",
                              confirmBody(*svc, seat.table, seat.movementRound, seat.board,
                                          8 + static_cast<int>(i / seats) % 2, previous),
                              "application/x-www-form-urlencoded", "127.0.0.1"});
    if (r.status != 200) {
      state.SkipWithError("a confirmation was refused");
      return;
    }
    ++i;
    ++n;
  }
  const double ours = n / (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - paused);
  // The peer: the same line appended and synced with nothing around it.
  const std::string line = scorer::encodeTableResult(svc->results().back());
  const std::string raw = s->dir + "/raw";
  int fd = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // At least 20 syncs, so that a short run still gives a usable average.
  const int repeats = std::max(20, n);
  auto t0 = std::chrono::steady_clock::now();
  for (int k = 0; k < repeats; ++k) {
    // Offset k times the line length makes each write extend the file: with a 60-byte line, k = 2
    // writes at 120.
    if (::pwrite(fd, line.data(), line.size(), static_cast<off_t>(k) * static_cast<off_t>(line.size())) < 0 ||
        ::fsync(fd) != 0)
      state.SkipWithError("raw append failed");
  }
  const double rawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ::close(fd);
  state.counters["results_per_s"] = ours;
  state.counters["raw_fsync_per_s"] = repeats / rawSeconds;
  // The share of a bare sync's speed that a whole confirmation keeps.
  state.counters["ours_over_raw"] = ours / (repeats / rawSeconds);
  state.SetItemsProcessed(n);
}
// Wall time, since a thread waiting in fsync uses hardly any processor time.
BENCHMARK(BM_ConfirmedResultsWithFsync)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_TwentyTablesAtOnce(benchmark::State& state) {
  Mitchell m;
  m.tables = 10;
  m.boardsPerTable = 2;
  m.sections = 2;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchSession s(m);
    StartReport report;
    auto svc = Service::start({s.tournament, 1, s.movement, {}}, systemClock(), report);
    // The service takes one thread at a time, so the server is given this mutex. Both are declared
    // before the server and therefore outlive it.
    std::mutex lock;
    Server server(*svc, lock);
    ServerOptions o;
    // Port 0 lets the kernel choose a free port, which server.port() then reports.
    o.listen = {"127.0.0.1", 0};
    o.perAddress = 32;  // every table comes from loopback here
    if (!server.start(o).empty()) {
      state.SkipWithError("cannot serve");
      return;
    }
    state.ResumeTiming();
    // One vector for each thread, sized beforehand, so the threads record without a lock.
    std::vector<std::vector<double>> latencies(20);
    std::vector<std::thread> tables;
    tables.reserve(20);
    for (int k = 0; k < 20; ++k)
      tables.emplace_back([&, k] {
        // k = 13 gives section 2, table 4.
        const int section = 1 + k / 10, table = 1 + k % 10;
        const std::string code = svc->codes().tables.at({section, table});
        for (int round = 1; round <= m.tables; ++round)
          for (int i = 0; i < m.boardsPerTable; ++i) {
            const std::string body =
                "kod=" + code + "&token=" + svc->codes().token + "&akce=potvrdit&kolo=" + std::to_string(round) +
                "&deska=" + std::to_string(m.firstBoard(table, round) + i) + "&druh=pas&predchozi=0";
            auto t0 = std::chrono::steady_clock::now();
            HttpAnswer a = httpPost(server.port(), "/s", body);
            latencies[static_cast<size_t>(k)].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // A refusal is marked -1, which no real latency can be, and looked for after the join.
            if (a.status != 200) latencies[static_cast<size_t>(k)].back() = -1;
          }
      });
    for (auto& t : tables) t.join();
    state.PauseTiming();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    if (std::count(all.begin(), all.end(), -1.0) > 0) {
      state.SkipWithError("a confirmation was refused");
      return;
    }
    std::sort(all.begin(), all.end());
    // 10 rounds of 2 boards at 20 tables make 400 latencies, so p50 is element 200 and p99 element
    // 396. Each iteration overwrites the counters, leaving the last one's figures.
    state.counters["p50_ms"] = all[all.size() / 2];
    state.counters["p99_ms"] = all[all.size() * 99 / 100];
    state.counters["confirmations"] = static_cast<double>(all.size());
    server.stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TwentyTablesAtOnce)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Returns the kernel's high-water mark of resident memory, or -1 without such a line. For "VmHWM:
// 5120 kB", substr(6) drops the label and stol stops at the unit, giving 5120.
long peakKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void BM_PeakMemoryLargestSession(benchmark::State& state) {
  Mitchell m;
  m.tables = 19;
  m.boardsPerTable = 2;
  m.sections = 20;
  for (auto _ : state) {
    ScratchSession s(m);
    // A separate process keeps the benchmark's own memory out of the figure.
    StolekProcess p(s.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "127.0.0.1:0"});
    const uint16_t port = p.started();
    if (port == 0) {
      state.SkipWithError(p.errors().c_str());
      return;
    }
    std::string text;
    // The program runs in another process, so its codes are read from the file it keeps them in.
    fileio::readWholeFile(s.codesFile(), text);
    const Codes codes = decodeCodes(text).value_or(Codes{});
    // The director's page, the ranking and a table's page are built before the peak is read, so it
    // covers serving them as well as loading.
    httpGet(port, "/s?kod=" + codes.director);
    httpGet(port, "/poradi?kod=" + codes.director);
    httpGet(port, "/s?kod=" + codes.tables.begin()->second);
    state.counters["peak_kib"] = static_cast<double>(peakKib(p.pid()));
    state.counters["tables"] = static_cast<double>(codes.tables.size());
  }
}
BENCHMARK(BM_PeakMemoryLargestSession)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
