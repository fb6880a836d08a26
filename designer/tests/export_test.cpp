// The movement file the designer writes, byte for byte, and what the
// scorer's reader makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_file.hpp"
#include "movefile/movement_file.hpp"
#include "movement_builders.hpp"
#include "talvo/export.hpp"

using namespace talvo;
using namespace talvo::testing;

namespace {

// Gives a copy of one board's lines, or an empty list if the export has no block for that board. A
// caller that reads the first line has to check for the empty list.
std::vector<movefile::SeatingLine> linesOf(const Movement& m, RowOrder order, int board) {
  for (const auto& b : exportBlocks(m, order))
    if (b.board == board) return b.lines;
  return {};
}

}  // namespace

TEST(Export, GoldenFilesForEachRowOrder) {
  struct Case {
    const char* file;
    Shape shape;
    RowOrder order;
  };
  const Case cases[] = {
      {"mitchell3_odshora.pnu", kThreeTables, RowOrder::FromTop},
      {"relay4_odshora.pnu", kRelay, RowOrder::FromTop},
      {"relay4_north.pnu", kRelay, RowOrder::North},
      {"skip6_stul.pnu", kSkip, RowOrder::Table},
  };
  for (const Case& c : cases) expectGoldenFile(c.file, exportMovementText(buildMovement(c.shape), c.order));
}

TEST(Export, ThreeTableMitchellPlaysBoardOneAtTablesOneThreeTwo) {
  Movement m = buildMovement(kThreeTables);
  auto blocks = exportBlocks(m, RowOrder::FromTop);
  // Three sets of two boards make six blocks, and each board is played once in each of the three
  // rounds.
  ASSERT_EQ(blocks.size(), 6u);
  for (const auto& b : blocks) EXPECT_EQ(b.lines.size(), 3u);
  std::vector<int> tables;
  for (const auto& l : blocks[0].lines) {
    tables.push_back(l.table);
    EXPECT_EQ(l.relay, 0);
  }
  // The order 1, 3, 2 is not sorted by table, which tells this row order apart from the one by
  // table.
  EXPECT_EQ(tables, (std::vector<int>{1, 3, 2}));
}

TEST(Export, RelaysAreMarkedUnderOdshoraOnly) {
  Movement m = buildMovement(kRelay);
  for (RowOrder order : {RowOrder::FromTop, RowOrder::North, RowOrder::Table}) {
    int relays = 0;
    // The relay mark is a number, 0 or 1, so the sum counts the marked lines. Both tables that
    // share the set are marked, hence 2 and not 1.
    for (const auto& l : linesOf(m, order, 1)) relays += l.relay;
    // Set 1 is shared by tables 1 and 4 in round 1.
    EXPECT_EQ(relays, order == RowOrder::FromTop ? 2 : 0) << int(order);
  }
}

TEST(Export, ATableWhosePairIsAbsentMakesNoRelay) {
  Movement m = buildMovement(kRelay);
  // The argument is the competitor's index, not the pair number: in a four-table movement the East
  // pairs have indexes 5 to 8.
  m.competitor(8).present = false;  // pair 104, at table 4 in round 1, where set 1 is shared with table 1
  const auto lines = linesOf(m, RowOrder::FromTop, 1);
  ASSERT_FALSE(lines.empty());
  // The line of table 4 goes with its absent pair. Table 1 then has the set to itself and must
  // lose its mark, so relays have to be judged on the tables that really play.
  EXPECT_EQ(lines[0].table, 1);
  EXPECT_EQ(lines[0].round, 1);
  EXPECT_EQ(lines[0].relay, 0);
}

TEST(Export, EqualKeysKeepRoundOrder) {
  // Two sets for four tables: each set comes back to the same tables, so
  // lines of one table (or one North pair) must stay in round order.
  Movement m = buildMovement({4, 4, 2, 1, true, 0});
  for (RowOrder order : {RowOrder::North, RowOrder::Table}) {
    auto lines = linesOf(m, order, 1);
    // Each line is compared with the one before it: the sort key may not fall, and where it is
    // equal the round has to rise. An unstable sort could pass the first check but not the second.
    for (size_t i = 1; i < lines.size(); ++i) {
      int a = order == RowOrder::North ? lines[i - 1].north : lines[i - 1].table;
      int b = order == RowOrder::North ? lines[i].north : lines[i].table;
      ASSERT_LE(a, b);
      if (a == b) {
        EXPECT_LT(lines[i - 1].round, lines[i].round);
      }
    }
  }
}

