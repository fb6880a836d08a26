// Matchpointing worked out by hand: one field across sections, ties,
// adjusted scores, average plus, corrections and the three tournament kinds.
#include "scorer/scoring.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::RoundBuilder;

namespace {

// Tournament kinds as sumResults, applyAveragePlusRule and scoreRound take them. They decide which
// competitors of a line are credited with a side's result.
constexpr uint8_t kPairs = 0, kIndividual = 1, kGroup = 2;

// Section and line count from 1. The line is the position within the section's traveller, not a
// pair number.
struct Expect {
  int section, line;
  int mpNS, mpEW;
  double pctNS, pctEW;
};

void expectLines(const RoundBuilder& b, int board, const std::vector<Expect>& want) {
  for (const Expect& e : want) {
    const ResultLine& l = b.line(board, e.section, e.line);
    SCOPED_TRACE("section " + std::to_string(e.section) + " line " + std::to_string(e.line));
    EXPECT_EQ(l.matchpointsNS, e.mpNS);
    EXPECT_EQ(l.matchpointsEW, e.mpEW);
    // The tables give four decimals, so the tolerance is half a unit of the last one: 83.3333
    // stands for 83.33333..., which is about 0.00003 away.
    EXPECT_NEAR(l.percentNS, e.pctNS, 5e-5);
    EXPECT_NEAR(l.percentEW, e.pctEW, 5e-5);
  }
}

}  // namespace

// One hand-worked board. The build function must put its results on board 1 and stay within the
// given number of sections, because the test creates the store from that number first. The counts
// are those expected in the board's slot after scoring, over all sections together.
struct BoardCase {
  const char* name;
  void (*build)(RoundBuilder&);
  int sections;
  int results, adjNS, adjEW;
  std::vector<Expect> want;
};

class TopBoardTable : public ::testing::TestWithParam<BoardCase> {};

