// The Torv export: board groups by layout and the tables' exact text.
#include <gtest/gtest.h>

#include "scorer/torv_export.hpp"
#include "golden.hpp"
#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::occurrences;
using scorer::testing::RoundBuilder;

// Two sections; boards 1-2 by the same pairs (an adjusted 60 % and a
// minus score among them), board 3 by the same pairs but one line empty,
// board 40 by other pairs, a damaged kind shown as "---".
TEST(TorvExport, TablesOfAScoredRound) {
  RoundBuilder b(2);
  b.play(1, 1, 1, 3, 42);
  b.play(1, 1, 2, 4, -42);
  b.play(1, 2, 11, 13, 0);
  b.play(2, 1, 1, 3, 11);
  b.add(2, 1, 2, 4, 2, 4);
  b.add(2, 2, 11, 13, 3, 3);
  b.play(3, 1, 1, 3, 17);
  b.add(3, 1, 2, 4, 0, 0);
  b.play(3, 2, 11, 13, 62);
  b.play(40, 1, 1, 4, -143);
  b.add(40, 1, 2, 3, 7, 7);
  b.add(40, 2, 11, 13, 4, 2);
  EXPECT_TRUE(sameLayout(b.store, 1, 2));
  EXPECT_FALSE(sameLayout(b.store, 2, 3));  // a line without results differs
  EXPECT_EQ(lastOfGroup(b.store, 1), 2);
  EXPECT_EQ(nextStart(b.store, 2), 3);
  EXPECT_EQ(lastOfGroup(b.store, 40), 40);
  EXPECT_EQ(nextStart(b.store, 40), 41);
  scorer::testing::expectGolden("torv_export.txt", torvExport(b.store));
}

TEST(TorvExport, MitchellInSetsOfThreeGivesATableASet) {
  RoundBuilder b(1);
  constexpr int kTables = 9;
  for (int set = 0; set < kTables; ++set)
    for (int round = 0; round < kTables; ++round) {
      const int table = (set + round) % kTables + 1;
      const int ew = kTables + (table - 1 + round) % kTables + 1;
      for (int i = 1; i <= 3; ++i) b.play(set * 3 + i, 1, table, ew, 10 * i - round);
    }
  const std::string text = torvExport(b.store);
  EXPECT_EQ(occurrences(text, "\tboard "), 27u);
  EXPECT_EQ(occurrences(text, "\r\n\tboard "), 8u);  // nine headings: boards 1-3, 4-6, ...
  EXPECT_EQ(text.find("\tboard 1\tboard 2\tboard 3\r\n"), 0u);
  EXPECT_NE(text.find("\tboard 25\tboard 26\tboard 27\r\n"), std::string::npos);
  EXPECT_EQ(occurrences(text, "\r\n"), 9u * (1 + kTables));
}

TEST(TorvExport, FirstTableIsBoardOneEvenWithoutResults) {
  RoundBuilder b(1);
  b.play(4, 1, 1, 2, 42);
  b.play(5, 1, 1, 2, -5);
  // The empty boards 2 and 3 are laid out like board 1 and join its table.
  EXPECT_EQ(torvExport(b.store), "\tboard 1\tboard 2\tboard 3\r\n\tboard 4\tboard 5\r\n1\t2\t420\t-50\r\n");
}

TEST(TorvExport, LinesWhoseEwSideIsNoMirror) {
  RoundBuilder b(2);
  b.play(1, 1, 1, 3, 42);
  b.add(1, 1, 2, 4, 2, 4);
  b.add(1, 2, 5, 6, 3, 3);
  b.add(2, 1, 1, 3, 1, 1, 42, -40);  // a split score
  b.add(2, 1, 2, 4, 4, 4);           // 40 %/40 %
  b.add(3, 2, 5, 6, 2, 2);           // 60 %/60 %
  b.add(4, 2, 5, 6, 0, 1, 0, 10);    // a result on one side only
  std::vector<std::pair<int, int>> where;
  for (const UnmirroredLine& l : unmirroredLines(b.store)) where.push_back({l.board, l.line + 100 * l.section});
  const std::vector<std::pair<int, int>> expected = {{2, 101}, {2, 102}, {3, 201}, {4, 201}};
  EXPECT_EQ(where, expected);
}
