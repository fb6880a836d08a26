// Scoring and printing from the print menu, end to end on the headless
// backend: the round results file, the ranking in the print file, and
// a faulty traveller taking the director back to its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/clock.hpp"
#include "scorer/ranking.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer_harness.hpp"
#include "tests/core/golden.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void copyDemo() {
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ"})
    fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/examples/demo/" + f, f);
}

void writeRound(RoundBuilder& b, int round);

// Writes a tournament file T.LIS holding the builder's travellers in the
// given round, printouts going to TISK.TXT.
void writeTournament(RoundBuilder& b, uint8_t kind = 0, int rounds = 1, int round = 1) {
  SettingsBlock settings;
  settings.applyDefaults();
  settings.setOutput(Output::File);
  settings.setPrintFile("TISK.TXT");
  Header h;
  h.setName("Test");
  h.setSections(b.store.sections());
  h.setRounds(rounds);
  h.setBoardsPerRound(kBoardsPerRound);
  h.setKind(kind);
  h.applySignature();
  h.setSettings(settings);
  ASSERT_TRUE(createTournamentFile("T.LIS", h).ok());
  ASSERT_TRUE(writeSettingsFile("REZUDID.CFG", settings).ok());
  writeRound(b, round);
}

// Puts the builder's travellers into round r of T.LIS.
void writeRound(RoundBuilder& b, int round) {
  for (int board = 1; board <= kBoardsPerRound; ++board)
    for (int s = 1; s <= b.store.sections(); ++s) {
      b.store.at(board, s).saved = false;
      ASSERT_TRUE(flushTraveller("T.LIS", round, board, s, b.store).ok());
    }
}

// Open round r, "Tisk", "Vysledky", the print file's name, no split; then leave.
std::string rankingKeys(int round = 1) { return std::to_string(round) + "<Enter>TV<Enter>N<Esc><Esc>A"; }

}  // namespace

