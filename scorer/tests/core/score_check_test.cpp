// The score checks of a round: impossible scores, signs typed the wrong
// way and boards passed out at every table.
#include "scorer/score_check.hpp"

#include <gtest/gtest.h>

#include "round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

BoardVulnerabilities standard() { return boardVulnerabilities(""); }

// The flags as text, one a line, for readable comparisons.
std::string flagsOf(const RoundBuilder& b, const BoardVulnerabilities& v = standard()) {
  return scoreFlagLines(checkScores(b.store, v), FlagWording::English, "\n");
}

}  // namespace

TEST(ScoreCheck, ScoresNoContractGives) {
  // Board 1: nobody vulnerable.  Typed 420 and the typos a director meets.
  const struct {
    int typed;  // tens of points, as stored
    bool flagged;
  } cases[] = {
      {42, false},   {420, true},  // 4200 where 420 was meant
      {415, true},                 // 4150
      {222, true},                 // 2220: a grand slam in no trump is 1520 not vulnerable
      {144, false},                // 1440: 2 hearts or 2 spades redoubled with 12 tricks
      {-144, false}, {-420, true}, {0, false}, {-5, false}, {-80, false}, {-1100, true}, {316, true},
  };
  for (const auto& c : cases) {
    RoundBuilder b(1);
    b.play(1, 1, 1, 2, c.typed);
    b.play(1, 1, 2, 3, 42);
    const std::vector<ScoreFlag> flags = checkScores(b.store, standard());
    EXPECT_EQ(flags.size(), c.flagged ? 1u : 0u) << c.typed * 10;
    if (c.flagged && flags.size() == 1) {
      EXPECT_EQ(flags[0].kind, ScoreFlagKind::Impossible);
      EXPECT_EQ(flags[0].points, c.typed * 10);
      EXPECT_TRUE(hasFault(flags));
    }
  }
}

TEST(ScoreCheck, VulnerabilityFromTheDealFileWhereItGivesOne) {
  // 2220 is 7NT vulnerable.  Board 1 is nobody vulnerable in the standard
  // cycle; the deal file makes it both.
  RoundBuilder b(1);
  b.play(1, 1, 1, 2, 222);
  EXPECT_EQ(checkScores(b.store, standard()).size(), 1u);
  const BoardVulnerabilities fromFile = boardVulnerabilities(
      " 1 B N QT9752;J76;9;Q86; J6;A5;Q74;KT9742; A;KQT843;KJ8;AJ3; K843;92;AT6532;5; \r\n"
      " 2 ? E K;9865432;J964;8; 9873;A;85;JT7654; AQT5;Q;KT72;AQ92; J642;KJT7;AQ3;K3; \r\n");
  EXPECT_EQ(fromFile[1], 'B');
  EXPECT_EQ(fromFile[2], 'N');   // an unknown letter: the standard one
  EXPECT_EQ(fromFile[39], 'B');  // no line: the standard one
  EXPECT_TRUE(checkScores(b.store, fromFile).empty());
  // Made by EW vulnerable is -2220 from NS's side: possible only when EW are.
  RoundBuilder e(1);
  e.play(3, 1, 1, 2, -222);  // board 3: EW vulnerable
  e.play(2, 1, 1, 2, -222);  // board 2: NS vulnerable
  EXPECT_EQ(flagsOf(e), "board 2, section A, line 1: NS -2220: no contract gives this score\n");
}

TEST(ScoreCheck, SplitScoreChecksEachSide) {
  RoundBuilder b(1);
  b.add(1, 1, 1, 2, 1, 1, 42, -415);
  EXPECT_EQ(flagsOf(b), "board 1, section A, line 1: EW -4150: no contract gives this score\n");
}

TEST(ScoreCheck, SignTypedTheWrongWay) {
  // Board 4 (both vulnerable) in two sections: four lines of 620, one of -620.
  RoundBuilder b(2);
  b.play(4, 1, 1, 11, 62);
  b.play(4, 1, 2, 12, 62);
  b.play(4, 2, 1, 11, -62);
  b.play(4, 2, 2, 12, 62);
  b.play(4, 2, 3, 13, 62);
  EXPECT_EQ(flagsOf(b),
            "board 4, section B, line 1: NS -620: sign typed the wrong way? most other lines have its negation\n");
  const std::vector<ScoreFlag> flags = checkScores(b.store, standard());
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].kind, ScoreFlagKind::SignSwapped);
  EXPECT_TRUE(hasFault(flags));
  EXPECT_EQ(checkLine(b.store, 4, 2, 1, 'B'), ScoreFlagKind::SignSwapped);
  EXPECT_EQ(checkLine(b.store, 4, 1, 1, 'B'), std::nullopt);
}

TEST(ScoreCheck, LegitimateMinusBesidePlusIsNotFlagged) {
  // 4 spades by NS making (+420) and 4 hearts by EW making (-420) on one
  // board: the sign rule needs at least three lines of the negation, more
  // than half of the others, and no other line with the same score.
  const struct {
    const char* name;
    std::vector<int> scores;
    bool flagged;  // the first line
  } cases[] = {
      {"two of +420 only", {-42, 42, 42}, false},
      {"another -420 too", {-42, -42, 42, 42, 42}, false},
      {"three +420 of six others", {-42, 42, 42, 42, 45, 45, 45}, false},
      {"three +420 of five others", {-42, 42, 42, 42, 45, 45}, true},
      {"three +420, nothing else", {-42, 42, 42, 42}, true},
  };
  for (const auto& c : cases) {
    RoundBuilder b(1);
    for (size_t i = 0; i < c.scores.size(); ++i) b.play(1, 1, static_cast<int>(i) + 1, 20, c.scores[i]);
    EXPECT_EQ(checkLine(b.store, 1, 1, 1, '-').has_value(), c.flagged) << c.name;
  }
}

TEST(ScoreCheck, BoardPassedOutEverywhereIsListedButNoFault) {
  RoundBuilder b(2);
  b.play(5, 1, 1, 11, 0);
  b.play(5, 2, 1, 11, 0);
  b.add(5, 2, 2, 12, 2, 4);  // an adjusted line carries no score
  b.play(6, 1, 1, 11, 0);
  b.play(6, 1, 2, 12, 11);
  const std::vector<ScoreFlag> flags = checkScores(b.store, standard());
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].kind, ScoreFlagKind::PassedOut);
  EXPECT_EQ(flags[0].board, 5);
  EXPECT_FALSE(hasFault(flags));
  EXPECT_EQ(scoreFlagLines(flags, FlagWording::Scorer, "\r\n"), "Rozdani  5  vsichni pasovali\r\n");
}

TEST(ScoreCheck, ListedByBoardSectionAndLine) {
  RoundBuilder b(2);
  b.play(9, 2, 1, 11, 420);
  b.play(9, 1, 1, 11, 42);
  b.play(9, 1, 2, 12, 415);
  b.play(2, 2, 1, 11, 0);
  EXPECT_EQ(scoreFlagLines(checkScores(b.store, standard()), FlagWording::Scorer, "\r\n"),
            "Rozdani  2  vsichni pasovali\r\n"
            "Rozdani  9  sekce A  radek  2  NS   4150  Nemozny vysledek\r\n"
            "Rozdani  9  sekce B  radek  1  NS   4200  Nemozny vysledek\r\n");
}
