// Deals whose double-dummy results can be worked out by hand.
#include <gtest/gtest.h>

#include "ddsolve/ddsolve.hpp"
#include "deal_text.hpp"

namespace ddsolve {
namespace {

using testing::dealLine;
using testing::kAll;

// Each hand holds one suit: North spades, East hearts, South diamonds,
// West clubs.  The holder of a suit (or its partner) ruffs every lead
// with it, so that side takes all 13 tricks in its suits; in no trump
// the opening leader runs its own suit, so every declarer takes none.
BoardDeal oneSuitEach(char vulnerability, char dealer) {
  std::string conditions = std::string(" 1 ") + vulnerability + " " + dealer;
  auto d = testing::solvable(dealLine(conditions, kAll + ";;;;", ";;" + kAll + ";;", ";;;" + kAll + ";",
                                      ";" + kAll + ";;;"));
  EXPECT_TRUE(d.has_value());
  return *d;
}

// The same with the suits turned one seat: East-West hold the spades.
BoardDeal oneSuitEachTurned() {
  auto d =
      testing::solvable(dealLine(" 2 E E", ";" + kAll + ";;;", ";;;" + kAll + ";", ";;" + kAll + ";;", kAll + ";;;;"));
  EXPECT_TRUE(d.has_value());
  return *d;
}

// North holds the four top spades and the three top cards of every other
// suit: whoever leads, North wins every trick in no trump.
BoardDeal northHoldsTheTops() {
  auto d = testing::solvable(dealLine(" 3 - S", "AKQJ;AKQ;AKQ;AKQ;", ";765432;JT98765;;", ";;432;JT98765432;",
                                      "T98765432;JT98;;;"));
  EXPECT_TRUE(d.has_value());
  return *d;
}

// Two threads are plenty for these deals on a shared machine.
class DoubleDummy : public ::testing::Test {
 protected:
  void SetUp() override { setSolverThreads(2); }
};

TrickTable table(std::array<int, kSeats> spades, std::array<int, kSeats> hearts, std::array<int, kSeats> diamonds,
                 std::array<int, kSeats> clubs, std::array<int, kSeats> noTrump) {
  return TrickTable{{spades, hearts, diamonds, clubs, noTrump}};
}

TEST_F(DoubleDummy, OneSuitInEachHandGivesTheSuitsToTheirHoldersAndNothingInNoTrump) {
  std::vector<BoardDeal> deals{oneSuitEach('-', 'N'), oneSuitEachTurned()};
  BatchOutcome out = analyse(deals);
  ASSERT_TRUE(out.ok()) << out.error;
  ASSERT_EQ(out.analyses.size(), 2u);
  //                    N   E   S   W
  EXPECT_EQ(out.analyses[0].table, table({13, 0, 13, 0}, {0, 13, 0, 13}, {13, 0, 13, 0}, {0, 13, 0, 13}, {0, 0, 0, 0}));
  EXPECT_EQ(out.analyses[1].table, table({0, 13, 0, 13}, {13, 0, 13, 0}, {0, 13, 0, 13}, {13, 0, 13, 0}, {0, 0, 0, 0}));
}

TEST_F(DoubleDummy, ParIsTheGrandSlamInSpadesForTheSideHoldingThemAtTheBoardsVulnerability) {
  struct Case {
    BoardDeal deal;
    int scoreNS;
    std::string contract;
  } cases[] = {
      {oneSuitEach('-', 'N'), 1510, "7S-NS"},
      {oneSuitEach('N', 'E'), 2210, "7S-NS"},
      {oneSuitEach('E', 'W'), 1510, "7S-NS"},  // East-West vulnerable: North-South are not
      {oneSuitEach('B', 'S'), 2210, "7S-NS"},
      {oneSuitEachTurned(), -2210, "7S-EW"},  // board conditions "E": East-West vulnerable
  };
  std::vector<BoardDeal> deals;
  for (const Case& c : cases) deals.push_back(c.deal);
  BatchOutcome out = analyse(deals);
  ASSERT_TRUE(out.ok()) << out.error;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.analyses[i].par.scoreNS, cases[i].scoreNS);
    EXPECT_EQ(out.analyses[i].par.contracts, std::vector<std::string>{cases[i].contract});
  }
}

