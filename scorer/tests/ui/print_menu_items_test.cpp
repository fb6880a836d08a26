// The corrections list, the private score cards and the Torv export from
// the print menu, end to end on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "console/clock.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

// Three pairs' tables on one board.
RoundBuilder smallRound() {
  RoundBuilder b(1);
  b.play(1, 1, 1, 4, 42);
  b.play(1, 1, 2, 5, 45);
  b.play(1, 1, 3, 6, -10);
  return b;
}

}  // namespace

TEST(CorrectionsPrintout, ListsTheCurrentRoundsCorrections) {
  ScratchFolder tmp;
  RoundBuilder b = smallRound();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 2, b.store, "", 2);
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
  RoundBuilder b = smallRound();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
  std::filesystem::create_directory("T.kor");  // cannot be read as a file
  ScorerRun r = runScorer("1<Enter>TK<Esc><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("nelze precist"));
  EXPECT_FALSE(std::filesystem::exists("TISK.TXT"));
}
