// Round 1 and the later rounds of created movements, checked by
// properties of the seating grid rather than by the generator's rules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "movement_builders.hpp"
#include "talvo/generate.hpp"

using namespace talvo;
using talvo::testing::buildMovement;
using talvo::testing::Shape;

namespace {

// What the check of a movement has seen so far, across its rounds.
struct Seen {
  std::vector<std::string> faults;
  std::map<int, std::set<int>> setsPlayed;
  std::set<std::pair<int, int>> meetings;
  void fault(std::string s) { faults.push_back(std::move(s)); }
};

// What must hold at table t in round r; each competitor there counted in seatedHere.
void tableFaults(const Movement& m, bool mitchell, int r, int t, std::map<int, int>& seatedHere, Seen& seen) {
  const SeatingCell& c = m.cell(t, r);
  if (c.boardSet < 1 || c.boardSet > m.setCount)
    seen.fault("round " + std::to_string(r) + ": no set at table " + std::to_string(t));
  for (int who : {int(c.north), int(c.east)}) {
    if (who < 1 || who > m.competitorCount) {
      seen.fault("round " + std::to_string(r) + ": empty seat");
      continue;
    }
    ++seatedHere[who];
    if (m.competitor(who).tableInRound[size_t(r - 1)] != t)
      seen.fault("competitor " + std::to_string(who) + " table record wrong in round " + std::to_string(r));
    if (mitchell && !seen.setsPlayed[who].insert(c.boardSet).second)
      seen.fault("competitor " + std::to_string(who) + " plays set " + std::to_string(c.boardSet) + " twice");
  }
  if (mitchell) {
    // North is the NS pair, East the EW pair, in the canonical Mitchell.
    if (c.north > m.tableCount || c.east <= m.tableCount) seen.fault("NS/EW mixed in round " + std::to_string(r));
    if (!seen.meetings.insert({c.north, c.east}).second)
      seen.fault("pairs " + std::to_string(c.north) + " and " + std::to_string(c.east) + " meet twice");
  }
}

// What must hold in every round of a created movement, found from the grid.
std::vector<std::string> propertyFaults(const Movement& m, bool mitchell) {
  Seen seen;
  for (int r = 1; r <= m.roundCount; ++r) {
    std::map<int, int> seatedHere;
    for (int t = 1; t <= m.tableCount; ++t) tableFaults(m, mitchell, r, t, seatedHere, seen);
    for (int who = 1; who <= m.competitorCount; ++who)
      if (seatedHere[who] != 1)
        seen.fault("competitor " + std::to_string(who) + " seated " + std::to_string(seatedHere[who]) +
                   " times in round " + std::to_string(r));
  }
  // Successors and predecessors are inverse permutations.
  for (int i = 1; i <= m.competitorCount; ++i)
    if (m.competitor(m.competitor(i).successor).predecessor != i)
      seen.fault("competitor cycle broken at " + std::to_string(i));
  for (int s = 1; s <= m.setCount; ++s)
    if (m.boardSet(m.boardSet(s).successor).predecessor != s) seen.fault("set cycle broken at " + std::to_string(s));
  return seen.faults;
}

std::string describe(const Shape& s) {
  return std::string(s.mitchell ? "Mitchell " : "plain ") + std::to_string(s.tables) + " tables " +
         std::to_string(s.rounds) + " rounds " + std::to_string(s.sets) + " sets skip " + std::to_string(s.skipAfter);
}

std::vector<Shape> canonicalMitchells() {
  std::vector<Shape> shapes;
  for (int n = 3; n <= 15; ++n) {
    if (n % 2 == 1) {
      shapes.push_back({n, n, n, 2, true, 0});
    } else {
      shapes.push_back({n, n, n, 2, true, 0});          // relay and bye stand in the middle
      shapes.push_back({n, n - 1, n, 2, true, n / 2});  // the default skip
    }
  }
  return shapes;
}

}  // namespace

TEST(Generate, CanonicalMitchellsSeatEveryPairOncePlayEachSetOnceAndMeetOnce) {
  for (const Shape& s : canonicalMitchells()) {
    Movement m = buildMovement(s);
    EXPECT_EQ(propertyFaults(m, true), std::vector<std::string>{}) << describe(s);
    EXPECT_TRUE(m.valid) << describe(s);
  }
}

TEST(Generate, EvenMitchellWithoutSkipSharesOneSetBetweenTheEndTablesAndRestsAnother) {
  for (int n = 4; n <= 14; n += 2) {
    Movement m = buildMovement({n, n, n, 1, true, 0});
    for (int r = 1; r <= m.roundCount; ++r) {
      std::map<int, int> tablesOfSet;
      for (int t = 1; t <= n; ++t) ++tablesOfSet[m.cell(t, r).boardSet];
      EXPECT_EQ(tablesOfSet.size(), size_t(n - 1)) << n << " tables, round " << r;             // one set rests
      EXPECT_EQ(m.cell(1, r).boardSet, m.cell(n, r).boardSet) << n << " tables, round " << r;  // the relay
    }
  }
}