TEST_F(DoubleDummy, TheHandWithEveryTopCardTakesAllTricksInNoTrumpFromEitherSide) {
  BatchOutcome out = analyse(std::vector<BoardDeal>{northHoldsTheTops()});
  ASSERT_TRUE(out.ok()) << out.error;
  const TrickTable& t = out.analyses[0].table;
  EXPECT_EQ(t.at(Strain::NoTrump, Seat::North), 13);
  EXPECT_EQ(t.at(Strain::NoTrump, Seat::South), 13);
  EXPECT_EQ(t.at(Strain::NoTrump, Seat::East), 0);
  EXPECT_EQ(t.at(Strain::NoTrump, Seat::West), 0);
  // Seven no trump by North-South, not vulnerable.  East-West's best
  // sacrifice, seven spades by East, loses North's four trumps and three
  // hearts: 1700 doubled, more than the grand slam is worth.
  EXPECT_EQ(out.analyses[0].par.scoreNS, 1520);
}

TEST_F(DoubleDummy, MoreDealsThanOneBatchCallTakesComeBackInTheirOrder) {
  std::vector<BoardDeal> deals;
  deals.reserve(45);
  for (int i = 0; i < 45; ++i) deals.push_back(i % 3 == 2 ? oneSuitEachTurned() : oneSuitEach('-', 'N'));
  BatchOutcome out = analyse(deals);
  ASSERT_TRUE(out.ok()) << out.error;
  ASSERT_EQ(out.analyses.size(), deals.size());
  for (size_t i = 0; i < deals.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.analyses[i].table.at(Strain::Spades, Seat::North), i % 3 == 2 ? 0 : 13);
    EXPECT_EQ(out.analyses[i].par.scoreNS, i % 3 == 2 ? -2210 : 1510);
  }
}

// Every hand moved one seat clockwise: what North took, East now takes.
BoardDeal turned(const BoardDeal& d) {
  BoardDeal out = d;
  out.cards.clear();
  for (int card = 1; card <= dealcore::kCards; ++card)
    for (Seat seat : kAllSeats)
      if (d.cards.owner(card) == dealHand(seat))
        out.cards.give(card, dealHand(static_cast<Seat>((static_cast<int>(seat) + 1) % kSeats)));
  return out;
}

TEST_F(DoubleDummy, TurningTheHandsOneSeatTurnsTheTable) {
  // The deal file's own example boards: no seat is like another.
  std::vector<BoardDeal> deals;
  for (const char* line : {" 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984; ",
                           " 3 E S AK753;94;AJ62;62; ;AKQJ52;T93;KQT4; J964;863;84;8753; QT82;T7;KQ75;AJ9; "}) {
    auto d = testing::solvable(line);
    ASSERT_TRUE(d);
    deals.push_back(*d);
    deals.push_back(turned(*d));
  }
  BatchOutcome out = analyse(deals);
  ASSERT_TRUE(out.ok()) << out.error;
  for (size_t i = 0; i < deals.size(); i += 2)
    for (int strain = 0; strain < kStrains; ++strain)
      for (Seat seat : kAllSeats) {
        const Seat next = static_cast<Seat>((static_cast<int>(seat) + 1) % kSeats);
        EXPECT_EQ(out.analyses[i + 1].table.at(static_cast<Strain>(strain), next),
                  out.analyses[i].table.at(static_cast<Strain>(strain), seat))
            << "deal " << i << " strain " << strain << " seat " << seatLetter(seat);
      }
}

TEST_F(DoubleDummy, NothingToSolveSucceedsWithNoResults) {
  BatchOutcome out = analyse(std::span<const BoardDeal>{});
  EXPECT_TRUE(out.ok());
  EXPECT_TRUE(out.analyses.empty());
  EXPECT_EQ(solverThreads(), 2);
}

}  // namespace
}  // namespace ddsolve