TEST(Export, AbsentPairTakesItsOpponentsLinesWithIt) {
  Movement m = buildMovement(kThreeTables);
  // Index 5 is pair 102 here, because with three tables the East pairs begin at index 4.
  m.competitor(5).present = false;  // pair 102
  size_t lines = 0;
  for (const auto& b : exportBlocks(m, RowOrder::FromTop)) {
    lines += b.lines.size();
    for (const auto& l : b.lines) EXPECT_NE(l.east, 102);
  }
  // The pair misses three rounds of two boards, so 6 of the 18 lines go and 12 remain.
  EXPECT_EQ(lines, 6u * 3 - 6);  // one table a round, two boards a set
}

TEST(Export, EveryBoardUpToFortyThatASetHolds) {
  Movement m = buildMovement({3, 3, 3, 16, true, 0});  // 48 boards in the sets
  auto blocks = exportBlocks(m, RowOrder::FromTop);
  ASSERT_EQ(blocks.size(), 40u);
  EXPECT_EQ(blocks.back().board, 40);
  // The set is narrowed by hand from 17..32 to 20..32. The export has to go by the limits of each
  // set and not number the boards through, or boards 17 to 19 would still get blocks.
  m.boardSet(2).firstBoard = 20;  // boards 17..19 now belong to no set
  m.boardSet(2).lastBoard = 32;
  blocks = exportBlocks(m, RowOrder::FromTop);
  std::vector<int> boards;
  boards.reserve(blocks.size());
  for (const auto& b : blocks) boards.push_back(b.board);
  EXPECT_EQ(std::count(boards.begin(), boards.end(), 17), 0);
  EXPECT_EQ(std::count(boards.begin(), boards.end(), 20), 1);
}

TEST(Export, SectionLetterAndIndividualSeats) {
  Movement m = buildMovement(kThreeTables);
  m.sectionLetter = 'C';
  // The block carries the section as a number counted from A = 1, while the text carries the
  // letter.
  EXPECT_EQ(exportBlocks(m, RowOrder::FromTop)[0].section, 3);
  std::string text = exportMovementText(m, RowOrder::FromTop);
  // The 42 characters are the mark line of 27 zeros, CR LF, the nine of the section line, CR LF,
  // and the board number padded to two places.
  EXPECT_EQ(text.substr(0, 42), "000000000000000000000000000\r\nC section\r\n 1");
}

TEST(Export, TheScorerReaderGivesBackWhatWasWritten) {
  for (const Shape& s : {kThreeTables, kRelay, kSkip}) {
    Movement m = buildMovement(s);
    for (RowOrder order : {RowOrder::FromTop, RowOrder::North, RowOrder::Table}) {
      auto blocks = exportBlocks(m, order);
      for (auto& b : blocks)
        for (auto& l : b.lines) l.table = l.round = 0;  // for the director's eyes: the scorer does not read them
      movefile::ReadResult r = movefile::readMovement(exportMovementText(m, order), {1, false, false});
      ASSERT_EQ(r.outcome, movefile::ReadOutcome::Loaded) << r.note;
      EXPECT_EQ(r.blocks, blocks);
    }
  }
}

TEST(Export, IndividualSeatsAllFourAndNeedsAllFourPresent) {
  // Two tables of four players, one round, one set each.
  Movement m = startUpMovement();
  m.exists = true;
  setPairs(m, false);
  setTableCount(m, 2);
  m.setCount = 1;
  m.boardsPerSet = 2;
  initBoardSets(m);
  // Numbers 11 to 18 differ from the indexes 1 to 8, so a line that carried an index instead of a
  // number would show at once.
  for (int i = 1; i <= 8; ++i) m.competitor(i).number = static_cast<int16_t>(10 + i);
  m.cell(1, 1) = {1, 2, 3, 4, 1};
  m.cell(2, 1) = {5, 6, 7, 8, 1};
  auto lines = linesOf(m, RowOrder::FromTop, 2);
  ASSERT_EQ(lines.size(), 2u);
  // The second and third seats of the cell change places in the line: competitors 1, 2, 3, 4 come
  // out as 11, 13, 12, 14. Both tables hold set 1 in the one round, so both lines also carry the
  // relay mark.
  EXPECT_EQ(lines[0], (movefile::SeatingLine{11, 13, 12, 14, 1, 1, 1}));
  EXPECT_EQ(lines[1], (movefile::SeatingLine{15, 17, 16, 18, 1, 2, 1}));
  m.competitor(8).present = false;  // West at table 2
  // One missing player is enough to drop the whole table, and the other table keeps its line.
  EXPECT_EQ(linesOf(m, RowOrder::FromTop, 2).size(), 1u);
}

