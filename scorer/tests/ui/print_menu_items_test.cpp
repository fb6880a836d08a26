// The corrections list, the private score cards and the Torv export from
// the print menu, end to end on the headless backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/clock.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"
#include "screen_snapshot.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

// The runs get a fixed time, so nothing they print or show can depend on when the test is run.
const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

}  // namespace

TEST(CorrectionsPrintout, ListsTheCurrentRoundsCorrections) {
  ScratchFolder tmp;
  RoundBuilder b = threeTables();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 2, b.store, "", 2);
  // The second column is the round. One row belongs to each round, and the run below opens round
  // 2, so just the row of pair 5 may be printed, under the heading line.
  writeFile("T.kor",
            "Pair Sess  Board Points TScore %       Reason\r\n"
            "  4     1     1    -2     4   -50.00  Pozde\r\n"
            "  5     2     1     1     4    25.00  Kolo dve\r\n");
  ScorerRun r = runScorer("2<Enter>TK<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(fileBytes("TISK.TXT"),
            "Pair Sess  Board Points TScore %       Reason\r\n"
            "  5     2     1     1     4    25.00  Kolo dve\r\n");
}

TEST(CorrectionsPrintout, UnreadableCorrectionsFilePrintsNoEmptyList) {
  ScratchFolder tmp;
  RoundBuilder b = threeTables();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
  std::filesystem::create_directory("T.kor");  // cannot be read as a file
  // The first Esc is for the message. The Enter that accepts the print file's name in the test
  // above is missing, since the run is not to get as far as printing.
  ScorerRun r = runScorer("1<Enter>TK<Esc><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("nelze precist"));
  // Not even the heading line may be written, because a list with no rows would read as a round
  // without corrections.
  EXPECT_FALSE(std::filesystem::exists("TISK.TXT"));
}

namespace {

// The files are copied under relative names into the current folder, so a ScratchFolder must exist
// before the call. copy_file throws if a name is already taken there.
void copyDemo() {
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ"})
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/examples/demo/" + f, f);
}

}  // namespace

TEST(ScoreCardsPrintout, DemoRangeThreeAcrossAfterScoring) {
  ScratchFolder tmp;
  copyDemo();
  // After "TS" the answers are the first number, the last number, the cards across and the print
  // file; a bare Enter takes what is offered. Here that is the whole range, three across.
  ScorerRun r = runScorer("1<Enter>TS<Enter><Enter>3<Enter><Enter><Esc><Esc>A", {"DEMO.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  // The keys never ask for the results, so this file shows that printing the cards scored the
  // round itself.
  EXPECT_TRUE(std::filesystem::exists("DEMO.VY1"));  // scored first
  EXPECT_TRUE(r.sawText("(Zapis listku je siroky 25 znaku.)"));
  const std::string printed = fileBytes("TISK.TXT");
  size_t cards = 0, groups = 0;
  for (size_t pos = printed.find("Pair "); pos != std::string::npos; pos = printed.find("Pair ", pos + 1)) ++cards;
  // Cards side by side each have their own "Sess. 1" on the same line. After the first hit the
  // search therefore asks for a line end in front, which counts a row of cards once: 28 cards by
  // three are nine full rows and one more, 10.
  for (size_t pos = printed.find("Sess. 1"); pos != std::string::npos; pos = printed.find("\r\nSess. 1", pos + 1))
    ++groups;
  EXPECT_EQ(cards, 28u);
  EXPECT_EQ(groups, 10u);  // 1-3, 4-6, ..., 25-27, 28
  // The last row holds card 28 alone: the line ends after its separator and is not filled up with
  // empty cards.
  EXPECT_NE(printed.find("Sess. 1       Pair  28 | \r\n"), std::string::npos);
}

TEST(ScoreCardsPrintout, StopsOfTheDialogue) {
  const struct {
    const char* name;
    // The answers come in the order first, last, across, so "9<Enter>5<Enter>" is the range 9 to
    // 5. Each case breaks off at the answer it is named after.
    const char* keys;  // after "Soukrome vysledky"
  } cases[] = {
      {"Esc at the first number", "<Esc>"},
      {"first above 500", "501<Enter>"},
      {"last 0", "<Enter>0<Enter>"},
      {"last below first", "9<Enter>5<Enter>"},
      {"none across", "<Enter><Enter>0<Enter>"},
  };
  for (const auto& c : cases) {
    ScratchFolder tmp;
    copyDemo();
    // The same two Esc and A as after a printout leave the program, so a stopped dialogue must
    // come back to the print menu.
    ScorerRun r = runScorer(std::string("1<Enter>TS") + c.keys + "<Esc><Esc>A", {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_FALSE(std::filesystem::exists("TISK.TXT")) << c.name;
  }
}

TEST(ScoreCardsPrintout, IndividualCardsShowPartners) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  // Players 1 and 2 sit North-South against 3 and 4, and scores are kept in tens, so 42 is printed
  // as 420. It beats the 110 of the other table: player 2 gets 100 % with partner 1, player 3 gets
  // 0 % with partner 4.
  b.play4(1, 1, 1, 2, 3, 4, 42);
  b.play4(1, 1, 5, 6, 7, 8, 11);
  makePrintingTournament("T.LIS", TournamentKind::Individual, 1, b.store);
  ScorerRun r = runScorer("1<Enter>TS2<Enter>3<Enter>2<Enter><Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  // The rows 10 down to 0 count boards by tens of per cent: the 100 % board of player 2 has its
  // star in row 10, the 0 % board of player 3 in row 0.
  EXPECT_EQ(fileBytes("TISK.TXT"), std::string("                  Test |                   Test | \r\n"
                                               "Sess. 1       Pair   2 | Sess. 1       Pair   3 | \r\n"
                                               "Bd Pnr Dir ResNS   %   | Bd Pnr Dir ResNS   %   | \r\n"
                                               " 1   1 NS   420 100.00 |  1   4 EW   420   0.00 | \r\n"
                                               "Correction        0.00 | Correction        0.00 | \r\n"
                                               "Total ( 1 bds)  100.00 | Total ( 1 bds)    0.00 | \r\n"
                                               "Result          100.00 | Result            0.00 | \r\n"
                                               "10  1 *                | 10  0                  | \r\n") +
                                       " 9  0                  |  9  0                  | \r\n"
                                       " 8  0                  |  8  0                  | \r\n"
                                       " 7  0                  |  7  0                  | \r\n"
                                       " 6  0                  |  6  0                  | \r\n"
                                       " 5  0                  |  5  0                  | \r\n"
                                       " 4  0                  |  4  0                  | \r\n"
                                       " 3  0                  |  3  0                  | \r\n"
                                       " 2  0                  |  2  0                  | \r\n"
                                       " 1  0                  |  1  0                  | \r\n"
                                       " 0  0                  |  0  1 *                | \r\n\r\n\r\n");
}

TEST(TorvPrintout, DemoTablesAfterTheWarning) {
  ScratchFolder tmp;
  copyDemo();
  // Four times Up goes backwards round the menu to the export, the blank closes the warning and
  // the last Enter takes the print file's name.
  ScorerRun r = runScorer("1<Enter>T<Up><Up><Up><Up><Enter> <Enter><Esc><Esc>A", {"DEMO.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Pozor! Exportuje jen vysledky NS."));
  EXPECT_TRUE(r.sawText("Nerovnovazne vysledky nejdou vyexportovat (ani 40%/40% ap.)!"));
  const std::string printed = fileBytes("TISK.TXT");
  // Found at position 0, so nothing, not even a title, is printed before the first table. Boards
  // go two to a table, up to 13 and 14.
  EXPECT_EQ(printed.find("\tboard 1\tboard 2\r\n"), 0u) << printed;
  EXPECT_NE(printed.find("\tboard 13\tboard 14\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\t60%"), std::string::npos);  // the demo's adjusted board 5
}

TEST(TorvPrintout, IndividualIsRefused) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  b.play4(1, 1, 1, 2, 3, 4, 42);
  makePrintingTournament("T.LIS", TournamentKind::Individual, 1, b.store);
  // The blank closes the refusal. No Enter for a print file follows, as the question is not
  // reached.
  ScorerRun r = runScorer("1<Enter>T<Up><Up><Up><Up><Enter> <Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Pro individualy neni implementovano. Sorry."));
  EXPECT_FALSE(std::filesystem::exists("TISK.TXT"));
}

TEST(TorvPrintout, QuestionOverLinesThatDoNotMirror) {
  ScratchFolder tmp;
  RoundBuilder b(2);
  b.play(1, 1, 1, 3, 42);
  b.add(1, 1, 2, 4, 4, 4);                                                           // 40 %/40 %
  // A line mirrors when the EW score is the NS score with the sign turned; 42 against -40 does
  // not. Nine such boards and the 40 %/40 % line make ten lines for the question to deal with.
  for (int board = 2; board <= 10; ++board) b.add(board, 2, 11, 13, 1, 1, 42, -40);  // split scores
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
  // The script ends with the blank that closes the warning, so the run stops with the question
  // still on the screen.
  console::HeadlessBackend backend("1<Enter>T<Up><Up><Up><Up><Enter> ");
  console::testing::ScreenShot last;
  // Each key wait overwrites the shot, which leaves the last screen shown when the run is over.
  backend.onKeyWait([&](const console::HeadlessBackend& h) { last = console::testing::ScreenShot::of(h); });
  ScorerRun run;
  runScorerOn(backend, {"T.LIS"}, run, &kClock);
  console::testing::expectScreen(last, "scorer/tests/ui/screens/torv_unmirrored_question.screen");
}

TEST(TorvPrintout, LinesThatDoNotMirrorAreNamedAndExportedOnlyOnRequest) {
  for (bool go : {false, true}) {
    ScratchFolder tmp;
    RoundBuilder b(1);
    b.play(1, 1, 1, 3, 42);
    b.add(1, 1, 2, 4, 4, 4);  // 40 %/40 %
    makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
    // A goes on to the print file's name, which needs its Enter; N goes straight back to the print
    // menu.
    ScorerRun r = runScorer(std::string("1<Enter>T<Up><Up><Up><Up><Enter> ") + (go ? "A<Enter>" : "N") + "<Esc><Esc>A",
                            {"T.LIS"}, &kClock);
    EXPECT_TRUE(r.sawText("  rozdani  1  sekce A  radek  2"));
    EXPECT_EQ(std::filesystem::exists("TISK.TXT"), go);
    if (go) {
      // Only the NS side is exported: the second line gives 40% and its EW 40 % is lost, which is
      // why the question is asked first.
      EXPECT_EQ(fileBytes("TISK.TXT"), "\tboard 1\r\n1\t3\t420\r\n2\t4\t40%\r\n");
    }
  }
}