TEST_P(TopBoardTable, MatchpointsAsWorkedOutByHand) {
  const BoardCase& c = GetParam();
  RoundBuilder b(c.sections);
  c.build(b);
  // topBoard returns a fault or nothing. A fault ends the test here, before counts and matchpoints
  // of a board that was not scored are compared.
  ASSERT_FALSE(topBoard(b.store, 1));
  EXPECT_EQ(b.store.slot(1).resultCount, c.results);
  EXPECT_EQ(b.store.slot(1).adjustedNS, c.adjNS);
  EXPECT_EQ(b.store.slot(1).adjustedEW, c.adjEW);
  expectLines(b, 1, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TopBoardTable,
    ::testing::Values(
        // Four results, top 6: 420 twice, 110, -50.
        BoardCase{"FourPlayed",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 42);
                    b.play(1, 1, 2, 12, 42);
                    b.play(1, 1, 3, 13, 11);
                    b.play(1, 1, 4, 14, -5);
                  },
                  1,
                  4,
                  0,
                  0,
                  {{1, 1, 5, 1, 83.3333, 16.6667},
                   {1, 2, 5, 1, 83.3333, 16.6667},
                   {1, 3, 2, 4, 33.3333, 66.6667},
                   {1, 4, 0, 6, 0, 100}}},
        // The same and a 60/40 line: top 8, the adjusted line a tie for every played side.
        BoardCase{"AdjustedSixtyForty",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 42);
                    b.play(1, 1, 2, 12, 42);
                    b.play(1, 1, 3, 13, 11);
                    b.play(1, 1, 4, 14, -5);
                    // Kinds 2 and 4 are 60% for NS and 40% for EW. With five results the
                    // matchpoints are 4 * 1.2 = 4.8, rounded to 5, and 4 * 0.8 = 3.2, rounded to
                    // 3. The percentage stays exactly 60 and is not worked out again from 5 of 8,
                    // which would be 62.5.
                    b.add(1, 1, 5, 15, 2, 4);
                  },
                  1,
                  5,
                  1,
                  1,
                  {{1, 1, 6, 2, 75, 25}, {1, 3, 3, 5, 37.5, 62.5}, {1, 4, 1, 7, 12.5, 87.5}, {1, 5, 5, 3, 60, 40}}},
        // Two sections are one field: section A alone would give 45 and 42 a top each.
        BoardCase{"TwoSectionsOneField",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 42);
                    b.play(1, 1, 2, 12, 45);
                    // This 42 ties with the one in section A, beats -5 and loses to 45, so each 42
                    // gets 1 + 2 + 0 = 3 of 6.
                    b.play(1, 2, 21, 31, 42);
                    b.play(1, 2, 22, 32, -5);
                  },
                  2,
                  4,
                  0,
                  0,
                  {{1, 1, 3, 3, 50, 50}, {1, 2, 6, 0, 100, 0}, {2, 1, 3, 3, 50, 50}, {2, 2, 0, 6, 0, 100}}},
        // Passed out everywhere: all tie.
        BoardCase{"PassedOutTies",
                  [](RoundBuilder& b) {
                    // Two ties at 1 each give 2 of a top of 4 in both directions.
                    b.play(1, 1, 1, 11, 0);
                    b.play(1, 1, 2, 12, 0);
                    b.play(1, 1, 3, 13, 0);
                  },
                  1,
                  3,
                  0,
                  0,
                  {{1, 1, 2, 2, 50, 50}, {1, 2, 2, 2, 50, 50}, {1, 3, 2, 2, 50, 50}}},
        // A pass-out beats a minus and loses to a plus.
        BoardCase{"PassedOutAmongScores",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 0);
                    b.play(1, 1, 2, 12, 11);
                    b.play(1, 1, 3, 13, -10);
                  },
                  1,
                  3,
                  0,
                  0,
                  {{1, 1, 2, 2, 50, 50}, {1, 2, 4, 0, 100, 0}, {1, 3, 0, 4, 0, 100}}},
        // Adjusted on both sides: 50/50 and the split 40/40 (each side its own kind); top 6.
        BoardCase{"AdjustedBothSides",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 42);
                    b.play(1, 1, 2, 12, 11);
                    b.add(1, 1, 3, 13, 3, 3);
                    // Both sides get 40% here: 3 * 0.8 = 2.4, rounded to 2 matchpoints each. The
                    // two sides of an adjusted line therefore need not add up to the top or to
                    // 100%.
                    b.add(1, 1, 4, 14, 4, 4);
                  },
                  1,
                  4,
                  2,
                  2,
                  {{1, 1, 4, 2, 66.6667, 33.3333},
                   {1, 2, 2, 4, 33.3333, 66.6667},
                   {1, 3, 3, 3, 50, 50},
                   {1, 4, 2, 2, 40, 40}}},
        // A split score: NS +420, EW -400 are compared each in its own direction.
        BoardCase{"SplitScore",
                  [](RoundBuilder& b) {
                    b.add(1, 1, 1, 11, 1, 1, 42, -40);
                    b.play(1, 1, 2, 12, 41);
                  },
                  1,
                  2,
                  0,
                  0,
                  {{1, 1, 2, 2, 100, 100}, {1, 2, 0, 0, 0, 0}}},
        // One result: nothing to compare with.
        BoardCase{"SingleResult", [](RoundBuilder& b) { b.play(1, 1, 1, 11, 42); }, 1, 1, 0, 0, {{1, 1, 0, 0, 0, 0}}},
        // Two equal scores: 1 of a top of 2 each.
        BoardCase{"TwoEqual",
                  [](RoundBuilder& b) {
                    b.play(1, 1, 1, 11, 42);
                    b.play(1, 2, 2, 12, 42);
                  },
                  2,
                  2,
                  0,
                  0,
                  {{1, 1, 1, 1, 50, 50}, {2, 1, 1, 1, 50, 50}}}),
    [](const ::testing::TestParamInfo<BoardCase>& i) { return std::string(i.param.name); });

