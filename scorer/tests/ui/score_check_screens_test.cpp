// The score checks in the scorer: the entry screen's note on a score just
// typed, and the print menu's "Podezrele vysledky".
#include <gtest/gtest.h>

#include "console/clock.hpp"
#include "entry_harness.hpp"
#include "scorer/score_entry.hpp"
#include "scratch_tournament.hpp"
#include "tests/core/golden.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

const char* kLeave = "<Esc><Esc>A";
const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

std::string noteOf(const std::string& screen) { return cellText(screen, 32, 1, 27); }

}  // namespace

TEST(ScoreCheckNote, ImpossibleScoreIsToldUntilTheNextKeyAndStoredAsTyped) {
  ScratchFolder tmp;
  makeTournament({});
  const std::string typed = toEntry() + "420<Enter>";  // 4200 where 420 was meant
  EntryRun r = runEntry(typed + "42<Enter>" + kLeave);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(noteOf(shownAfter(r, typed)), "Nemozny vysledek           ");
  EXPECT_EQ(cellText(shownAfter(r, typed), 1, 1, 31), "  Rozdani  1  Sekce A  Kolo 1  ");
  EXPECT_EQ(noteOf(shownAfter(r, typed + "4")), std::string(27, ' '));
  EXPECT_EQ(noteOf(shownAfter(r, typed + "42<Enter>")), std::string(27, ' '));  // 420 is a score
  const Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_EQ(resultOf(t.lines[0]).scoreNS, 420);
  EXPECT_EQ(resultOf(t.lines[1]).scoreNS, 42);
}

TEST(ScoreCheckNote, SignTypedTheWrongWayIsAdvised) {
  ScratchFolder tmp;
  makeTournament({}, [](int b, int s, Traveller& t) {
    if (b != 1 || s != 1) return;
    for (size_t k = 0; k < 3; ++k) setResult(t.lines[k], LineResult{ResultKind::Played, ResultKind::Played, 42, -42});
  });
  // Section A has 420 three times; section B's first line types -420: the
  // sign is probably wrong.  A second -420 makes it a score of its own.
  const std::string first = toEntry() + "<End>-42<Enter>";
  const std::string second = first + "-42<Enter>";
  EntryRun r = runEntry(second + kLeave);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(noteOf(shownAfter(r, first)), "Opacne znamenko?           ");
  EXPECT_EQ(noteOf(shownAfter(r, first + "<Down>")), std::string(27, ' '));
  EXPECT_EQ(noteOf(shownAfter(r, second)), std::string(27, ' '));
  EXPECT_EQ(resultOf(travellerOnDisk("T.LIS", 1, 1, 2).lines[0]).scoreNS, -42);
}

TEST(SuspiciousScoresPrintout, EveryFlagByBoardSectionAndLine) {
  ScratchFolder tmp;
  RoundBuilder b(2);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 420);  // 4200
  b.play(1, 2, 1, 11, 42);
  b.play(3, 1, 1, 11, 62);  // board 3: EW vulnerable, 620 for NS is not possible
  for (int k = 1; k <= 3; ++k) b.play(4, 1, k, 10 + k, 62);
  b.play(4, 2, 1, 11, -62);  // the sign typed the wrong way
  b.play(7, 1, 1, 11, 0);
  b.play(7, 2, 1, 11, 0);  // passed out at every table
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
  ScorerRun r = runScorer("1<Enter>TP<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  expectGolden("suspicious_scores.txt", fileBytes("TISK.TXT"));
}

TEST(SuspiciousScoresPrintout, NothingToTell) {
  ScratchFolder tmp;
  RoundBuilder b(1);
  b.play(1, 1, 1, 4, 42);
  b.play(1, 1, 2, 5, -42);
  b.play(1, 1, 3, 6, 0);
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
  ScorerRun r = runScorer("1<Enter>TP<Enter><Esc><Esc>A", {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(fileBytes("TISK.TXT").find("\r\n\r\nZadne podezrele vysledky.\r\n"), std::string::npos);
}
