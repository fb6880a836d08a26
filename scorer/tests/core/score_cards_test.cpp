// Private score cards of a scored round, byte for byte, and the spread of
// board percentages.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "scorer/score_cards.hpp"
#include "golden.hpp"
#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::expectGolden;
using scorer::testing::RoundBuilder;

namespace {

struct Scored {
  Header header;
  Corrections corrections;
  ScoredRound scored;
};

Scored score(RoundBuilder& b, TournamentKind kind, int round, const std::string& name = "Podzimni turnaj") {
  Scored s;
  s.header.setName(name);
  s.header.setKind(static_cast<uint8_t>(kind));
  s.header.setSections(b.store.sections());
  s.header.setRounds(10);
  s.corrections.add(Correction{6, round, 2, -2, 4, -50.0, "Pozde"});
  ScoreOutcome o = scoreRound(b.store, static_cast<uint8_t>(kind), round, s.corrections);
  EXPECT_FALSE(o.fault);
  s.scored = ScoredRound{round, o.totals};
  return s;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace

TEST(SpreadBucket, TenthsRoundedHalfAwayFromZeroAndHeldOnTheChart) {
  const struct {
    double percentage;
    int bucket;
  } cases[] = {{100, 10}, {96.5, 10}, {95, 10}, {94.99, 9}, {85, 9},   {60, 6},
               {5, 1},    {4.99, 0},  {0, 0},   {105, 10},  {250, 10}, {-20, 0}};
  for (const auto& c : cases) EXPECT_EQ(spreadBucket(c.percentage), c.bucket) << c.percentage;
}

// Three tables, boards 1-3: an adjusted 60/40 on board 2, a minus score,
// pair 6 with a correction; pairs 7 and 8 are in the range but did not play.
TEST(ScoreCards, PairsRangeInGroupsWithoutGaps) {
  RoundBuilder b = scorer::testing::threeTables();
  b.play(3, 1, 1, 6, 62);
  b.play(3, 1, 2, 4, 62);
  b.play(3, 1, 3, 5, 20);
  b.add(3, 1, 7, 8, 0, 0);  // seated, never played
  Scored s = score(b, TournamentKind::Pairs, 3);
  const std::string cards = privateScoreCards(b.store, s.header, s.scored, s.corrections.round(3), 0, 999, 4);
  expectGolden("score_cards_pairs.txt", cards);
  for (const std::string& l : lines(cards)) {
    if (l == "\r") continue;
    EXPECT_EQ(l.size() % kScoreCardWidth, 1u) << l;  // whole cards and the CR
  }
}

// One table of four players: South shows North as the partner, the
// score stays NS's on the EW players' cards.
TEST(ScoreCards, IndividualShowsThePartner) {
  RoundBuilder b(1);
  b.play4(1, 1, 1, 2, 3, 4, 42);
  b.play4(1, 1, 5, 6, 7, 8, 11);
  b.play4(2, 1, 1, 2, 7, 8, -5);
  b.play4(2, 1, 5, 6, 3, 4, -17);
  Scored s = score(b, TournamentKind::Individual, 1, "Velmi dlouhy nazev individualu");
  expectGolden("score_cards_individual.txt",
               privateScoreCards(b.store, s.header, s.scored, s.corrections.round(1), 2, 4, 3));
}

TEST(ScoreCards, SpreadMarksAndWidthLimits) {
  RoundBuilder b(1);
  for (int board = 1; board <= 17; ++board) {
    b.play(board, 1, 1, 3, 42);  // pair 1 tops every board
    b.play(board, 1, 2, 4, -10);
  }
  b.play(18, 1, 1, 4, 42);
  b.play(18, 1, 2, 3, 42);
  Scored s = score(b, TournamentKind::Pairs, 10);
  const std::vector<std::string> card = lines(privateScoreCards(b.store, s.header, s.scored, {}, 1, 1, 1));
  auto has = [&](const std::string& l) { return std::find(card.begin(), card.end(), l + "\r") != card.end(); };
  EXPECT_TRUE(has("Sess. 10      Pair   1 | "));  // a two-digit round keeps the card 25 wide
  EXPECT_TRUE(has("10 17 ***************> | "));
  EXPECT_TRUE(has(" 5  1 *                | "));
  // Sixteen marks: the sixteenth shows as "*".
  RoundBuilder c(1);
  for (int board = 1; board <= 16; ++board) {
    c.play(board, 1, 1, 3, 42);
    c.play(board, 1, 2, 4, -10);
  }
  Scored t = score(c, TournamentKind::Pairs, 1);
  EXPECT_NE(privateScoreCards(c.store, t.header, t.scored, {}, 1, 1, 1).find("10 16 **************** | "),
            std::string::npos);
  // Twelve across prints ten; a range past 500 stops at 500.
  const std::vector<std::string> wide = lines(privateScoreCards(b.store, s.header, s.scored, {}, 1, 99999, 12));
  EXPECT_EQ(wide.front().size(), size_t{4 * kScoreCardWidth} + 1);  // pairs 1-4 only played
  EXPECT_EQ(privateScoreCards(b.store, s.header, s.scored, {}, 5, 500, 1), "");
}

// A card adds up its own competitor's corrections only, whatever else the
// list holds and wherever the printed range starts.
TEST(ScoreCards, EachCardSumsItsOwnCorrections) {
  RoundBuilder b = scorer::testing::threeTables();
  Scored s = score(b, TournamentKind::Pairs, 3);  // pair 6: -50 late
  Corrections::List list = s.corrections.round(3);
  list.push_back(Correction{6, 3, 1, 0, 0, 12.25, "Slam"});
  list.push_back(Correction{4, 3, 1, 0, 0, 7.5, "Stul"});
  list.push_back(Correction{7, 3, 0, 0, 0, -3, "Mimo"});
  for (int first : {1, 5, 6}) {
    const std::vector<std::string> card = lines(privateScoreCards(b.store, s.header, s.scored, list, first, 6, 1));
    auto has = [&](const std::string& l) { return std::find(card.begin(), card.end(), l + "\r") != card.end(); };
    EXPECT_TRUE(has("Correction      -37.75 | ")) << "from " << first;            // pair 6
    EXPECT_EQ(has("Correction        7.50 | "), first == 1) << "from " << first;  // pair 4
  }
}