TEST(TopBoard, FullMatchpointsAboveAByteAcrossTwentySections) {
  // 250 results (500 competitors), every NS score different: top 498.
  RoundBuilder b(20);
  // Pairs run 1, 3, 5 up to 499, with 13 lines a section. Nineteen sections take 247 results and
  // section 20 the last three: 495, 497 and 499. The NS pair number is also the score, so a higher
  // number always beats a lower one.
  int pair = 1;
  for (int s = 1; s <= 20; ++s)
    for (int k = 0; k < 13 && pair < 500; ++k, pair += 2) b.play(1, s, pair, pair + 1, pair);
  ASSERT_FALSE(topBoard(b.store, 1));
  ASSERT_EQ(b.store.slot(1).resultCount, 250);
  const ResultLine& best = b.line(1, 20, 3);  // pair 499, the highest score
  ASSERT_EQ(best.ns, 499);
  EXPECT_EQ(best.matchpointsNS, 498);
  EXPECT_EQ(best.matchpointsEW, 0);
  EXPECT_DOUBLE_EQ(best.percentNS, 100.0);
  // The sums are read from what topBoard left on the lines, so it has to run first.
  RoundTotals t = sumResults(b.store, kPairs);
  EXPECT_EQ(t[499].matchpoints, 498);
  EXPECT_EQ(t[500].matchpoints, 0);
  // A bottom is still a board played: zero matchpoints must not drop it from the count.
  EXPECT_EQ(t[500].boards, 1);
}

TEST(TopBoard, DamagedLinesAreReportedAtTheirLine) {
  // The first two rows hold kinds outside the known range, on one side or both. The last two pair
  // a usable kind with 0, so one side has a result and the other none.
  struct Case {
    uint8_t kindNS, kindEW;
  } cases[] = {{1, 7}, {9, 9}, {1, 0}, {0, 3}};
  for (const Case& c : cases) {
    RoundBuilder b(2);
    b.play(1, 1, 1, 11, 42);
    b.play(1, 2, 2, 12, 42);
    b.add(1, 2, 3, 13, c.kindNS, c.kindEW, 10, -10);
    auto fault = topBoard(b.store, 1);
    ASSERT_TRUE(fault) << int(c.kindNS) << "/" << int(c.kindEW);
    EXPECT_EQ(fault->board, 1);
    EXPECT_EQ(fault->section, 2);
    EXPECT_EQ(fault->line, 2);
    EXPECT_EQ(
        fault->message,
        "Chyba v zapisovych listcich: krabice   1 sekce B radek   2 ma poskozeny zapis vysledku.  Stisknete ESC.");
  }
}

TEST(SumRound, KindsGiveTheSideToTheRightCompetitors) {
  struct Case {
    uint8_t kind;
    std::vector<int> credited;  // competitors with the NS side's 2 matchpoints
    std::vector<int> notCredited;
  } cases[] = {
      {kPairs, {1}, {2}},
      {kIndividual, {1, 2}, {}},
      {kGroup, {1}, {2}},
  };
  for (const Case& c : cases) {
    RoundBuilder b(1);
    // The competitors are given as North, South, East, West. With two results the top is 2, so 42
    // against 11 gives the first line's NS side 2 and the second line's EW side 2.
    b.play4(1, 1, 1, 2, 3, 4, 42);
    b.play4(1, 1, 5, 6, 7, 8, 11);
    // Outside the individual a side is one competitor, so the South and West numbers are cleared.
    // Competitor 2 then appears nowhere and must end with no boards.
    if (c.kind != kIndividual)
      for (int k = 1; k <= 2; ++k) {
        b.store.at(1, 1).lines[static_cast<size_t>(k - 1)].south = 0;
        b.store.at(1, 1).lines[static_cast<size_t>(k - 1)].west = 0;
      }
    ASSERT_FALSE(topBoard(b.store, 1));
    RoundTotals t = sumResults(b.store, c.kind);
    SCOPED_TRACE(static_cast<int>(c.kind));
    for (int n : c.credited) {
      EXPECT_EQ(t[n].matchpoints, 2);
      EXPECT_DOUBLE_EQ(t[n].percentage, 100.0);
      EXPECT_EQ(t[n].boards, 1);
    }
    for (int n : c.notCredited) EXPECT_EQ(t[n].boards, 0);
    EXPECT_EQ(t[1].timesNorth, 1);
    EXPECT_EQ(t[3].timesEast, 1);
    if (c.kind == kIndividual) {
      EXPECT_EQ(t[2].timesSouth, 1);
      EXPECT_EQ(t[4].timesWest, 1);
      EXPECT_EQ(t[4].matchpoints, 0);
      // West of the second line: -11 beats -42 from the EW side, so the full 2 goes to competitor
      // 8 as partner of 7.
      EXPECT_EQ(t[8].matchpoints, 2);
    }
  }
}

