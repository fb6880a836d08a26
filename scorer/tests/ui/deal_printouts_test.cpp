// Deal diagrams from the round's deal file above the frequency tables and
// travellers of the print menu and before the traveller of the entry
// screen's print key, end to end on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "console/clock.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"
#include "tests/core/golden.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

const std::string kDeal1 = " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984; \r\n";
const std::string kDeal2 = " 2 N E AK3;K5;AK6;T9732; 8754;QJ942;J983;; QJ92;T873;Q;KQ54; T6;A6;T7542;AJ86; \r\n";

// T.LIS with the deal file setting and in every round the same two
// boards of three tables.
void writeTournament(const std::string& dealSetting, int rounds = 1) {
  RoundBuilder b = threeTables();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, rounds, b.store, dealSetting, rounds);
}

}  // namespace

TEST(DealPrintouts, DiagramsAboveFrequenciesAndTravellers) {
  ScratchFolder tmp;
  writeTournament("T.ROZ");
  writeFile("T.ROZ", kDeal1 + kDeal2);
  ScorerRun r = runScorer("1<Enter>TF<Enter>A1<Enter>2<Enter>Z<Enter>A0<Enter>2<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("S rozdanimi ? Yes"));
  expectGolden("deal_printouts.txt", fileBytes("TISK.TXT"));
}

TEST(DealPrintouts, UnreadableDealFileIsReportedAndThePrintoutGoesOn) {
  ScratchFolder tmp;
  writeTournament("CHYBI.ROZ");
  ScorerRun r = runScorer("1<Enter>TZ<Enter>A<Esc>1<Enter>2<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Soubor rozdani CHYBI.ROZ nelze otevrit. Stisknete ESC."));
  const std::string printed = fileBytes("TISK.TXT");
  EXPECT_EQ(occurrences(printed, "Board No"), 2u) << printed;
  EXPECT_EQ(printed.find("DEAL"), std::string::npos);
}

// The deal file is found whatever the letter case of its name on disk, as
// every other file the scorer reads: a deal file made elsewhere as
// "t2.roz" is the setting's "T#.ROZ" in round 2, for the print menu's
// printouts and for the entry screen's print key alike.
TEST(DealPrintouts, DealFileNamedInOtherLetterCaseIsFound) {
  const struct {
    const char* name;
    std::string keys;
  } roads[] = {
      {"TravellersWithDeals", "2<Enter>TZ<Enter>A1<Enter>2<Enter><Esc><Esc>A"},
      {"PrintKey", "2<Enter>Z<F3><Enter><Esc><Esc>A"},
  };
  for (const auto& road : roads) {
    ScratchFolder tmp;
    writeTournament("T#.ROZ", 2);
    writeFile("t2.roz", kDeal1 + kDeal2);
    ScorerRun r = runScorer(road.keys, {"T.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << road.name;
    EXPECT_FALSE(r.sawText("nelze otevrit")) << road.name;
    EXPECT_EQ(occurrences(fileBytes("TISK.TXT"), "| DEAL 1     T9762"), 1u) << road.name << "\n"
                                                                            << fileBytes("TISK.TXT");
  }
}

TEST(DealPrintouts, NoDealFileSettingAsksNothing) {
  ScratchFolder tmp;
  writeTournament("");
  writeFile("T.ROZ", kDeal1 + kDeal2);
  ScorerRun r = runScorer("1<Enter>TF<Enter>1<Enter>2<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_FALSE(r.sawText("S rozdanimi"));
  const std::string printed = fileBytes("TISK.TXT");
  EXPECT_EQ(occurrences(printed, "Board No"), 2u) << printed;
  EXPECT_EQ(printed.find("DEAL"), std::string::npos);
}

// The print key finds the current round's deal file itself: before any
// printout with deals, and again after another round is opened.
TEST(DealPrintouts, PrintKeyPrintsTheCurrentRoundsDiagramFirst) {
  ScratchFolder tmp;
  writeTournament("T#.ROZ", 2);
  writeFile("T1.ROZ", kDeal1);
  writeFile("T2.ROZ", " 1 - N AKQJT98765432;;;; ;AKQJT98765432;;; ;;AKQJT98765432;; ;;;AKQJT98765432;\r\n");
  ScorerRun r = runScorer("1<Enter>Z<F3><Enter><Esc>K2<Enter>Z<F3><Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  const std::string printed = fileBytes("TISK.TXT");
  const size_t first = printed.find("| DEAL 1     T9762");
  const size_t second = printed.find("| DEAL 1     AKQJT987+");
  ASSERT_NE(first, std::string::npos) << printed;
  ASSERT_NE(second, std::string::npos) << printed;
  // Each diagram stands right before its traveller, round 1's first.
  EXPECT_LT(first, second);
  EXPECT_LT(printed.find("Board No  1"), second);
  EXPECT_EQ(occurrences(printed, "Board No  1"), 2u);
  EXPECT_EQ(printed.find("+---------------------------------+"), 17 + printed.find_first_not_of("\r\n"));
}

// A faulty board takes the director to the entry screen in the middle of a
// printout; the print key there must not end the printout's stream.
TEST(DealPrintouts, PrintKeyInsideAPrintoutLeavesItsStreamOpen) {
  ScratchFolder tmp;
  RoundBuilder b = threeTables();
  b.add(3, 1, 1, 4, 0, 0);  // board 3 seated, not typed
  b.play(4, 1, 1, 6, 42);
  b.play(4, 1, 2, 4, 11);
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store, "T.ROZ");
  writeFile("T.ROZ", kDeal1 + kDeal2 + kDeal1 + " 4 B W AKQJT98765432;;;; ;AKQJT98765432;;; ;;AKQJT98765432;; ;;;\r\n");
  ScorerRun r = runScorer("1<Enter>TZ<Enter>A1<Enter>4<Enter><Esc><PgUp><F3><Esc><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Chybi vysledek."));
  const std::string printed = fileBytes("TISK.TXT");
  EXPECT_EQ(occurrences(printed, "Board No  1"), 1u) << printed;
  EXPECT_EQ(occurrences(printed, "Board No  2"), 2u) << printed;  // the printout's and the print key's
  EXPECT_EQ(occurrences(printed, "Board No  4"), 1u) << printed;  // the printout went on after the entry screen
  EXPECT_EQ(occurrences(printed, "| DEAL 2"), 2u) << printed;
  EXPECT_EQ(occurrences(printed, "| DEAL 4     AKQJT987+"), 1u) << printed;  // read on after the print key's
}
