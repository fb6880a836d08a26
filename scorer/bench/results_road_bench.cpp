// The whole "Vysledky" road of the real rezudid in an 80x25
// pseudo-terminal, on the largest valid round (20 sections, 250 results
// a board, 40 boards, 500 pairs), with the printouts going to a file:
//  - from the "Vysledky" key to the print-file question: the checks of
//    every board, the scoring and the round results file;
//  - from the Enter on the print file to the "Po linkach?" question;
//  - from "N" to the finished report: reading the round results back,
//    ranking, the names, the report written into the print file.
// The same event is scored by salliere (verify, score, matchpoint,
// total, results into a text file: its whole process, Java start
// included), and the ratio is printed.  Several rezudid binaries may be
// given (an older build beside the new one): each is run in turn on the
// same folder.
//
// Each step is also given without the time its fsyncs took (timed by a
// library preloaded into rezudid: syscall_clock) with its fsyncs and
// writes to the terminal counted, and the entry screen's Enter of a
// score (the journal and the record synced) is timed on its own.
//
// Usage: results_road_bench [RUNS [REZUDID...]]   (default: 10 runs of build/bin/rezudid)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_scratch.hpp"
#include "largest_round.hpp"
#include "pty_program.hpp"
#include "syscall_clock.hpp"
#include "scorer/names_file.hpp"
#include "scorer/tournament_file.hpp"
#include "text/whole_number.hpp"

using namespace scorer;
namespace fs = std::filesystem;
using console::bench::Clock;
using console::bench::msSince;

namespace {

std::string salliereJar() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/salliere", ec))
    if (e.path().extension() == ".jar") return e.path().string();
  return {};
}

bool haveSalliere() { return !salliereJar().empty() && std::system("command -v java >/dev/null 2>&1") == 0; }

// salliere on fresh copies of the event's files: its whole process in ms, -1 when it failed.
double runSalliere(const std::string& eventDir, const std::string& runDir) {
  fs::create_directories(runDir);
  for (const char* f : {"boards.csv", "names.csv"})
    fs::copy_file(eventDir + "/" + f, runDir + "/" + f, fs::copy_options::overwrite_existing);
  const std::string cmd = "java -jar " + salliereJar() +
                          " verify score matchpoint total results --output=txt:" + runDir + "/results.txt -- " +
                          runDir + "/boards.csv " + runDir + "/names.csv >" + runDir + "/salliere.log 2>&1";
  auto t0 = Clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return msSince(t0);
}

// The tournament of one round holding the event, printouts into TISK.TXT, a names file.
void writeTournament(const std::string& dir, const TravellerStore& round) {
  Header h;
  h.setName("Bench");
  h.setRounds(1);
  h.setSections(kMaxSections);
  h.setBoardsPerRound(kBoardsPerRound);
  SettingsBlock settings;
  settings.applyDefaults();
  settings.setOutput(Output::File);
  settings.setPrintFile("TISK.TXT");
  h.setSettings(settings);
  h.applySignature();
  const std::string lis = dir + "/T.LIS";
  if (!createTournamentFile(lis, h).ok()) std::abort();
  TravellerStore store(kMaxSections);
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= kMaxSections; ++s) {
      store.at(b, s) = round.at(b, s);
      store.at(b, s).saved = false;
    }
  if (!flushRound(lis, 1, store).ok()) std::abort();
  if (!writeSettingsFile(dir + "/REZUDID.CFG", settings).ok()) std::abort();
  std::string names;
  for (int n = 1; n <= kMaxScoredCompetitor; ++n) names += std::to_string(n) + " Hrac " + std::to_string(n) + "\r\n";
  if (!fileio::writeWholeFile(dir + "/" + kNamesFile, names).ok()) std::abort();
}

// One timed step: its time, the part of it spent in fsync, the syncs and
// the writes to the terminal it made.
struct Step {
  double ms = -1, syncMs = 0;
  uint64_t syncs = 0, terminalWrites = 0;
};

struct RoadRun {
  Step toQuestion, toLists, toReport;
  std::string failure;
};

// The program's environment: the preloaded clock of its syncs and terminal writes.
std::vector<std::string> clockedEnvironment(const console::bench::SyscallClock& clock, const std::string& library) {
  if (!clock.ok() || library.empty()) return {};
  return {"LD_PRELOAD=" + library, std::string(console::bench::kSyscallClockVariable) + "=" + clock.path()};
}

