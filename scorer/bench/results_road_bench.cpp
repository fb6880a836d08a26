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

struct RoadRun {
  double toQuestion = -1, toLists = -1, toReport = -1;
  std::string failure;
};

RoadRun runRoad(const std::string& dir, const std::string& program) {
  RoadRun r;
  std::error_code ec;
  fs::remove(dir + "/TISK.TXT", ec);
  fs::remove(dir + "/T.VY1", ec);
  console::bench::PtyProgram p(dir, {program, "T.LIS"});
  auto step = [&](const std::string& keys, const std::string& text) {
    if (p.send(keys) && p.waitFor(text)) return true;
    r.failure = "no \"" + text + "\" after " + keys + "; the output was:\n" + p.output();
    return false;
  };
  if (!p.started() || !p.waitFor("Cislo kola")) {
    r.failure = "no round question; the output was:\n" + p.output();
    return r;
  }
  if (!step("\r", "Nastaveni") || !step("t", "Export vysledku")) return r;
  auto t0 = Clock::now();
  if (!step("v", "Soubor pro tisk")) return r;
  r.toQuestion = msSince(t0);
  t0 = Clock::now();
  if (!step("\r", "Po linkach?")) return r;
  r.toLists = msSince(t0);
  // The arrow key is read by the print menu only when the report is
  // done; it moves the bar, and the menu item is drawn again.
  t0 = Clock::now();
  if (!step("n\x1b[B", "Husty opis")) return r;
  r.toReport = msSince(t0);
  p.send("|\x1b|\x1b|a");
  if (p.waitForExit() != 0) r.failure = "it did not end cleanly";
  if (!fs::exists(dir + "/T.VY1") || !fs::exists(dir + "/TISK.TXT") || fs::file_size(dir + "/TISK.TXT") < 500 * 40)
    r.failure = "no round results file or no ranking in TISK.TXT";
  return r;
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
  for (const std::string& program : programs) {
    std::vector<double> toQuestion, toLists, toReport;
    for (int i = 0; i < runs; ++i) {
      RoadRun r = runRoad(dir, program);
      if (!r.failure.empty()) {
        std::printf("%s: %s\n", program.c_str(), r.failure.c_str());
        return 1;
      }
      toQuestion.push_back(r.toQuestion);
      toLists.push_back(r.toLists);
      toReport.push_back(r.toReport);
    }
    std::printf("%s\n", program.c_str());
    console::bench::report("  key to the print-file question", toQuestion);
    console::bench::report("  Enter to \"Po linkach?\"", toLists);
    console::bench::report("  \"N\" to the finished report", toReport);
    const double ours =
        console::bench::median(toQuestion) + console::bench::median(toLists) + console::bench::median(toReport);
    std::printf("  the road, medians added: %.2f ms", ours);
    if (!salliere.empty()) std::printf("; salliere / rezudid: %.1f x", console::bench::median(salliere) / ours);
    std::printf("\n");
  }
  return 0;
}