TEST(PrintMenu, ResultsWriteTheRoundResultsFileOfTheDemo) {
  ScratchFolder tmp;
  copyDemo();
  ScorerRun r = runScorer(rankingKeys(), {"DEMO.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  ASSERT_TRUE(fs::exists("DEMO.VY1"));
  expectGolden("demo.vy1", readText("DEMO.VY1"));
}

TEST(PrintMenu, DemoRankingReachesThePrintFile) {
  ScratchFolder tmp;
  copyDemo();
  ScorerRun r = runScorer(rankingKeys(), {"DEMO.LIS"}, &kClock);
  ASSERT_TRUE(fs::exists("TISK.TXT"));
  expectGolden("demo_ranking.txt", readText("TISK.TXT"));
}

TEST(PrintMenu, DuplicatePairStopsScoringAndWritesNothing) {
  ScratchFolder tmp;
  RoundBuilder b(2);
  b.play(3, 1, 1, 11, 42);
  b.play(3, 2, 21, 31, 42);
  b.play(3, 2, 22, 11, 40);  // pair 11 again, in section B
  writeTournament(b);
  ScorerRun r = runScorer(rankingKeys() + "<Esc><Esc><Esc>", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Chyba - na krabici   3 je hrac cislo  11 dvakrat :")) << r.last;
  EXPECT_TRUE(r.sawText("sekce   1 radek   1 a sekce   2 radek   2  Stisknete ESC."));
  EXPECT_FALSE(fs::exists("T.VY1"));
  // The director is taken to the board and section where the pair sat first.
  EXPECT_TRUE(r.sawText("Rozdani  3  Sekce A")) << r.last;
}

TEST(PrintMenu, MissingResultAndCompetitorAboveFiveHundredAreFaults) {
  struct Case {
    void (*build)(RoundBuilder&);
    const char* message;
  } cases[] = {
      {[](RoundBuilder& b) {
         b.play(2, 1, 1, 11, 42);
         b.add(2, 1, 2, 12, 0, 0);
       },
       "Chybi vysledek.  Stiskente ESC"},
      {[](RoundBuilder& b) {
         b.play(7, 1, 1, 11, 42);
         b.play(7, 1, 612, 12, 42);
       },
       "je soutezici cislo 612"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    RoundBuilder b(1);
    c.build(b);
    writeTournament(b);
    ScorerRun r = runScorer(rankingKeys() + "<Esc><Esc><Esc>", {"T.LIS"}, &kClock);
    EXPECT_TRUE(r.sawText(c.message)) << c.message << "\n" << r.last;
    EXPECT_FALSE(fs::exists("T.VY1")) << c.message;
  }
}

TEST(PrintMenu, DamagedRecordIsToldWhenTheRoundIsLoadedAndRefusedWhenScored) {
  ScratchFolder tmp;
  RoundBuilder b(2);
  b.play(9, 2, 1, 11, 42);
  b.add(9, 2, 2, 12, 9, 9, 42, -42);  // kinds no entry makes
  b.add(11, 1, 3, 13, 7, 4, 42, -42);
  writeTournament(b);
  // The load's notice, closed; then "Tisk", "Vysledky" as usual.
  ScorerRun r = runScorer("1<Enter><Esc>TV<Enter>N<Esc><Esc>A<Esc><Esc><Esc>", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Zapisovy listek krabice   9 sekce B je poskozen: radek   2,")) << r.last;
  EXPECT_TRUE(r.sawText("druh vysledku NS 9. Poskozenych listku je 2.")) << r.last;
  EXPECT_TRUE(r.sawText("Chyba v zapisovych listcich: krabice   9 sekce B radek   2")) << r.last;
  EXPECT_FALSE(fs::exists("T.VY1"));
}

TEST(PrintMenu, RoundTenIsWrittenAndFoundUnderOneName) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 11);
  writeTournament(b, 0, 10, 10);
  ScorerRun r = runScorer(rankingKeys(10), {"T.LIS"}, &kClock);
  ASSERT_TRUE(fs::exists("T.VY10"));
  EXPECT_NE(readText("T.VY10").find("\r\n 10.   kolo  \r\n"), std::string::npos);
  EXPECT_FALSE(r.sawText("nejsou"));
  EXPECT_NE(readText("TISK.TXT").find("Session No 10"), std::string::npos);
}

TEST(PrintMenu, AveragePlusCorrectionsReachTheCorrectionsFileAndLeaveIt) {
  ScratchFolder tmp;
  // Pair 1 tops board 1 and has 60% on board 2: it earns an average plus.
  RoundBuilder b(1);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 11);
  b.add(2, 1, 1, 12, 2, 4);
  b.play(2, 1, 2, 11, 11);
  writeTournament(b);
  runScorer(rankingKeys(), {"T.LIS"}, &kClock);
  EXPECT_NE(readText("T.kor").find("# Average plus(es) ... result > 60%"), std::string::npos) << readText("T.kor");

  // After the 60% becomes a played score the correction is no longer earned:
  // scoring again must take it out of the file too.
  b.store.at(2, 1).lines[0].kindNS = b.store.at(2, 1).lines[0].kindEW = ResultKind::Played;
  b.store.at(2, 1).lines[0].scoreNS = 42;
  b.store.at(2, 1).lines[0].scoreEW = -42;
  b.store.at(2, 1).saved = false;
  ASSERT_TRUE(flushTraveller("T.LIS", 1, 2, 1, b.store).ok());
  runScorer(rankingKeys(), {"T.LIS"}, &kClock);
  EXPECT_EQ(readText("T.kor").find("# Average plus"), std::string::npos) << readText("T.kor");
}

TEST(PrintMenu, TypedRoundToTheRankingInThePrintFile) {
  ScratchFolder tmp;
  // Board 1 of section A seated by the movement, nothing typed yet.
  RoundBuilder b(1);
  for (int t = 1; t <= 3; ++t) b.add(1, 1, t, 10 + t, 0, 0);
  writeTournament(b);
  const std::string typed = "1<Enter>Z42<Enter>11<Enter>-5<Enter><Esc>";  // 420, 110, -50 for NS
  ScorerRun r = runScorer(typed + "TV<Enter>N<Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  const std::string printed = readText("TISK.TXT");
  const std::string blank(40, ' ');
  EXPECT_NE(printed.find("  1.   13  " + blank +
                         "   100.00 %\r\n"
                         "        1  " +
                         blank +
                         "   100.00 %\r\n"
                         "  3.   12  " +
                         blank +
                         "    50.00 %\r\n"
                         "        2  " +
                         blank +
                         "    50.00 %\r\n"
                         "  5.   11  " +
                         blank +
                         "     0.00 %\r\n"
                         "        3  " +
                         blank + "     0.00 %\r\n"),
            std::string::npos)
      << printed;
}

// "Po linkach?" answered A on a round whose pairs changed direction
// halfway: NS and EW lists would hold nobody, so the one list is printed
// with the note; the same pairs kept in their directions get two lists.
TEST(PrintMenu, SplitRankingOfPairsThatChangedDirectionIsOneListWithTheNote) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  for (int board = 1; board <= 4; ++board) {
    const bool turned = board > 2;
    b.play(board, 1, turned ? 2 : 1, turned ? 1 : 2, static_cast<int16_t>(10 * board));
    b.play(board, 1, turned ? 4 : 3, turned ? 3 : 4, static_cast<int16_t>(-5 * board));
  }
  writeTournament(b);
  const std::string split = "1<Enter>TV<Enter>A<Esc><Esc>A";
  EXPECT_EQ(runScorer(split, {"T.LIS"}, &kClock).code, 0);
  const std::string printed = readText("TISK.TXT");
  EXPECT_NE(printed.find("     ====\r\n"
                         "One list: 4 of 4 pairs played under 5/6 of their boards in one direction\r\n"
                         "\r\n"
                         "Rank   No          Pair"),
            std::string::npos)
      << printed;
  for (const char* pair : {"    1  ", "    2  ", "    3  ", "    4  "})
    EXPECT_NE(printed.find(pair), std::string::npos) << pair << "\n" << printed;
  EXPECT_EQ(printed.find("***"), std::string::npos) << printed;

  fs::remove("TISK.TXT");
  RoundBuilder kept(1);
  for (int board = 1; board <= 4; ++board) {
    kept.play(board, 1, 1, 2, static_cast<int16_t>(10 * board));
    kept.play(board, 1, 3, 4, static_cast<int16_t>(-5 * board));
  }
  writeRound(kept, 1);
  EXPECT_EQ(runScorer(split, {"T.LIS"}, &kClock).code, 0);
  const std::string lists = readText("TISK.TXT");
  EXPECT_NE(lists.find(" *** North *** "), std::string::npos) << lists;
  EXPECT_NE(lists.find(" *** East *** "), std::string::npos) << lists;
  EXPECT_EQ(lists.find("One list"), std::string::npos) << lists;
}

namespace {

// The traveller export of 40 boards that pass their checks.
std::string fortyEmptyLines() {
  std::string s;
  for (int i = 0; i < kBoardsPerRound; ++i) s += "\r\n";
  return s;
}

}  // namespace

TEST(PrintMenu, EveryPrintoutOfTheDemoInThePrintFile) {
  struct Case {
    const char* name;
    std::string keys;  // after the print menu is open; the print file's name is taken as offered
    std::vector<std::string> present, absent;
  } cases[] = {
      {"NamesList", "J<Enter>", {" 13 Vanek - Urban\r\n"}, {}},
      {"FrequenciesOfTwoBoards",
       "F<Enter>N1<Enter>2<Enter>",
       {"\r\nDemo - Mitchell 2 sekce\r\nBoard No  1                   100% =  26\r\n", "Board No  2"},
       {"Board No  3", "DEAL"}},
      {"FrequenciesBackwardsPrintNothing", "F<Enter>N12<Enter>5<Enter>", {}, {"Board No"}},
      {"TravellersFromZeroToNinetyNine",
       "Z<Enter>N0<Enter>99<Enter>",
       {"Board No  1", "Board No 14", "Board No 40", "  N/S     E/W          NS        EW"},
       {}},
      {"DenseInBandsOfThree",
       "H1<Enter>7<Enter>6<Enter>3<Enter><Enter>",
       {"+-Board No  1 -+ Points+  +-Board No  2 -+ Points+  +-Board No  3 -+ Points+  \r\n",
        "+-Board No  4 -+ Points+  +-Board No  5 -+ Points+  +-Board No  6 -+ Points+  \r\n",
        "+-Board No  7 -+ Points+  \r\n"},
       {"Board No  8"}},
      {"TravellerExport", "<Up><Up><Up><Enter><Enter>", {fortyEmptyLines()}, {"Board", "\r\n" + fortyEmptyLines()}},
      {"ExportThenResultsPreselected",
       "<Up><Up><Enter><Enter><Enter><Enter>N",
       {"ContID\tContDesc\tResult\r\n13\tVanek - Urban\t6703\r\n", "  1.   13  Vanek - Urban"},
       {}},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    copyDemo();
    ScorerRun r = runScorer("1<Enter>T" + c.keys + "<Esc><Esc>A", {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << c.name;
    const std::string printed = readText("TISK.TXT");
    for (const std::string& s : c.present) EXPECT_NE(printed.find(s), std::string::npos) << c.name << "\n" << printed;
    for (const std::string& s : c.absent) EXPECT_EQ(printed.find(s), std::string::npos) << c.name << "\n" << printed;
  }
}

namespace {

// A tournament of the given rounds with one board played in round 1 and
// the same pairs, other ways round, in round `later`.
void writeTwoPlayedRounds(int rounds, int later) {
  RoundBuilder first(1), second(1);
  first.play(1, 1, 1, 11, 42);
  first.play(1, 1, 2, 12, 11);
  second.play(1, 1, 1, 12, 11);
  second.play(1, 1, 2, 11, 42);
  writeTournament(first, 0, rounds, 1);
  writeRound(second, later);
}

}  // namespace

TEST(PrintMenu, TwoRoundsScoredGiveTheCombinedRanking) {
  ScratchFolder tmp;
  writeTwoPlayedRounds(2, 2);
  // Round 1 scored alone; then round 2, where both files now exist.
  ScorerRun r = runScorer("1<Enter>TV<Enter>N<Esc>K2<Enter>TV<Enter>A<Esc><Esc>A", {"T.LIS"}, &kClock);
  ASSERT_TRUE(fs::exists("T.VY1"));
  ASSERT_TRUE(fs::exists("T.VY2"));
  EXPECT_TRUE(r.sawText("Vysledky vsech 2 kol dohromady ?"));
  const std::string printed = readText("TISK.TXT");
  const std::string blank(40, ' ');
  EXPECT_NE(printed.find("Rank   No          Pair                             Sess. 1 Sess. 2    Result\r\n"),
            std::string::npos)
      << printed;
  // First appended first among equal totals; the pair with only bottoms keeps its place.
  EXPECT_NE(printed.find("  1.   12  " + blank +
                         "  100.00  100.00    100.00\r\n"
                         "  2.    1  " +
                         blank +
                         "  100.00    0.00     50.00\r\n"
                         "        2  " +
                         blank +
                         "    0.00  100.00     50.00\r\n"
                         "  4.   11  " +
                         blank + "    0.00    0.00      0.00\r\n"),
            std::string::npos)
      << printed;
}

TEST(PrintMenu, PrintKeyOfTheEntryScreenPrintsTheCheckedTraveller) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 11);
  b.add(2, 1, 1, 11, 0, 0);  // board 2 seated but not typed
  writeTournament(b);
  ScorerRun r = runScorer("1<Enter>Z<F3><Enter><PgDn><F3><Enter><Esc><Esc><Esc>A", {"T.LIS"}, &kClock);
  const std::string printed = readText("TISK.TXT");
  EXPECT_NE(printed.find("Board No  1                                                 100% =   2\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("    1      11         420                   2         0   100.00 %     0.00 %\r\n"),
            std::string::npos)
      << printed;
  EXPECT_TRUE(r.sawText("Chybi vysledek.  Stiskente ESC"));  // board 2 is refused
  EXPECT_EQ(printed.find("Board No  2"), std::string::npos);
}

TEST(PrintMenu, CombinedRankingRefusesARoundFileThatCannotBeRead) {
  ScratchFolder tmp;
  writeTwoPlayedRounds(3, 3);
  // Round 2's results file is there but cannot be read (a folder took its name).
  fs::create_directory("T.VY2");
  ScorerRun r = runScorer("1<Enter>TV<Enter>N<Esc>K3<Enter>TV<Enter>A<Esc><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Vysledky vsech 2 kol dohromady ?"));
  EXPECT_TRUE(r.sawText("Soubor T.VY2 nelze precist: Is a directory")) << r.last;
  // No ranking made from the rounds that could be read.
  EXPECT_EQ(readText("TISK.TXT").find("Sess. 1"), std::string::npos) << readText("TISK.TXT");
}

// A pipe under the names file's name is refused by name, never waited on.
TEST(PrintMenu, ANamesFileThatIsAPipeIsToldAsNoRegularFile) {
  ScratchFolder tmp;
  copyDemo();
  fs::remove("JMENA.TXT");
  ASSERT_EQ(::mkfifo("JMENA.TXT", 0600), 0);
  ScorerRun r = runScorer(rankingKeys() + "<Esc><Esc>", {"DEMO.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Soubor JMENA.TXT nelze precist: neni obycejny soubor")) << r.last;
}

TEST(PrintMenu, UnreadableNamesFileIsToldAndMissingOneIsNot) {
  for (bool unreadable : {false, true}) {
    ScratchFolder tmp;
    copyDemo();
    fs::remove("JMENA.TXT");
    if (unreadable) fs::create_directory("JMENA.TXT");
    ScorerRun r = runScorer(rankingKeys() + "<Esc><Esc>", {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.sawText("Soubor JMENA.TXT nelze precist: Is a directory"), unreadable) << r.last;
    // Without names the ranking is printed with blank names; with a file that failed, not at all.
    const bool ranked = readText("TISK.TXT").find("  1.   13  ") != std::string::npos;
    EXPECT_EQ(ranked, !unreadable) << readText("TISK.TXT");
  }
}

// A names file typed without a line end after its last name: the copy
// ends that line, so the next printout in the print file starts on a line
// of its own instead of running on after the name.
TEST(PrintMenu, NamesListEndsTheLastLineOfTheNamesFile) {
  for (const std::string last : {"2 Last - Pair", "2 Last - Pair\r"}) {
    ScratchFolder tmp;
    copyDemo();
    { std::ofstream("JMENA.TXT", std::ios::binary) << "1 First - Pair\r\n" << last; }
    ScorerRun r = runScorer("1<Enter>TJ<Enter>J<Enter><Esc><Esc>A", {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(readText("TISK.TXT"), "1 First - Pair\r\n2 Last - Pair\r\n1 First - Pair\r\n2 Last - Pair\r\n");
  }
}

// Control bytes of the names file (an ESC sequence, a form feed) would
// drive the printer: the copy shows them as "?", and keeps tabs and line ends.
TEST(PrintMenu, NamesListShowsControlBytesAsQuestionMarks) {
  ScratchFolder tmp;
  copyDemo();
  {
    std::ofstream("JMENA.TXT", std::ios::binary)
        << std::string("1 \x1b[2JFirst\t- Pair\x7f\r\n2 Last\f - Pair\x01\r\n");
  }
  ScorerRun r = runScorer("1<Enter>TJ<Enter><Esc><Esc>A", {"DEMO.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(readText("TISK.TXT"), "1 ?[2JFirst\t- Pair?\r\n2 Last? - Pair?\r\n");
}

TEST(PrintMenu, ScoringKeepsTheTotalsItWroteUntilAnotherRoundIsLoaded) {
  ScratchFolder tmp;
  copyDemo();
  // Runs the scorer on the keys and gives what it kept of the last scoring.
  const auto keptAfter = [](std::string_view keys) {
    console::HeadlessBackend backend(keys);
    console::Console con(backend, &kClock);
    Scorer app(con);
    try {
      app.run({"DEMO.LIS"});
    } catch (const console::Terminated&) {
    }
    return app.state().scored;
  };
  const std::optional<ScoredRound> scored = keptAfter("1<Enter>TV<Enter>N<Esc>");
  ASSERT_TRUE(scored.has_value());
  EXPECT_EQ(scored->round, 1);
  // What is kept ranks exactly as the file that was written.
  const RoundResults kept = roundResultsOf(scored->totals, "Demo - Mitchell 2 sekce", 1);
  const RoundResults file = parseRoundResults(readText("DEMO.VY1"));
  const auto places = [](const RoundRanking& r) {
    std::vector<std::pair<int, int>> out;
    for (const RankedCompetitor& c : r.lists[0]) out.emplace_back(c.number, c.rank);
    return out;
  };
  EXPECT_EQ(places(rankRound(kept, 1, 1)), places(rankRound(file, 1, 1)));
  ASSERT_FALSE(kept.entries.empty());
  EXPECT_EQ(kept.entries.front().percentage, file.entries.front().percentage);
  // "Kolo" loads the round again: the totals no longer describe it.
  EXPECT_FALSE(keptAfter("1<Enter>TV<Enter>N<Esc>K1<Enter>").has_value());
}