// For a board that is already taken, the problem names the board where the clash was found. For
// the other kinds the board stays 0.
TEST(Export, AppendingIsRefusedWhereTheScorerWouldLoseSeatings) {
  using Kind = AppendProblem::Kind;
  auto section = [](const Shape& s, char letter) {
    Movement m = buildMovement(s);
    m.sectionLetter = letter;
    return m;
  };
  const std::string sectionA = exportMovementText(section(kThreeTables, 'A'), RowOrder::FromTop);
  // 25 rounds: more lines a board than a traveller holds, as the export writes them.
  const std::string longSectionA = exportMovementText(section({25, 25, 25, 1, true, 0}, 'A'), RowOrder::North);
  // This section has the headings of board 5 but no seatings under them. The board counts as taken
  // all the same, and it is reported although boards 1 to 4 are free.
  const std::string boardFiveOfA =
      std::string(movefile::kMarkLine) + "\r\nA section\r\n 5" + std::string(movefile::kBoardHeadings) + "\r\n";
  struct Case {
    const char* what;
    std::string existing;
    char letter;
    Kind kind;
    int board;
  };
  const Case cases[] = {
      {"an empty file", "", 'A', Kind::None, 0},
      {"another section", sectionA, 'B', Kind::None, 0},
      {"the same section", sectionA, 'A', Kind::BoardTaken, 1},
      {"a board of the same section further on", boardFiveOfA, 'A', Kind::BoardTaken, 5},
      {"long blocks of another section", longSectionA, 'B', Kind::None, 0},
      {"a text that is no movement file", "Table number:  1\r\n", 'B', Kind::NotMovementFile, 0},
      {"a movement file with a broken line", sectionA + sectionA.substr(0, sectionA.size() / 2) + "x\r\n", 'B',
       Kind::NotMovementFile, 0},
  };
  for (const Case& c : cases) {
    const AppendProblem p = appendProblem(section(kThreeTables, c.letter), c.existing);
    EXPECT_EQ(p.kind, c.kind) << c.what;
    EXPECT_EQ(p.board, c.board) << c.what;
  }
}

TEST(Export, BoardsAboveFortyThatArePlayedAreNamed) {
  struct Case {
    Shape shape;
    BoardRange beyond;
  };
  // The range covers boards that are really played and not all that the sets hold. Four sets of 12
  // reach board 48, but with three tables and one round the fourth set, 37 to 48, is never put on
  // a table.
  const Case cases[] = {
      {kThreeTables, {}},
      {{3, 3, 3, 16, true, 0}, {41, 48}},
      {{3, 1, 3, 14, true, 0}, {41, 42}},  // the third set holds boards 29..42
      {{3, 1, 4, 12, true, 0}, {}},        // the only set above 40 is not played in the one round
  };
  for (const Case& c : cases) EXPECT_EQ(boardsBeyondMovementFile(buildMovement(c.shape)), c.beyond);
}

TEST(Export, TheFirstBoardPlayedMoreOftenThanATravellerHoldsIsFound) {
  struct Case {
    Shape shape;
    OverfullBoard over;
  };
  // The limit is tested on both sides: 19 rounds fill a traveller exactly and give no problem, and
  // 20 are one too many. All 21 boards are then overfull, and only the first is reported, with its
  // number of plays.
  const Case cases[] = {
      {kThreeTables, {}},
      {{21, 19, 21, 1, true, 0}, {}},  // 19 plays: a traveller's every row
      {{21, 20, 21, 1, true, 0}, {1, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(firstOverfullBoard(exportBlocks(buildMovement(c.shape), RowOrder::FromTop)), c.over);
}
