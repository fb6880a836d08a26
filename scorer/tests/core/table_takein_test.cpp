/*
 * Checks how results entered at the tables are carried into the stored travellers, where a line
 * may be filled, turned round, left alone, kept, overwritten or refused. A table of cases drives
 * one parameterised test: each case prepares board 1, takes in a single result and compares the
 * reported action with the line left behind. The tests after it cover what one result cannot show,
 * such as cancelling half-way, two tables claiming one line, or running the take-in twice. A
 * callback stands in for the director and counts the questions. Table results hold points, while
 * traveller lines hold tens, so 420 becomes 42.
 */
#include "scorer/table_takein.hpp"

#include <gtest/gtest.h>

#include "tests/core/round_builder.hpp"
#include "tests/core/table_results.hpp"

namespace scorer {
namespace {

using testing::RoundBuilder;

// A table's result on board 1 (no side vulnerable) of section A, table 1.
TableResult fromTable(int ns, int ew, int score, const char* contract = "-", char declarer = '-', int tricks = -1,
                      int board = 1, int table = 1, int section = 1) {
  // tableResult takes board and table first, while this helper takes the pairs first so that the
  // cases can leave the rest out; mind the order when changing either.
  TableResult r = testing::tableResult(board, table, ns, ew, score, contract, declarer, tricks);
  r.section = section;
  return r;
}

// A seating line from the movement, no result yet.
void seat(RoundBuilder& b, int board, int ns, int ew) { b.add(board, 1, ns, ew, 0, 0); }

struct Case {
  const char* name;
  // A plain function pointer, so the lambdas in the cases cannot capture anything.
  void (*setUp)(RoundBuilder&);
  TableResult result;
  TakeInChoice choice;  // the director's answer where the lines differ
  TakeInAction action;
  const char* reason;  // for a refusal
  int ns, ew, score;   // line 1 afterwards (tens)
  // The line lists the pairs the other way round from the table. A line still empty is turned to
  // the table's order; a typed one is turned only if the director takes the table's result.
  bool reversed = false;
  bool asked = false;
};

const Case kCases[] = {
    {"empty_line_filled", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(1, 4, 420, "4S", 'N', 10),
     TakeInChoice::Cancel, TakeInAction::Filled, "", 1, 4, 42},
    {"reversed_line_turned_and_filled", [](RoundBuilder& b) { seat(b, 1, 4, 1); }, fromTable(1, 4, 50, "3NT", 'E', 8),
     TakeInChoice::Cancel, TakeInAction::Filled, "", 1, 4, 5, true},
    {"passed_out", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(1, 4, 0, "PASS"), TakeInChoice::Cancel,
     TakeInAction::Filled, "", 1, 4, 0},
    {"same_result_left_alone", [](RoundBuilder& b) { b.play(1, 1, 1, 4, 42); }, fromTable(1, 4, 420),
     TakeInChoice::Cancel, TakeInAction::Same, "", 1, 4, 42},
    {"typed_result_kept", [](RoundBuilder& b) { b.play(1, 1, 1, 4, 45); }, fromTable(1, 4, 420, "4S", 'N', 10),
     TakeInChoice::Keep, TakeInAction::Kept, "", 1, 4, 45, false, true},
    {"table_result_taken", [](RoundBuilder& b) { b.play(1, 1, 1, 4, 45); }, fromTable(1, 4, 420, "4S", 'N', 10),
     TakeInChoice::Take, TakeInAction::Taken, "", 1, 4, 42, false, true},
    {"adjusted_score_differs", [](RoundBuilder& b) { b.add(1, 1, 1, 4, 2, 4); }, fromTable(1, 4, 420),
     TakeInChoice::Take, TakeInAction::Taken, "", 1, 4, 42, false, true},
    {"typed_reversed_line_kept_as_it_was", [](RoundBuilder& b) { b.play(1, 1, 4, 1, -42); }, fromTable(1, 4, 420),
     TakeInChoice::Keep, TakeInAction::Kept, "", 4, 1, -42, true, true},
    {"pairs_not_on_the_board", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(2, 4, 420), TakeInChoice::Take,
     TakeInAction::Refused, "pary 2 a 4 na listku nejsou", 1, 4, 0},
    {"score_the_contract_does_not_give", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(1, 4, 620, "4S", 'N', 10),
     TakeInChoice::Take, TakeInAction::Refused, "skore 620 nedava 4S hraje S, 10 zdvihu (dava 420)", 1, 4, 0},
    {"impossible_score", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(1, 4, 4200), TakeInChoice::Take,
     TakeInAction::Refused, "nemozny vysledek 4200", 1, 4, 0},
    {"vulnerable_score_on_a_board_nobody_is", [](RoundBuilder& b) { seat(b, 1, 1, 4); }, fromTable(1, 4, 620),
     TakeInChoice::Take, TakeInAction::Refused, "nemozny vysledek 620", 1, 4, 0},
    {"section_beyond_the_tournament", [](RoundBuilder& b) { seat(b, 1, 1, 4); },
     fromTable(1, 4, 420, "-", '-', -1, 1, 1, 3), TakeInChoice::Take, TakeInAction::Refused, "sekce C v turnaji neni",
     1, 4, 0},
    {"pair_seated_twice",
     [](RoundBuilder& b) {
       seat(b, 1, 1, 4);
       b.play(1, 1, 2, 4, 42);
     },
     fromTable(1, 4, 420), TakeInChoice::Take, TakeInAction::Refused,
     "na krabici 1 je hrac cislo 4 dvakrat : sekce 1 radek 1 a sekce 1 radek 2", 1, 4, 0},
};

class TakeInCase : public ::testing::TestWithParam<Case> {};

TEST_P(TakeInCase, ActsOnLineOne) {
  const Case& c = GetParam();
  RoundBuilder b(1);
  c.setUp(b);
  // The traveller starts as already written, so the last check can tell whether the take-in marked
  // it as changed.
  b.store.at(1, 1).saved = true;
  int asked = 0;
  const TakeInOutcome out = takeInResults(b.store, {LatestTableResult{c.result, 0}}, boardVulnerabilities(""),
                                          [&](const TakeInDifference& d) {
                                            ++asked;
                                            EXPECT_EQ(d.line, 1);
                                            // The director is shown the table's score in tens,
                                            // like the line it is compared with.
                                            EXPECT_EQ(d.table.scoreNS, c.result.nsScore / 10);
                                            return c.choice;
                                          });
  // The cases that expect no question and a filled or equal line answer Cancel, so a question
  // asked by mistake fails here too.
  ASSERT_FALSE(out.cancelled);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0].action, c.action);
  EXPECT_EQ(out.lines[0].reason, c.reason);
  EXPECT_EQ(out.lines[0].reversed, c.reversed && c.action != TakeInAction::Refused);
  EXPECT_EQ(asked, c.asked ? 1 : 0);
  const ResultLine& l = b.line(1, 1, 1);
  EXPECT_EQ(l.ns, c.ns);
  EXPECT_EQ(l.ew, c.ew);
  // After a refusal only the pairs are compared; the score given in such a case is not checked.
  if (c.action != TakeInAction::Refused) {
    EXPECT_EQ(l.scoreNS, c.score);
    EXPECT_EQ(l.scoreEW, -c.score);
  }
  // Only a changed traveller goes back to the file.
  EXPECT_EQ(b.store.at(1, 1).saved, out.changed() == 0);
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, TakeInCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(TakeIn, CancelLeavesTheStoreAsItWas) {
  RoundBuilder b(1);
  seat(b, 1, 1, 4);        // filled first ...
  b.play(2, 1, 1, 5, 45);  // ... then the director cancels here
  const TravellerStore before = b.store;
  // The question comes up only at the second result, when the first has already been accepted for
  // board 1. Cancelling must therefore drop that one too and not merely stop.
  const TakeInOutcome out =
      takeInResults(b.store, {{fromTable(1, 4, 420), 0}, {fromTable(1, 5, 110, "-", '-', -1, 2), 0}},
                    boardVulnerabilities(""), [](const TakeInDifference&) { return TakeInChoice::Cancel; });
  EXPECT_TRUE(out.cancelled);
  EXPECT_EQ(b.line(1, 1, 1), before.at(1, 1).lines[0]);
  EXPECT_FALSE(b.line(1, 1, 1).holdsResult());
}

TEST(TakeIn, TwoTablesForOneLineTakeTheFirstOnly) {
  RoundBuilder b(1);
  seat(b, 1, 1, 4);
  const TakeInOutcome out =
      takeInResults(b.store,
                    {{fromTable(1, 4, 420, "-", '-', -1, 1, 1), 0}, {fromTable(1, 4, 450, "-", '-', -1, 1, 2), 0}},
                    boardVulnerabilities(""), [](const TakeInDifference&) { return TakeInChoice::Take; });
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[0].action, TakeInAction::Filled);
  EXPECT_EQ(out.lines[1].action, TakeInAction::Refused);
  EXPECT_EQ(out.lines[1].reason, "radek 1 uz dostal vysledek jineho stolu");
  EXPECT_EQ(b.line(1, 1, 1).scoreNS, 42);
}

