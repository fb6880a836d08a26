#pragma once
// A tournament folder for the publisher's tests: the demo tournament
// copied to a scratch folder, its round scored as rezudid scores it
// (results file with a fixed moment), a deal file named in its settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "scorer/corrections.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/table_journal.hpp"
// The scorer's own test helper, named from this folder: every includer finds it.
#include "../../../scorer/tests/core/table_results.hpp"
#include "scorer/tournament_file.hpp"
#include "vyvesit/gather.hpp"

namespace vyvesit::testing {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline fs::path sourcePath(const std::string& relative) { return fs::path(SUITE_SOURCE_DIR) / relative; }
inline fs::path goldenPath(const std::string& name) { return sourcePath("vyvesit/tests/golden/" + name); }

// Exact bytes; UPDATE_GOLDEN=1 in the environment rewrites the file (review the diff).
inline void expectGolden(const std::string& name, const std::string& actual) {
  const fs::path path = goldenPath(name);
  if (std::getenv("UPDATE_GOLDEN")) {
    writeBytes(path, actual);
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << "missing golden file " << path;
  EXPECT_EQ(actual, readBytes(path)) << "differs from " << path;
}

// What publishing the demo round tells on standard error after its
// warnings: the scores of the generated demo that no contract gives at
// the board's vulnerability.
inline const std::string kDemoScoreFlags =
    "vyvesit: board 1, section B, line 2: NS 620: no contract gives this score\n"
    "vyvesit: board 2, section A, line 6: NS -620: no contract gives this score\n"
    "vyvesit: board 4, section A, line 5: NS 50: no contract gives this score\n"
    "vyvesit: board 4, section B, line 4: NS 50: no contract gives this score\n"
    "vyvesit: board 4, section B, line 7: NS 50: no contract gives this score\n"
    "vyvesit: board 9, section A, line 6: NS 620: no contract gives this score\n"
    "vyvesit: board 9, section B, line 3: NS 620: no contract gives this score\n"
    "vyvesit: board 9, section B, line 4: NS 620: no contract gives this score\n"
    "vyvesit: board 10, section A, line 1: NS 50: no contract gives this score\n"
    "vyvesit: board 10, section A, line 2: NS 50: no contract gives this score\n"
    "vyvesit: board 10, section A, line 4: NS -450: no contract gives this score\n"
    "vyvesit: board 10, section A, line 6: NS -450: no contract gives this score\n"
    "vyvesit: board 10, section B, line 6: NS 50: no contract gives this score\n"
    "vyvesit: board 10, section B, line 7: NS 50: no contract gives this score\n";

class ScratchRound : public ::testing::Test {
 protected:
  static constexpr const char* kTournament = "DEMO.LIS";
  static constexpr const char* kDeals = "DEMO.ROZ";

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vyvesit_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* f : {"DEMO.LIS", "JMENA.TXT"})
      fs::copy_file(sourcePath(std::string("examples/demo/") + f), dir_ / f);
    fs::copy_file(goldenPath("demo.roz"), dir_ / kDeals);
    nameDealFile(kDeals);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The setting "Soubor rozdani" of the tournament.
  void nameDealFile(const std::string& name) {
    changeSettings([&](scorer::SettingsBlock& s) { s.setDealFile(name); });
  }
  // Changes the tournament's settings block.
  void changeSettings(const std::function<void(scorer::SettingsBlock&)>& change) {
    scorer::Header h;
    scorer::TravellerStore store;
    ASSERT_TRUE(scorer::loadRound(path(kTournament), h, 1, store).ok());
    scorer::SettingsBlock s = h.settings();
    change(s);
    h.setSettings(s);
    ASSERT_TRUE(scorer::saveHeader(path(kTournament), h).ok());
  }

  // What rezudid's "Tisk", "Vysledky" writes: the round results file,
  // with the corrections file's corrections when there is one.
  void scoreRound(int round = 1) {
    scorer::Header h;
    scorer::TravellerStore store;
    ASSERT_TRUE(scorer::loadRound(path(kTournament), h, round, store).ok());
    scorer::Corrections corrections;
    if (fs::exists(dir_ / "DEMO.kor")) corrections = scorer::parseCorrections(readBytes(dir_ / "DEMO.kor")).lists;
    scorer::ScoreOutcome o = scorer::scoreRound(store, h.kind(), round, corrections);
    ASSERT_FALSE(o.fault);
    scorer::RoundHeading heading{h.name(), h.sections(), h.rounds(), round};
    const std::string text = scorer::formatRoundResults(heading, o.totals, scorer::Moment{23, 12, 2026, 21, 30});
    ASSERT_TRUE(scorer::writeRoundResults(scorer::roundResultsFileName(path(kTournament), round), text).ok());
  }

  // A new tournament file in place of the demo: one section.
  void makeTournament(scorer::TournamentKind kind, int rounds) {
    scorer::Header h;
    h.setName("Klub");
    h.setKind(static_cast<uint8_t>(kind));
    h.setRounds(rounds);
    h.setSections(1);
    h.setBoardsPerRound(scorer::kBoardsPerRound);
    scorer::SettingsBlock block;
    block.applyDefaults();
    h.setSettings(block);
    h.applySignature();
    std::filesystem::remove(path(kTournament));  // never created over an existing file
    ASSERT_TRUE(scorer::createTournamentFile(path(kTournament), h).ok());
  }

  // Plain scores on a board of section A, one line per table: the seats
  // N, S, E, W (S and W 0 in pairs) and the NS score in tens.
  struct Table {
    int n, s, e, w;
    int16_t score;
  };
  void playBoard(int round, int board, const std::vector<Table>& tables) {
    scorer::TravellerStore store(1);
    for (size_t t = 0; t < tables.size(); ++t) {
      scorer::ResultLine& l = store.at(board, 1).lines[t];
      l.ns = static_cast<int16_t>(tables[t].n);
      l.south = static_cast<int16_t>(tables[t].s);
      l.ew = static_cast<int16_t>(tables[t].e);
      l.west = static_cast<int16_t>(tables[t].w);
      l.scoreNS = tables[t].score;
      l.scoreEW = static_cast<int16_t>(-tables[t].score);
      l.kindNS = l.kindEW = scorer::ResultKind::Played;
    }
    ASSERT_TRUE(scorer::flushTraveller(path(kTournament), round, board, 1, store).ok());
  }

  // Changes one stored score of the round, as the entry screen would.
  void changeScore(int board, int section, int line, int16_t scoreNS) {
    scorer::Header h;
    scorer::TravellerStore store;
    ASSERT_TRUE(scorer::loadRound(path(kTournament), h, 1, store).ok());
    scorer::ResultLine& l = store.at(board, section).lines[static_cast<size_t>(line - 1)];
    l.scoreNS = scoreNS;
    l.scoreEW = static_cast<int16_t>(-scoreNS);
    store.at(board, section).saved = false;
    ASSERT_TRUE(scorer::flushTraveller(path(kTournament), 1, board, section, store).ok());
  }

  // One section, boards 1 and 2 at three tables (board 2 North-South
  // vulnerable), scored, and the tables' results in the session's table
  // journal DEMO.T1: played contracts, a board passed out, a score typed
  // directly at the table, a table's correction, and a line where the
  // director kept the typed score (-50, the table said -100).
  void roundWithTableResults() {
    makeTournament(scorer::TournamentKind::Pairs, 1);
    playBoard(1, 1, {{1, 0, 4, 0, 42}, {2, 0, 5, 0, 45}, {3, 0, 6, 0, -5}});
    playBoard(1, 2, {{1, 0, 5, 0, 62}, {2, 0, 6, 0, 0}, {3, 0, 4, 0, -10}});
    scoreRound();
    using scorer::testing::tableResult;
    appendTableResults({tableResult(1, 1, 1, 4, -50, "4S", 'N', 9), tableResult(1, 2, 2, 5, 450, "4S", 'N', 11),
                        tableResult(1, 3, 3, 6, -100, "4S", 'N', 8), tableResult(2, 1, 1, 5, 620, "4H", 'S', 10),
                        tableResult(2, 2, 2, 6, 0, "PASS"), tableResult(2, 3, 3, 4, -100),
                        tableResult(1, 1, 1, 4, 420, "4S", 'N', 10)});
  }
  // Appends to DEMO.T1 (made when missing) with the journal's own writer.
  void appendTableResults(std::vector<scorer::TableResult> results) {
    scorer::TableJournalWriter w;
    scorer::TableJournalRead back;
    ASSERT_TRUE(w.open(path("DEMO.T1"), {kTournament, 1, 0}, back).ok());
    for (scorer::TableResult& r : results) ASSERT_TRUE(w.append(r).ok());
  }

  // The round gathered as the program gathers it, in the tournament's folder.
  GatherOutcome gather(int lists = 0) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    GatherRequest request;
    request.tournamentFile = kTournament;
    request.date = Date{2026, 12, 23};
    request.lists = lists;
    request.threads = 2;  // a shared machine
    GatherOutcome out = gatherRound(request);
    fs::current_path(before);
    return out;
  }

  fs::path dir_;
};

}  // namespace vyvesit::testing