TEST(Generate, PlainMovementsSeatEveryCompetitorOncePerRound) {
  for (int n = 1; n <= 15; ++n) {
    // There is one round less than there are competitors: 15 tables give 29 rounds. Passing false
    // below leaves out the checks for repeated sets and meetings, which are asked of Mitchells
    // only.
    Shape s{n, std::min(2 * n - 1, 40), 2 * n, 1, false, 0};
    Movement m = buildMovement(s);
    EXPECT_EQ(propertyFaults(m, false), std::vector<std::string>{}) << describe(s);
  }
}

TEST(Generate, FirstRoundSetsAndStarts) {
  struct Case {
    Shape shape;
    std::vector<int> round1Sets;
  };
  const Case cases[] = {
      {{4, 4, 5, 1, true, 0}, {1, 2, 4, 5}},        // set 3 rests between the halves
      {{3, 3, 3, 1, true, 0}, {1, 2, 3}},           // odd: no shift
      {{4, 4, 4, 1, true, 0}, {1, 2, 4, 1}},        // tables 1 and 4 share set 1
      {{6, 6, 6, 1, true, 3}, {1, 2, 3, 4, 5, 6}},  // a skip: no shift
  };
  for (const Case& c : cases) {
    Movement m = buildMovement(c.shape);
    std::vector<int> sets;
    for (int t = 1; t <= m.tableCount; ++t) sets.push_back(m.cell(t, 1).boardSet);
    EXPECT_EQ(sets, c.round1Sets) << describe(c.shape);
  }
  Movement m = buildMovement({4, 4, 5, 1, true, 0});
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(m.competitor(m.cell(t, 1).east).number, 100 + t);
  EXPECT_EQ(m.competitor(m.cell(1, 2).east).number, 104);
  EXPECT_EQ(m.cell(1, 2).boardSet, 2);
}

TEST(Generate, SkipMovesEastWestTwoTablesInTheSkipRoundOnly) {
  Movement m = buildMovement({6, 6, 6, 1, true, 3});
  for (int r = 2; r <= 6; ++r)
    for (int pair = 7; pair <= 12; ++pair) {
      int before = m.competitor(pair).tableInRound[size_t(r - 2)];
      int now = m.competitor(pair).tableInRound[size_t(r - 1)];
      // Adding 6 keeps the remainder from going negative when a pair wraps: table 6 to 1 gives 1,
      // and table 5 to 1 in the skip round gives 2. A skip after round 3 shows in the move into
      // round 4.
      EXPECT_EQ((now - before + 6) % 6, r == 4 ? 2 : 1) << "pair " << pair << " round " << r;
    }
}

TEST(Generate, PlainTwoTables) {
  Movement m = buildMovement({2, 2, 2, 1, false, 0});
  auto numbers = [&](int t, int r) {
    return std::pair{int(m.competitor(m.cell(t, r).north).number), int(m.competitor(m.cell(t, r).east).number)};
  };
  EXPECT_EQ(numbers(1, 1), std::pair(1, 2));
  EXPECT_EQ(numbers(2, 1), std::pair(3, 4));
  // Each seat takes the successor of the competitor who sat there: 1, 2 become 2, 3, and 4 is
  // followed by 1.
  EXPECT_EQ(numbers(1, 2), std::pair(2, 3));
  EXPECT_EQ(numbers(2, 2), std::pair(4, 1));
}

TEST(Generate, FindCompetitorByNumberLooksOnlyAtUsedEntries) {
  Movement m = buildMovement({3, 3, 3, 1, true, 0});
  EXPECT_EQ(findCompetitorByNumber(m, 102), 5);
  EXPECT_EQ(findCompetitorByNumber(m, 3), 3);
  EXPECT_EQ(findCompetitorByNumber(m, 0), 0);
  m.competitor(7).number = 77;  // beyond the competitor count
  // Three tables use indexes 1 to 6. Index 7 can be stored but lies outside the search, and 0 is
  // the answer for not found.
  EXPECT_EQ(findCompetitorByNumber(m, 77), 0);
}

TEST(Generate, ExchangingASuccessorKeepsBothCyclesPermutations) {
  Movement m = buildMovement({5, 5, 5, 1, true, 0});
  // Set 1 gets successor 3, which was set 2's: set 2 gets set 1's old 2.
  EXPECT_EQ(exchangeSetSuccessor(m, 1, 3), 2);
  EXPECT_EQ(m.boardSet(1).successor, 3);
  EXPECT_EQ(m.boardSet(2).successor, 2);
  EXPECT_EQ(m.boardSet(3).predecessor, 1);
  EXPECT_EQ(m.boardSet(2).predecessor, 2);
  // Pair 101 (index 6) gets the successor of pair 103 (index 8).
  const int g = exchangeCompetitorSuccessor(m, 6, m.competitor(8).successor);
  EXPECT_EQ(g, 8);
  for (int i = 1; i <= m.competitorCount; ++i) EXPECT_EQ(m.competitor(m.competitor(i).successor).predecessor, i) << i;
  for (int s = 1; s <= m.setCount; ++s) EXPECT_EQ(m.boardSet(m.boardSet(s).successor).predecessor, s) << s;
  // Its own successor again changes nothing.
  Movement same = m;
  exchangeSetSuccessor(same, 4, same.boardSet(4).successor);
  EXPECT_EQ(same.boardSet(4).successor, m.boardSet(4).successor);
  EXPECT_EQ(same.boardSet(4).predecessor, m.boardSet(4).predecessor);
}
