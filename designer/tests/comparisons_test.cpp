// Meetings and comparisons counted from a movement's rounds, on small
// movements worked out by hand.
#include <gtest/gtest.h>

#include "movement_builders.hpp"
#include "talvo/comparisons.hpp"

namespace talvo {
namespace {

using testing::buildMovement;

// 3-table Mitchell, 3 sets of 2 boards: pairs 1-3 North (indices 1-3),
// 101-103 East (indices 4-6).  Two North pairs play all three sets at
// different tables: 6 boards compared directly.  Pair 1 and pair 101
// meet on set 1 and sit opposite on the other two: 4 boards through
// their opponents, none directly.
TEST(Comparisons, ThreeTableMitchellWorkedByHand) {
  const Movement m = buildMovement(testing::kThreeTables);
  const Comparisons c = compareBoards(m);
  EXPECT_EQ(c.sameOf(1, 2), 6);
  EXPECT_EQ(c.oppOf(1, 2), 0);
  EXPECT_EQ(c.sameOf(4, 6), 6);
  EXPECT_EQ(c.sameOf(1, 4), 0);
  EXPECT_EQ(c.oppOf(1, 4), 4);
  EXPECT_EQ(c.netOf(1, 4), -4);
  EXPECT_EQ(c.meetingsOf(1, 4), 1);
  EXPECT_EQ(c.meetingsOf(1, 2), 0);
  const LineBalance lines = lineBalanceOf(m, c);
  EXPECT_EQ(lines.crossLine, (Spread{0, 0, true}));
  EXPECT_EQ(lines.withinLine, (Spread{6, 6, true}));
  const Balance b = balanceOf(c);
  EXPECT_EQ(b.same, (Spread{0, 6, true}));
  EXPECT_EQ(b.net, (Spread{-4, 6, true}));
}

// North and East exchanged at table 2 in round 1: pair 2 now sits East on
// set 2, compared directly with the East pairs that play set 2 elsewhere.
TEST(Comparisons, AnExchangeTurnsOppositeIntoSame) {
  Movement m = buildMovement(testing::kThreeTables);
  std::swap(m.cell(2, 1).north, m.cell(2, 1).east);
  const Comparisons c = compareBoards(m);
  // Set 2 (boards 3-4) is played by 2-102 at table 2 in round 1, by 1-103
  // at table 1 in round 2 and by 3-101 at table 3 in round 3.
  EXPECT_EQ(c.sameOf(2, 6), 2);  // 2 and 103 both East on set 2
  EXPECT_EQ(c.sameOf(1, 2), 4);  // no longer on set 2
  EXPECT_EQ(c.sameOf(1, 5), 2);  // 1 and 102 both North on set 2
}

TEST(Comparisons, FirstRepeatedMeetingOfASkipMitchellPlayedAsManyRoundsAsTables) {
  const Movement m = buildMovement({6, 6, 6, 2, true, 3});
  const RepeatedMeeting r = firstRepeatedMeeting(m);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.second, 101);
  EXPECT_EQ(r.round, 6);
  EXPECT_EQ(movementNotes(m), std::vector<std::string>{"Pozor: pary 1 a 101 se v kole 6 potkaji podruhe."});
  EXPECT_EQ(firstRepeatedMeeting(buildMovement(testing::kSkip)).round, 0);
  EXPECT_TRUE(movementNotes(buildMovement(testing::kSkip)).empty());
}

// 4 tables, 5 sets, no skip: round 1 plays sets 1, 2, 4, 5, round 2 sets
// 2, 3, 5, 1, round 3 sets 3, 4, 1, 2.
TEST(Comparisons, TimesEachSetIsPlayedCountsEveryTable) {
  const Movement m = buildMovement({4, 3, 5, 1, true, 0});
  EXPECT_EQ(timesEachSetIsPlayed(m), (std::vector<int>{0, 3, 3, 2, 2, 2}));
  EXPECT_EQ(movementNotes(m), std::vector<std::string>{"Pozor: rozdani 1 se hraje 3krat, rozdani 3 jen 2krat."});
}

}  // namespace
}  // namespace talvo