TEST(TakeIn, SignProbablyWrongIsTakenWithAdvice) {
  RoundBuilder b(1);
  // Three lines hold -42, so +42 on the fourth goes against all the others. That is only a hint of
  // a wrong sign, and the score is filled in all the same.
  for (int ns : {1, 2, 3}) b.play(1, 1, ns, ns + 10, -42);
  seat(b, 1, 4, 14);
  const TakeInOutcome out = takeInResults(b.store, {{fromTable(4, 14, 420), 0}}, boardVulnerabilities(""),
                                          [](const TakeInDifference&) { return TakeInChoice::Take; });
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0].action, TakeInAction::Filled);
  EXPECT_TRUE(out.lines[0].signAdvice);
}

TEST(TakeIn, VulnerabilityOfTheDeclarersSide) {
  // Board 2: North-South vulnerable.
  const BoardVulnerabilities v = boardVulnerabilities("");
  ASSERT_EQ(v[2], 'N');
  // South is vulnerable: 120 for the tricks and 500 for game make 620. West on the same board is
  // not, so 4S made scores 420 for East-West, which is -420 here.
  EXPECT_EQ(contractNsScore(fromTable(1, 4, 0, "4S", 'S', 10, 2), v[2]), 620);
  EXPECT_EQ(contractNsScore(fromTable(1, 4, 0, "4S", 'W', 10, 2), v[2]), -420);
  // East needs nine tricks and takes seven: two down doubled, not vulnerable, is 100 + 200 = 300
  // for North-South.
  EXPECT_EQ(contractNsScore(fromTable(1, 4, 0, "3NTX", 'E', 7, 2), v[2]), 300);
  EXPECT_EQ(contractNsScore(fromTable(1, 4, 0, "PASS"), v[2]), 0);
  // A score typed without a contract gives nothing to compute from, so there is no value, as
  // distinct from the 0 of a passed-out board.
  EXPECT_EQ(contractNsScore(fromTable(1, 4, 0), v[2]), std::nullopt);
}

