// Choices the publisher makes from the scorer's data.
#include "vyvesit/gather.hpp"

#include <gtest/gtest.h>

namespace vyvesit {
namespace {

scorer::RoundResultEntry pair(int number, double percentage, int north, int east) {
  scorer::RoundResultEntry e;
  e.number = number;
  e.percentage = percentage;
  e.boards = north + east;
  e.north = north;
  e.east = east;
  e.matchpoints = static_cast<int>(percentage);
  return e;
}

std::vector<int> numbers(const RankingTable& t) {
  std::vector<int> n;
  for (const auto& c : t.entries) n.push_back(c.number);
  return n;
}

TEST(RankingLists, SplitByDirectionOnlyWhenEveryPairPlayedInOneDirection) {
  scorer::RoundResults mitchell;
  mitchell.entries = {pair(1, 60, 24, 0), pair(2, 40, 24, 0), pair(3, 55, 0, 24), pair(4, 45, 0, 24)};
  std::vector<RankingTable> lists = rankingLists(mitchell, 1, false, 0);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].which, scorer::RankingList::North);
  EXPECT_EQ(numbers(lists[0]), (std::vector<int>{1, 2}));
  EXPECT_EQ(numbers(lists[1]), (std::vector<int>{3, 4}));

  // A Howell: pairs change direction, so one field and one list.
  scorer::RoundResults howell;
  howell.entries = {pair(1, 60, 12, 12), pair(2, 40, 24, 0), pair(3, 55, 0, 24), pair(4, 45, 12, 12)};
  lists = rankingLists(howell, 1, false, 0);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].which, scorer::RankingList::All);
  EXPECT_EQ(numbers(lists[0]), (std::vector<int>{1, 3, 4, 2}));

  // Asked for: two lists for the Mitchell, one for the Howell, whose
  // split would leave pairs out (gatherRound refuses that request).
  EXPECT_EQ(rankingLists(mitchell, 1, false, 2).size(), 2u);
  lists = rankingLists(howell, 1, false, 2);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].which, scorer::RankingList::All);
  EXPECT_EQ(rankingLists(mitchell, 1, false, 1).size(), 1u);
}

TEST(Boards, OnlyBoardsWithResultsWithTheirTopAndLinesInSectionOrder) {
  scorer::TravellerStore store(2);
  auto line = [](int ns, int ew, int16_t score) {
    scorer::ResultLine l;
    l.ns = static_cast<int16_t>(ns);
    l.ew = static_cast<int16_t>(ew);
    l.scoreNS = score;
    l.scoreEW = static_cast<int16_t>(-score);
    l.kindNS = l.kindEW = scorer::ResultKind::Played;
    return l;
  };
  store.at(3, 2).lines[0] = line(5, 6, 42);
  store.at(3, 1).lines[4] = line(1, 2, -5);
  store.slot(3).resultCount = 2;
  const std::vector<Board> boards = boardsOf(store);
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0].number, 3);
  EXPECT_EQ(boards[0].top, 2);
  EXPECT_EQ(boards[0].vulnerability, 'E');  // the standard conditions until a deal says otherwise
  EXPECT_EQ(boards[0].dealer, 'S');
  ASSERT_EQ(boards[0].rows.size(), 2u);
  EXPECT_EQ(boards[0].rows[0].section, 1);
  EXPECT_EQ(boards[0].rows[0].scoreNS, -50);  // points, not the stored tens
  EXPECT_EQ(boards[0].rows[1].section, 2);
  EXPECT_EQ(boards[0].rows[1].scoreEW, -420);
}

}  // namespace
}  // namespace vyvesit
