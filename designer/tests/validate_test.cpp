/*
 * Runs validateMovement over movements made by buildMovement, some with single seats or board sets
 * overwritten first, and compares the messages it returns with the valid flag it leaves on the
 * movement. Two faults are provoked: a pair seated twice in one round, and a pair meeting a board
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movement_builders.hpp"
#include "talvo/validate.hpp"

using namespace talvo;
using talvo::testing::buildMovement;
using Messages = std::vector<std::string>;

TEST(Validate, FirstOffendingSeatOnly) {
  struct Case {
    const char* what;
    talvo::testing::Shape shape;
    Messages messages;
  };
  // The first four numbers are tables, rounds, sets and boards per set. With 3, 4, 3, 1 every pair
  // plays four rounds from three sets and so must repeat one, yet a single message is expected.
  const Case cases[] = {
      {"3-table Mitchell, 3 rounds", {3, 3, 3, 1, true, 0}, {}},
      {"3-table Mitchell, 4 rounds: pair 1 meets set 1 again",
       {3, 4, 3, 1, true, 0},
       {"Par   1 hraje vicekrat rozdani  1"}},
      {"plain, 2 tables 2 rounds", {2, 2, 2, 1, false, 0}, {"Par   3 hraje vicekrat rozdani  2"}},
      {"set 2 of 2 boards starts at board 3", {3, 4, 3, 2, true, 0}, {"Par   1 hraje vicekrat rozdani  1"}},
  };
  for (const Case& c : cases) {
    Movement m = buildMovement(c.shape);
    EXPECT_EQ(validateMovement(m), c.messages) << c.what;
    EXPECT_EQ(m.valid, c.messages.empty()) << c.what;
  }
}

TEST(Validate, SeatedTwiceInOneRound) {
  // A general description that seats one pair at two tables of round 3.
  Movement m = buildMovement({4, 3, 4, 1, true, 0});
  m.descriptionType = DescriptionType::General;
  m.cell(3, 3).east = m.cell(1, 3).east;
  Messages messages = validateMovement(m);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Par 103 je v kole  3 dvakrat.");
  EXPECT_FALSE(m.valid);
}

TEST(Validate, SeatedTwiceAndSetPlayedBeforeGivesBothMessagesThenStops) {
  Movement m = buildMovement({3, 3, 3, 1, true, 0});
  // Round 2, table 2 North becomes pair 1, which sits at table 1 in round 2
  // and gets set 1 it played in round 1; the later fault is not reported.
  m.cell(2, 2).north = 1;
  m.cell(2, 2).boardSet = 1;
  m.cell(3, 3).north = 2;
  // Comparing the whole list pins order and number, so a further message about round 3 would fail
  // here.
  EXPECT_EQ(validateMovement(m), (Messages{"Par   1 je v kole  2 dvakrat.", "Par   1 hraje vicekrat rozdani  1"}));
}

TEST(Validate, AbsentCompetitorsAreCheckedAndEmptySeatsAreNot) {
  Movement m = buildMovement({3, 4, 3, 1, true, 0});
  // This shape makes pair 1 repeat set 1, so marking it absent must not silence the fault.
  m.competitor(1).present = false;
  EXPECT_FALSE(validateMovement(m).empty());
  Movement fine = buildMovement({3, 3, 3, 1, true, 0});
  fine.cell(2, 2).north = 0;
  EXPECT_TRUE(validateMovement(fine).empty());
  EXPECT_TRUE(fine.valid);
}
