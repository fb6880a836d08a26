// Table cards and guide cards, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "golden_file.hpp"
#include "movement_builders.hpp"
#include "talvo/cards.hpp"

using namespace talvo;
using namespace talvo::testing;

namespace {

// Starts from the built movement and changes only its description type and extra rounds, so the
// seating stays that of the shape.
Movement generalFrom(const Shape& s, DescriptionType type = DescriptionType::General, int extra = 0) {
  Movement m = buildMovement(s);
  m.descriptionType = type;
  m.extraRoundsPerGroup = static_cast<int16_t>(extra);
  return m;
}

// Refuses an LF without a CR before it, and a text whose last line is not ended. An empty text
// passes.
bool everyLineEndsInCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  return text.empty() || text.substr(text.size() - 2) == "\r\n";
}

}  // namespace

TEST(TableCards, GoldenFiles) {
  struct Case {
    const char* file;
    Movement movement;
    bool pageBreak;
  };
  Movement absent = buildMovement(kRelay);
  // The relay has four tables, so entries 1 to 4 are pairs 1 to 4 and entries 5 to 8 are pairs 101
  // to 104; entry 6 is therefore pair 102.
  absent.competitor(6).present = false;  // pair 102: "--" on the cards
  const Case cases[] = {
      {"listky_relay4_pagebreak.dat", buildMovement(kRelay), true},
      {"listky_relay4_tilde.dat", absent, false},
      {"listky_skip6.dat", buildMovement(kSkip), false},
      {"listky_general3.dat", generalFrom({3, 3, 3, 2, true, 0}), false},
      {"listky_split3.dat", generalFrom({3, 4, 3, 2, true, 0}, DescriptionType::SplitRound, 1), true},
  };
  for (const Case& c : cases) {
    TableCards cards = makeTableCards(c.movement, c.pageBreak);
    // An empty fault means the cards were made, so a refusal shows up here before the golden file
    // is compared.
    EXPECT_EQ(cards.fault, "") << c.file;
    EXPECT_TRUE(everyLineEndsInCrLf(cards.text)) << c.file;
    expectGoldenFile(c.file, cards.text);
  }
}

TEST(TableCards, SkipMitchellShowsTheNormalMove) {
  TableCards cards = makeTableCards(buildMovement(kSkip), false);
  // Table 1: NS pair 1 stays, EW pair 101 goes up to table 2, the boards
  // go down to table 6 and come from table 2.
  EXPECT_NE(cards.text.find("Boards from:  2\r\n"), std::string::npos);
  EXPECT_NE(cards.text.find("Next:  |   *      2E              6\r\n"), std::string::npos) << cards.text;
}

TEST(TableCards, GeneralMovementsThatCannotBeFollowedAreRefusedWhole) {
  struct Case {
    const char* what;
    Movement movement;
    std::string fault;
  };
  Movement missing = generalFrom({3, 3, 3, 1, true, 0});
  // The pair's entry is kept before the seat is cleared, because the last check of this test marks
  // that same pair absent.
  const int gone = missing.cell(2, 3).east;
  missing.cell(2, 3).east = 0;                            // the pair at table 2 in round 3 is nowhere
  Movement resting = generalFrom({3, 3, 4, 1, true, 0});  // set 1 rests in round 2
  const Case cases[] = {
      {"a present pair not seated in the next round", missing, "Chybi hrac pro nasledujici sestavu."},
      {"a set not played in the next round", resting, "Chybejici krabice."},
  };
  for (const Case& c : cases) {
    TableCards cards = makeTableCards(c.movement, false);
    EXPECT_EQ(cards.fault, c.fault) << c.what;
    // The text must be empty even though the cards of some rounds could have been made: a fault
    // gives no partial output.
    EXPECT_EQ(cards.text, "") << c.what;
  }
  // An absent pair needs no seat in the next round.
  missing.competitor(gone).present = false;
  EXPECT_EQ(makeTableCards(missing, false).fault, "");
}