TEST(SumRound, BoardWithOneResultIsNotCounted) {
  RoundBuilder b(1);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 40);
  b.play(2, 1, 1, 12, 42);                   // board 2 played once only
  // With fewer than two results topBoard overwrites the percentage with 0, and sumResults leaves
  // the board out of the count. Otherwise pair 1 would have two boards here.
  b.store.at(2, 1).lines[0].percentNS = 77;  // a stale value must not count
  for (int bd = 1; bd <= 2; ++bd) ASSERT_FALSE(topBoard(b.store, bd));
  RoundTotals t = sumResults(b.store, kPairs);
  EXPECT_EQ(t[1].boards, 1);
  EXPECT_DOUBLE_EQ(t[1].percentage, 100.0);
  EXPECT_DOUBLE_EQ(b.line(2, 1, 1).percentNS, 0.0);
}

namespace {

// Pair 1 with 70% and 80% on two boards and a 60% adjusted score on a third.
struct AveragePlusRound {
  RoundBuilder b{1};
  RoundTotals sums;
  Corrections corrections;
  explicit AveragePlusRound(double first, double second) {
    b.add(3, 1, 1, 11, 2, 4);
    // A second result makes board 3 count; alone, the adjusted line would have nothing to be
    // compared with.
    b.play(3, 1, 2, 12, 42);
    EXPECT_FALSE(topBoard(b.store, 3));
    // The sums are set by hand and hold the total of the percentages, not their average: 70 + 80 +
    // 60 = 210 over three boards. Just board 3 exists in the store, where the rule finds the 60%
    // result.
    sums[1].percentage = first + second + 60;
    sums[1].boards = 3;
  }
};

}  // namespace

TEST(AveragePlus, SixtyPercentBecomesTheOwnAverage) {
  AveragePlusRound r(70, 80);
  r.corrections.add(Correction{5, 1, 2, -3, 12, -25, "Nedovolene vypujcovani krabic"});
  EXPECT_TRUE(applyAveragePlusRule(r.b.store, kPairs, r.sums, r.corrections, 1));
  const auto& list = r.corrections.round(1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].reason, "Nedovolene vypujcovani krabic");  // the director's own correction stays
  EXPECT_EQ(list[1].competitor, 1);
  EXPECT_EQ(list[1].board, 0);
  EXPECT_EQ(list[1].reason, "# Average plus(es) ... result > 60%");
  // The other two boards average (210 - 60) / 2 = 75, which is 15 above the 60 already in the sum.
  // finishTotals then gives (210 + 15) / 3 = 75.
  EXPECT_DOUBLE_EQ(list[1].percentage, 15.0);
  // finishTotals changes the totals it is given, so it works on a copy. The second call of the
  // rule below needs the uncorrected sums again.
  RoundTotals t = r.sums;
  finishTotals(t, list);
  EXPECT_DOUBLE_EQ(t[1].percentage, 75.0);
  EXPECT_EQ(t[5].matchpoints, -3);

  // Scoring again replaces the correction instead of adding a second one.
  EXPECT_FALSE(applyAveragePlusRule(r.b.store, kPairs, r.sums, r.corrections, 1));
  EXPECT_EQ(r.corrections.round(1).size(), 2u);
}

