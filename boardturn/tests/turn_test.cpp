/*
 * Checks that seating lines whose round lies above the turn round get North and East exchanged,
 * while other lines keep their text and come out ended by CR LF. Expected output is built with the
 * same line helpers as the input, so the two differ only where a test means them to. turnBoards
 * takes the text whole; BoardTurn takes it through feed calls in order and a closing finish, and
 * both must give the same bytes.
 */
#include "boardturn/turn.hpp"

#include <gtest/gtest.h>

#include "boardturn/recommend.hpp"
#include "movefile/movement_file.hpp"

namespace boardturn {
namespace {

using movefile::boardLine;
using movefile::seatingLine;
using movefile::sectionLine;
const std::string kMark(movefile::kMarkLine);

std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

TEST(SeatingRound, OnlyStandardSeatingLinesHaveARound) {
  std::string line = seatingLine({3, 0, 8, 0, 0, 2, 4});
  // The refused cases cut this line at 44 and 45, so its length has to hold before they mean
  // anything.
  ASSERT_EQ(line.size(), 46u);
  EXPECT_EQ(seatingRound(line), 4);
  EXPECT_EQ(seatingRound(seatingLine({3, 0, 8, 0, 0, 2, 10})), 10);
  // Round 0 is a value, distinct from the nullopt given for a line that is no seating line.
  EXPECT_EQ(seatingRound(seatingLine({3, 0, 8, 0, 0, 2, 0})), 0);  // written by the scorer

  struct Case {
    std::string line;
    const char* why;
  };
  const Case refused[] = {
      {line.substr(0, 45), "45 characters"},
      {line + " ", "47 characters"},
      {line.substr(0, 45) + "x", "last character not a digit"},
      {line.substr(0, 44) + "4 ", "last character blank"},
      {line.substr(0, 44) + "x4", "column 45 neither blank nor digit"},
      {line.substr(0, 44) + "-4", "a sign is not a round"},
      {kMark, "mark line"},
      {boardLine(4), "board line"},
      {"", "empty line"},
  };
  for (const auto& c : refused) EXPECT_EQ(seatingRound(c.line), std::nullopt) << c.why;
}

TEST(BoardTurn, TurnsNorthAndEastOfTheRoundsAfterTheTurnRoundOnly) {
  // A designer file: one board, a table per round, rounds 1 to 6.
  std::string input = kMark + "\r\n" + sectionLine(1) + "\r\n" + boardLine(1) + "\r\n";
  std::string want = input;
  for (int round = 1; round <= 6; ++round) {
    // North stays at 6 or below and East starts at 17, so a missing exchange shows. Round 3 keeps
    // 3 and 31; round 4 turns 4 and 38 into 38 and 4.
    int north = round, east = 10 + round * 7, relay = round % 2;
    input += seatingLine({north, 0, east, 0, relay, round, round}) + "\r\n";
    want += (round > 3 ? seatingLine({east, 0, north, 0, relay, round, round})
                       : seatingLine({north, 0, east, 0, relay, round, round})) +
            "\r\n";
  }
  input += kMark + "\r\n" + sectionLine(2) + "\r\n" + boardLine(12) + "\r\n";
  want += kMark + "\r\n" + sectionLine(2) + "\r\n" + boardLine(12) + "\r\n";
  EXPECT_EQ(turnBoards(input, 3), want);
}

TEST(BoardTurn, OnlyTheThreeLastDigitsOfNorthAndEastMove) {
  // Individual movement: South and West stay, and so do the leading
  // columns of the North field.
  std::string line = seatingLine({1234, 56, 789, 12, 1, 3, 5});
  std::string turned = turnBoards(line + "\r\n", 4);
  std::string want = line;
  // North 1234 takes East's 789 and becomes 1789; the 234 it gives up lands in East.
  want.replace(11, 3, "789");
  want.replace(21, 3, "234");
  EXPECT_EQ(turned, want + "\r\n");
}

TEST(BoardTurn, TwoDigitRoundsCompareAsNumbers) {
  std::string r10 = seatingLine({1, 0, 2, 0, 0, 1, 10});
  std::string r9 = seatingLine({1, 0, 2, 0, 0, 1, 9});
  // 10 is above 9 and turns; 9 is not above itself and stays. Judged by its last digit alone,
  // round 10 would stay too.
  EXPECT_EQ(turnBoards(r10 + "\r\n" + r9 + "\r\n", 9), crlf({seatingLine({2, 0, 1, 0, 0, 1, 10}), r9}));
  // The scorer's own export has round 0 everywhere: nothing moves.
  std::string r0 = seatingLine({1, 0, 2, 0, 0, 0, 0});
  EXPECT_EQ(turnBoards(r0 + "\r\n", 1), r0 + "\r\n");
}

TEST(BoardTurn, LineEndsAreNotPartOfTheLineAndAlwaysComeOutAsCrLf) {
  std::string seat = seatingLine({1, 0, 2, 0, 0, 1, 5});
  std::string turned = seatingLine({2, 0, 1, 0, 0, 1, 5});
  struct Case {
    std::string input, want;
    const char* why;
  };
  // One CR directly before the LF, or at the very end of the input, belongs to the line end; any
  // other CR is a character of the line and counts towards its length.
  const Case cases[] = {
      {"", "", "empty file"},
      {"\r\n", "\r\n", "one empty line"},
      {"\n\n", "\r\n\r\n", "empty lines ended by LF"},
      {seat + "\n", turned + "\r\n", "LF alone ends a qualifying line"},
      {seat, turned + "\r\n", "last line without a line end"},
      {seat + "\r", turned + "\r\n", "last line cut after its CR"},
      {seat + "\r\r\n", seat + "\r\r\n", "a second CR makes it 47 characters"},
      {"a\rb\n", "a\rb\r\n", "a CR inside a line is kept"},
      {kMark + "\n" + seat + "\n" + boardLine(3), crlf({kMark, turned, boardLine(3)}), "mixed"},
  };
  for (const auto& c : cases) EXPECT_EQ(turnBoards(c.input, 1), c.want) << c.why;
}

TEST(BoardTurn, FeedingInPiecesGivesTheSameAsFeedingWhole) {
  std::string longLine(300, 'x');
  longLine[150] = '\r';
  std::string input = kMark + "\r\n" + seatingLine({1, 0, 2, 0, 0, 1, 5}) + "\r\n" + longLine + "\r\n" +
                      std::string(47, 'y') + "\r" + "\r\n" + seatingLine({3, 0, 4, 0, 0, 2, 7}) + "\n" + longLine +
                      "\r";
  const std::string whole = turnBoards(input, 2);
  // These sizes put cuts inside seating lines and between CR and LF, and run past the 48 bytes of
  // a seating line with its end.
  for (size_t piece = 1; piece <= 60; ++piece) {
    BoardTurn turn(2);
    std::string out;
    for (size_t at = 0; at < input.size(); at += piece) turn.feed(std::string_view(input).substr(at, piece), out);
    turn.finish(out);
    ASSERT_EQ(out, whole) << "pieces of " << piece;
  }
}

TEST(BoardTurn, HugeLinesAndNulBytesPassUnchanged) {
  std::string huge(100000, 'z');
  huge[5] = '\0';
  huge[99999] = '\0';
  std::string nulSeat = seatingLine({1, 0, 2, 0, 0, 1, 5});
  nulSeat[3] = '\0';  // still 46 characters ending in a round: it qualifies
  std::string input = huge + "\r\n" + nulSeat + "\r\n" + huge;
  std::string turnedSeat = seatingLine({2, 0, 1, 0, 0, 1, 5});
  turnedSeat[3] = '\0';
  EXPECT_EQ(turnBoards(input, 1), huge + "\r\n" + turnedSeat + "\r\n" + huge + "\r\n");
}

TEST(BoardTurn, HoldsOnlyAShortTailOfALongLine) {
  // A file of one endless line goes through without piling up in memory.
  BoardTurn turn(1);
  std::string out;
  std::string piece(4096, 'q');
  for (int i = 0; i < 100; ++i) {
    out.clear();
    turn.feed(piece, out);
    // A line past 46 characters can no longer qualify, so each piece must come out in full at
    // once, the first included.
    EXPECT_EQ(out.size(), piece.size()) << "piece " << i;
  }
  out.clear();
  turn.finish(out);
  EXPECT_EQ(out, "\r\n");
}

TEST(RecommendedTurnRound, FollowsTheTableForSixToNineteenTables) {
  // Entry 0 is for 6 tables and entry 13 for 19; outside that range there is no recommendation.
  const int want[] = {2, 5, 5, 6, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12};
  for (int tables = 6; tables <= 19; ++tables) EXPECT_EQ(recommendedTurnRound(tables), want[tables - 6]) << tables;
  for (int tables : {-1, 0, 5, 20, 1000}) EXPECT_EQ(recommendedTurnRound(tables), std::nullopt) << tables;
}

}  // namespace
}  // namespace boardturn