// Sends keys and times them until wait() sees the answer; the terminal
// writes are counted once the program sleeps for its next key.
template <typename Wait>
bool timedStep(console::bench::PtyProgram& p, const console::bench::SyscallClock& clock, const std::string& keys,
               Wait wait, Step& step) {
  const double sync0 = clock.syncMs();
  const uint64_t syncs0 = clock.syncCalls(), writes0 = clock.terminalWrites();
  const auto t0 = Clock::now();
  if (!p.send(keys) || !wait()) return false;
  step.ms = msSince(t0);
  step.syncMs = clock.syncMs() - sync0;
  step.syncs = clock.syncCalls() - syncs0;
  p.settle();
  step.terminalWrites = clock.terminalWrites() - writes0;
  return true;
}

RoadRun runRoad(const std::string& dir, const std::string& program, const console::bench::SyscallClock& clock,
                const std::string& library) {
  RoadRun r;
  std::error_code ec;
  fs::remove(dir + "/TISK.TXT", ec);
  fs::remove(dir + "/T.VY1", ec);
  console::bench::PtyProgram p(dir, {program, "T.LIS"}, clockedEnvironment(clock, library));
  auto step = [&](const std::string& keys, const std::string& text) {
    if (p.send(keys) && p.waitFor(text)) return true;
    r.failure = "no \"" + text + "\" after " + keys + "; the output was:\n" + p.output();
    return false;
  };
  auto timed = [&](const std::string& keys, const std::string& text, Step& s) {
    if (timedStep(
            p, clock, keys, [&] { return p.waitFor(text); }, s))
      return true;
    r.failure = "no \"" + text + "\" after " + keys + "; the output was:\n" + p.output();
    return false;
  };
  if (!p.started() || !p.waitFor("Cislo kola")) {
    r.failure = "no round question; the output was:\n" + p.output();
    return r;
  }
  if (!step("\r", "Nastaveni") || !step("t", "Export vysledku")) return r;
  if (!timed("v", "Soubor pro tisk", r.toQuestion)) return r;
  if (!timed("\r", "Po linkach?", r.toLists)) return r;
  // The arrow key is read by the print menu only when the report is
  // done; it moves the bar, and the menu item is drawn again.
  if (!timed("n\x1b[B", "Husty opis", r.toReport)) return r;
  p.send("|\x1b|\x1b|a");
  if (p.waitForExit() != 0) r.failure = "it did not end cleanly";
  if (!fs::exists(dir + "/T.VY1") || !fs::exists(dir + "/TISK.TXT") || fs::file_size(dir + "/TISK.TXT") < 500 * 40)
    r.failure = "no round results file or no ranking in TISK.TXT";
  return r;
}

// The entry screen's Enter on a typed score, on five empty lines one after
// another of a copy of the tournament: each stores the score under the rollback
// journal (journal and record synced) before the next field shows.  The
// time runs from the Enter to the first output of the screen update that
// follows (one write: the whole update; a program that writes a screen
// in pieces is let finish before the next key).
std::vector<Step> runEntryKeys(const std::string& dir, const std::string& program,
                               const console::bench::SyscallClock& clock, const std::string& library,
                               std::string& failure) {
  const std::string copy = dir + "/entry";
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::create_directories(copy);
  for (const char* f : {"T.LIS", "REZUDID.CFG", kNamesFile})
    fs::copy_file(dir + "/" + f, copy + "/" + f, fs::copy_options::overwrite_existing);
  std::vector<Step> steps;
  console::bench::PtyProgram p(copy, {program, "T.LIS"}, clockedEnvironment(clock, library));
  if (!p.started() || !p.waitFor("Cislo kola") || !p.send("\r") || !p.waitFor("Nastaveni") || !p.send("z") ||
      !p.waitFor("Sekce A")) {
    failure = "no entry screen; the output was:\n" + p.output();
    return steps;
  }
  for (int line = 0; line < 5; ++line) {
    // The digits of a score (6NT made, 990), each shown before the next.
    for (const char* digit : {"9", "9"})
      if (!p.send(digit) || !p.waitForOutput()) {
        failure = "a typed digit was not shown";
        return steps;
      }
    p.settle();
    Step s;
    if (!timedStep(
            p, clock, "\r", [&] { return p.waitForOutput(); }, s)) {
      failure = "nothing shown after the Enter of a score";
      return steps;
    }
    steps.push_back(s);
  }
  p.send("|\x1b|\x1b|a");
  if (p.waitForExit() != 0) failure = "it did not end cleanly";
  return steps;
}