TEST(GuideCards, GoldenFilesSideBySide) {
  struct Case {
    const char* file;
    Shape shape;
    int perRow;
  };
  // The last case puts all twelve pairs of the six-table movement in a single row, and the first
  // puts each card in a row of its own.
  const Case cases[] = {
      {"kam_relay4_1.dat", kRelay, 1},
      {"kam_relay4_3.dat", kRelay, 3},
      {"kam_skip6_12.dat", kSkip, 12},
  };
  for (const Case& c : cases) {
    std::string text = makeGuideCards(buildMovement(c.shape), c.perRow);
    EXPECT_TRUE(everyLineEndsInCrLf(text)) << c.file;
    expectGoldenFile(c.file, text);
  }
}

TEST(GuideCards, RowsFollowRoundOneAndLeaveAbsentPairsOut) {
  Movement m = buildMovement(kRelay);
  std::string text = makeGuideCards(m, 3);
  // Each card is 20 characters wide with its colon, so three cards and the CR LF make 62. The
  // order is table by table in round 1, North-South before East-West.
  EXPECT_EQ(text.substr(0, 62), "  Pair:   1        :  Pair: 101        :  Pair:   2        :\r\n");
  EXPECT_NE(text.find("  Pair: 102        :  Pair:   3        :  Pair: 103        :\r\n"), std::string::npos);
  // Eight cards at three a row leave two for the last row, which ends after them without filler.
  EXPECT_NE(text.find("\r\n  Pair:   4        :  Pair: 104        :\r\n"), std::string::npos);
  // Entry 5 is the first East-West pair, who meet pair 1 at table 1 in round 1.
  m.competitor(5).present = false;  // pair 101
  text = makeGuideCards(m, 3);
  EXPECT_EQ(text.find("Pair: 101"), std::string::npos);
  // Pair 1 meets the absent pair in round 1: a bye.
  EXPECT_NE(text.find("\r\n  1  1 N  BYE  1- 1:"), std::string::npos) << text;
}

TEST(GuideCards, AnIndividualMovementGivesEveryPlayerACardWithTheSeatAndPartner) {
  // One table of four players who change seats: in round 2 the North
  // player of round 1 sits West.
  Movement m = startUpMovement();
  m.exists = true;
  // With pairs off the competitor count becomes four for each table.
  setPairs(m, false);
  m.roundCount = 2;
  m.setCount = 2;
  m.boardsPerSet = 1;
  initBoardSets(m);
  // Numbers 11 to 14 differ from entries 1 to 4, so a card that printed the entry instead of the
  // number would fail.
  for (int i = 1; i <= 4; ++i) m.competitor(i).number = static_cast<int16_t>(10 + i);
  m.cell(1, 1) = {1, 2, 3, 4, 1};  // North, East, South, West, set
  // Entry 1 moves to West and entry 3 to East. They sat North and South before, so players 11 and
  // 13 remain partners in both rounds, as do 12 and 14.
  m.cell(1, 2) = {2, 3, 4, 1, 2};
  // The cells above count rounds from 1, but tableInRound counts them from 0, so rounds 1 and 2
  // are elements 0 and 1.
  for (int i = 1; i <= 4; ++i) m.competitor(i).tableInRound[0] = m.competitor(i).tableInRound[1] = 1;
  // The third column names the partner, not an opponent: player 11 has 13 there in both rounds.
  // With one board to a set, set 2 is shown as boards 2- 2.
  EXPECT_EQ(makeGuideCards(m, 4),
            "Player:  11        :Player:  12        :Player:  13        :Player:  14        :\r\n"
            " Rd  Pos Part  Brds: Rd  Pos Part  Brds: Rd  Pos Part  Brds: Rd  Pos Part  Brds:\r\n"
            "  1  1 N   13  1- 1:  1  1 E   14  1- 1:  1  1 S   11  1- 1:  1  1 W   12  1- 1:\r\n"
            "  2  1 W   13  2- 2:  2  1 N   14  2- 2:  2  1 E   11  2- 2:  2  1 S   12  2- 2:\r\n"
            "\r\n");
}
