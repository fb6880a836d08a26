/*
 * Checks which deal file lines become a BoardDeal and which are refused. The cases start from one
 * whole deal held as four hand strings, which dealLine joins behind the conditions. Accepted lines
 * are judged by the vulnerability and dealer read, and in the first test by card owners too.
 */
#include <gtest/gtest.h>

#include "deal_text.hpp"

namespace ddsolve {
namespace {

using testing::dealLine;

// Board 1 of the deal file's own example.
const std::string kNorth = "T9762;T9743;8;J6;", kSouth = "3;AK;AKQJ62;KT72;", kWest = "A8;8652;T974;Q53;",
                  kEast = "KQJ54;QJ;53;A984;";

TEST(SolvableDeal, AWholeDealKeepsItsCardsWhereTheLinePutsThem) {
  // The hands go in as North, South, West, East, not clockwise; two swapped would still make a
  // whole deal, so only the owners below show it.
  auto d = testing::solvable(dealLine(" 1 - N", kNorth, kSouth, kWest, kEast));
  ASSERT_TRUE(d);
  // Ranks count down from the ace at 0, so the ten is 4.
  EXPECT_EQ(d->cards.owner(dealcore::cardNumber(0, 4)), dealcore::kNorth);  // spade ten
  EXPECT_EQ(d->cards.owner(dealcore::cardNumber(1, 0)), dealcore::kSouth);  // heart ace
  EXPECT_EQ(d->cards.owner(dealcore::cardNumber(0, 0)), dealcore::kWest);   // spade ace
  EXPECT_EQ(d->cards.owner(dealcore::cardNumber(3, 0)), dealcore::kEast);   // club ace
  EXPECT_EQ(d->vulnerability, '-');
  EXPECT_EQ(d->dealer, 'N');
}

TEST(SolvableDeal, LinesThatAreNoWholeDealAreNotSolved) {
  const struct {
    const char* why;
    // The blank case drops its last semicolon, keeping that hand 17 characters wide and the later
    // hands in their columns.
    std::string line;
  } cases[] = {
      {"lower-case card", dealLine(" 1 - N", "t9762;T9743;8;J6;", kSouth, kWest, kEast)},
      {"card twice", dealLine(" 1 - N", "T9762;T9743;8;J6;", "3;AK;AKQJ62;KT7T;", kWest, kEast)},
      {"twelve cards", dealLine(" 1 - N", "T9762;T9743;8;J;", kSouth, kWest, kEast)},
      {"unknown vulnerability", dealLine(" 1 X N", kNorth, kSouth, kWest, kEast)},
      {"unknown dealer", dealLine(" 1 - Q", kNorth, kSouth, kWest, kEast)},
      {"hand shifted by a column", " 1 - N  " + kNorth + " " + kSouth + " " + kWest + " " + kEast},
      {"hands missing", " 1 - N " + kNorth + " " + kSouth},
      {"empty line", ""},
      {"blank inside a suit", dealLine(" 1 - N", "T97 62;T9743;8;J6", kSouth, kWest, kEast)},
  };
  for (const auto& c : cases) EXPECT_FALSE(testing::solvable(c.line)) << c.why;
}

TEST(SolvableDeal, ALineWithoutItsClosingBlankOrWithALineEndServesToo) {
  std::string line = dealLine(" 4 B W", kNorth, kSouth, kWest, kEast);
  // 79 characters become 78.
  line.pop_back();
  ASSERT_EQ(line.size(), 78u);
  for (const std::string& l : {line, line + "\r\n", line + " \r\n"}) {
    auto d = testing::solvable(l);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->vulnerability, 'B');
    EXPECT_EQ(d->dealer, 'W');
  }
}

}  // namespace
}  // namespace ddsolve