TEST(TakeIn, SecondTakeInChangesNothingAndAsksOnlyWhatStillDiffers) {
  RoundBuilder b(1);
  seat(b, 1, 1, 4);
  b.play(1, 1, 2, 5, 45);  // typed; the table says 420
  seat(b, 1, 6, 3);        // the table has it the other way round
  const std::vector<LatestTableResult> journal = {{fromTable(1, 4, 420, "-", '-', -1, 1, 1), 0},
                                                  {fromTable(2, 5, 420, "-", '-', -1, 1, 2), 0},
                                                  {fromTable(3, 6, -100, "-", '-', -1, 1, 3), 0}};
  int asked = 0;
  auto keep = [&](const TakeInDifference&) {
    ++asked;
    return TakeInChoice::Keep;
  };
  const TakeInOutcome first = takeInResults(b.store, journal, boardVulnerabilities(""), keep);
  EXPECT_EQ(first.count(TakeInAction::Filled), 2);
  EXPECT_EQ(first.count(TakeInAction::Kept), 1);
  EXPECT_EQ(asked, 1);
  // Marked as saved by hand, so that a needless change by the second take-in would show.
  b.store.at(1, 1).saved = true;  // written back
  const TravellerStore after = b.store;
  const TakeInOutcome second = takeInResults(b.store, journal, boardVulnerabilities(""), keep);
  EXPECT_EQ(second.changed(), 0);
  // The line seated 6 against 3 was turned and filled the first time, so it now equals the table's
  // result.
  EXPECT_EQ(second.count(TakeInAction::Same), 2);
  EXPECT_EQ(second.count(TakeInAction::Kept), 1);
  // One question in each run: a kept result is not remembered as settled, so 450 against 420 is
  // asked about again.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(b.store.at(1, 1).saved);
  EXPECT_EQ(b.line(1, 1, 3), after.at(1, 1).lines[2]);
}

}  // namespace
}  // namespace scorer
