// The search that writes the library's Howells, run on small tables where
// it ends at once.  Its plans are checked by the designer's own count of
// comparisons (from the movement's rounds, not the search's sums).
#include <gtest/gtest.h>

#include <algorithm>

#include "howell_search.hpp"
#include "talvo/comparisons.hpp"
#include "talvo/description.hpp"
#include "talvo/validate.hpp"

namespace talvo::library {
namespace {

Movement searched(int tables, int boardsPerSet, uint64_t seed) {
  return howellMovement(searchHowell(tables, boardsPerSet, {seed, 100, {}}), "Howell");
}

// Four tables, 3-board sets: the perfect Howell, in which every two pairs
// are compared directly on as many boards as through their opponents.
TEST(HowellSearch, FourTablesGiveEveryTwoPairsNetZeroAndNineBoardsCompared) {
  Movement m = searched(4, 3, 4);
  EXPECT_TRUE(validateMovement(m).empty());
  const Comparisons c = compareBoards(m);
  for (int p = 1; p <= 8; ++p)
    for (int q = p + 1; q <= 8; ++q) {
      EXPECT_EQ(c.meetingsOf(p, q), 1) << p << "-" << q;
      EXPECT_EQ(c.netOf(p, q), 0) << p << "-" << q;
      EXPECT_EQ(c.sameOf(p, q), 9) << p << "-" << q;
    }
}

struct Case {
  int tables;
  int boardsPerSet;
  int widestNet;  // no movement does better
};

class SearchCase : public ::testing::TestWithParam<Case> {};

// Every pair meets every other once and plays every set once, each set
// is played at as many tables as there are, and the nets are as narrow
// as any movement's, as the search itself reports them.
TEST_P(SearchCase, CompleteHowellAsBalancedAsAnyCanBe) {
  const Case k = GetParam();
  const HowellPlan plan = searchHowell(k.tables, k.boardsPerSet, {7, 100, {}});
  EXPECT_TRUE(balancedAsFarAsPossible(plan));
  Movement m = howellMovement(plan, "Howell");
  EXPECT_TRUE(validateMovement(m).empty());
  EXPECT_EQ(m.roundCount, 2 * k.tables - 1);
  const Comparisons c = compareBoards(m);
  for (int p = 1; p <= 2 * k.tables; ++p)
    for (int q = p + 1; q <= 2 * k.tables; ++q) EXPECT_EQ(c.meetingsOf(p, q), 1) << p << "-" << q;
  const std::vector<int> times = timesEachSetIsPlayed(m);
  for (int s = 1; s <= m.setCount; ++s) EXPECT_EQ(times[static_cast<size_t>(s)], k.tables) << "set " << s;
  const Balance b = balanceOf(c);
  EXPECT_EQ(b.net.min, -k.widestNet);
  EXPECT_EQ(b.net.max, k.widestNet);
  EXPECT_EQ(plan.minNet, b.net.min);
  EXPECT_EQ(plan.maxNet, b.net.max);
}

INSTANTIATE_TEST_SUITE_P(Tables, SearchCase,
                         ::testing::Values(Case{3, 3, 6}, Case{4, 3, 0}, Case{5, 3, 6}, Case{6, 3, 0}, Case{8, 2, 0}));

// The set order of the unbalanced 4-table Howell the library had: one
// North/East exchange at one table for the whole session balances it.
TEST(HowellSearch, GivenSetOrderIsKeptWhenExchangesBalanceIt) {
  const HowellPlan plan = searchHowell(4, 3, {1, 100, {0, 2, 4, 1}});
  EXPECT_EQ(plan.restartsUsed, 1);
  EXPECT_EQ(plan.setOffset, (std::vector<int>{0, 2, 4, 1}));
  EXPECT_EQ(std::count(plan.exchanged.begin(), plan.exchanged.end(), true), 1);
  EXPECT_EQ(plan.minNet, 0);
  EXPECT_EQ(plan.maxNet, 0);
}

// Seeded: the same seed and budget write the same file.
TEST(HowellSearch, SameSeedGivesTheSameFile) {
  EXPECT_EQ(writeDescription(searched(6, 3, 11)), writeDescription(searched(6, 3, 11)));
}

}  // namespace
}  // namespace talvo::library