// The medians of a step over the runs: its time, the time without its
// syncs, and its syncs and terminal writes.
void reportStep(const char* what, const std::vector<Step>& steps, double* median = nullptr,
                double* medianWithoutSync = nullptr) {
  std::vector<double> ms, withoutSync, syncs, writes;
  for (const Step& s : steps) {
    ms.push_back(s.ms);
    withoutSync.push_back(s.ms - s.syncMs);
    syncs.push_back(static_cast<double>(s.syncs));
    writes.push_back(static_cast<double>(s.terminalWrites));
  }
  console::bench::report(what, ms);
  std::printf("  %-30s median %7.2f ms without its fsyncs (%.0f fsyncs, %.0f terminal writes)\n", "",
              console::bench::median(withoutSync), console::bench::median(syncs), console::bench::median(writes));
  if (median != nullptr) *median = console::bench::median(ms);
  if (medianWithoutSync != nullptr) *medianWithoutSync = console::bench::median(withoutSync);
}

// This benchmark's own folder, where the preloaded clock library lies beside it.
std::string clockLibrary() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path library = self.parent_path() / "libsyscall_clock.so";
  return fs::exists(library, ec) ? library.string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? static_cast<int>(std::max(1LL, text::wholeNumber(argv[1]).value_or(1))) : 10;
  std::vector<std::string> programs;
  for (int i = 2; i < argc; ++i) programs.push_back(fs::absolute(argv[i]).string());  // it runs in the scratch folder
  if (programs.empty()) programs.push_back(std::string(SUITE_BIN_DIR) + "/rezudid");

  const std::string dir = scorer::bench::scratchFolder("results_road_bench");
  const std::string eventDir = dir + "/event";
  fs::create_directories(eventDir);
  const crosscheck::EventShape shape = scorer::bench::largestShape();
  std::vector<double> salliere;
  TravellerStore round;
  if (haveSalliere()) {
    // salliere works out the scores of the contracts; its first run gives our travellers.
    crosscheck::writeEvent(shape, 7, eventDir);
    for (int i = 0; i < 3; ++i) {
      const double ms = runSalliere(eventDir, dir + "/salliere");
      if (ms < 0) {
        std::printf("salliere failed; see %s/salliere/salliere.log\n", dir.c_str());
        return 1;
      }
      salliere.push_back(ms);
    }
    round = crosscheck::storeOf(shape, crosscheck::readScoredBoards(dir + "/salliere/boards.csv"));
  } else {
    round = scorer::bench::largestRound();
  }
  writeTournament(dir, round);

  std::printf("the \"Vysledky\" road on 20 sections x 40 boards, 250 results a board (10 000), 500 pairs\n");
  if (!salliere.empty())
    console::bench::report("salliere, whole process", salliere);
  else
    std::printf("salliere or a Java runtime is not installed: no side-by-side figure\n");
  const console::bench::SyscallClock clock(dir + "/syscall-clock");
  const std::string library = clockLibrary();
  if (!clock.ok() || library.empty())
    std::printf("the syscall clock library is missing: no figures without the fsyncs\n");
  // The programs take turns run by run, so that a machine that slows down
  // or speeds up meanwhile weighs on each of them alike.
  struct Figures {
    std::vector<Step> toQuestion, toLists, toReport, entry;
  };
  std::vector<Figures> figures(programs.size());
  for (int i = 0; i < runs; ++i)
    for (size_t p = 0; p < programs.size(); ++p) {
      RoadRun r = runRoad(dir, programs[p], clock, library);
      std::string failure = r.failure;
      const std::vector<Step> steps = failure.empty() ? runEntryKeys(dir, programs[p], clock, library, failure)
                                                      : std::vector<Step>{};
      if (!failure.empty()) {
        std::printf("%s: %s\n", programs[p].c_str(), failure.c_str());
        return 1;
      }
      figures[p].toQuestion.push_back(r.toQuestion);
      figures[p].toLists.push_back(r.toLists);
      figures[p].toReport.push_back(r.toReport);
      figures[p].entry.insert(figures[p].entry.end(), steps.begin(), steps.end());
    }
  for (size_t p = 0; p < programs.size(); ++p) {
    const Figures& f = figures[p];
    std::printf("%s\n", programs[p].c_str());
    double question = 0, questionWithoutSync = 0, lists = 0, report = 0;
    reportStep("  key to the print-file question", f.toQuestion, &question, &questionWithoutSync);
    reportStep("  Enter to \"Po linkach?\"", f.toLists, &lists);
    reportStep("  \"N\" to the finished report", f.toReport, &report);
    reportStep("  entry: Enter of a score", f.entry);
    std::printf("  \"Vysledky\" to the question: %.2f ms (target 1.5 ms), %.2f ms without fsyncs (target 0.6 ms)\n",
                question, questionWithoutSync);
    const double ours = question + lists + report;
    std::printf("  the road, medians added: %.2f ms", ours);
    if (!salliere.empty()) std::printf("; salliere / rezudid: %.1f x", console::bench::median(salliere) / ours);
    std::printf("\n");
  }
  return 0;
}