TEST(AveragePlus, ExactlySixtyKeepsTheResultAndAnOldCorrectionGoes) {
  AveragePlusRound r(60, 60);
  r.corrections.add(Correction{1, 1, 0, 0, 0, 15, kAveragePlusReason});  // from an earlier scoring
  // The other boards average (60 + 60) / 2 = 60, which is not above 60, so no correction is due.
  // Removing the old one still counts as a change, hence true.
  EXPECT_TRUE(applyAveragePlusRule(r.b.store, kPairs, r.sums, r.corrections, 1));
  EXPECT_TRUE(r.corrections.round(1).empty());
}

TEST(AveragePlus, NoOtherBoardsMeansNoDivisionByZero) {
  // Only the 60% board counts for pair 1, so there is no average to raise it to.
  AveragePlusRound r(0, 0);
  r.sums[1].percentage = 61;  // whatever the sum, no correction from nothing
  // Replaces the 3 set by the constructor. Taking away the adjusted board leaves 0 others to
  // divide by.
  r.sums[1].boards = 1;
  EXPECT_FALSE(applyAveragePlusRule(r.b.store, kPairs, r.sums, r.corrections, 1));
  EXPECT_TRUE(r.corrections.round(1).empty());
}

TEST(ScoreRound, TotalsWithCorrectionsAndNegativeResults) {
  RoundBuilder b(1);
  for (int board = 1; board <= 2; ++board) {
    b.play(board, 1, 1, 11, 42);
    b.play(board, 1, 2, 12, 11);
    b.play(board, 1, 3, 13, -5);
  }
  Corrections c;
  // Pair 3 scores 0 on both boards, so the penalty leaves -10 matchpoints and (0 - 10) / 2 = -5%.
  // Neither total is held at zero.
  c.add(Correction{3, 1, 1, -10, 4, -10.0, "Pozdni prichod"});
  c.add(Correction{2, 2, 1, 5, 4, 5.0, "jine kolo"});  // another round: not applied
  ScoreOutcome o = scoreRound(b.store, kPairs, 1, c);
  ASSERT_FALSE(o.fault);
  EXPECT_FALSE(o.correctionsChanged);
  EXPECT_EQ(o.totals[1].matchpoints, 8);
  EXPECT_DOUBLE_EQ(o.totals[1].percentage, 100.0);
  EXPECT_EQ(o.totals[2].matchpoints, 4);
  EXPECT_DOUBLE_EQ(o.totals[2].percentage, 50.0);
  EXPECT_EQ(o.totals[3].matchpoints, -10);  // only bottoms, then a penalty
  EXPECT_DOUBLE_EQ(o.totals[3].percentage, -5.0);
  EXPECT_EQ(o.totals[13].matchpoints, 8);
  EXPECT_EQ(o.totals[13].boards, 2);
}

TEST(ScoreRound, RoundBeyondTheCorrectionListsIsScoredWithoutThem) {
  RoundBuilder b(1);
  b.play(1, 1, 1, 11, 42);
  b.play(1, 1, 2, 12, 11);
  Corrections c;
  // Round 12 has no corrections to apply, and the plain result of 2 out of 2 must still come
  // through without a fault.
  ScoreOutcome o = scoreRound(b.store, kPairs, 12, c);
  ASSERT_FALSE(o.fault);
  EXPECT_EQ(o.totals[1].matchpoints, 2);
  EXPECT_DOUBLE_EQ(o.totals[1].percentage, 100.0);
}
