// Moving results between lines: only the result part moves.
#include "scorer/result_shift.hpp"

#include <gtest/gtest.h>

#include "scorer/score_entry.hpp"

using namespace scorer;

namespace {

// A traveller whose lines 5-8 hold results 5..8 and every line is seated.
Traveller seated() {
  Traveller t;
  for (int k = 1; k <= kLinesPerTraveller; ++k) {
    ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
    // Each seat number follows from its line number, so a seat that moved with a result would no
    // longer match.
    l.ns = static_cast<int16_t>(k);
    l.ew = static_cast<int16_t>(100 + k);
    // A single relay flag, on a line that also holds a result, shows whether flags stay put when
    // results move.
    l.relay = k == 6 ? 1 : 0;
    if (k >= 5 && k <= 8)
      setResult(l, {ResultKind::Played, ResultKind::Played, static_cast<int16_t>(k), static_cast<int16_t>(-k)});
  }
  return t;
}

// The NS score of each line with a result, 0 for an empty line.
std::vector<int> scores(const Traveller& t) {
  std::vector<int> v;
  for (const auto& l : t.lines) v.push_back(l.holdsResult() ? l.scoreNS : 0);
  return v;
}

// Holds only for travellers built by seated(), whose numbering it repeats.
void expectSeatsKept(const Traveller& t) {
  for (int k = 1; k <= kLinesPerTraveller; ++k) {
    const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
    EXPECT_EQ(l.ns, k);
    EXPECT_EQ(l.ew, 100 + k);
    EXPECT_EQ(l.relay, k == 6 ? 1 : 0);
  }
}

}  // namespace

TEST(ResultShift, DeleteMovesResultsUpAndKeepsSeats) {
  Traveller t = seated();
  deleteResultAt(t, 5);
  std::vector<int> want(19, 0);
  want[4] = 6, want[5] = 7, want[6] = 8;
  EXPECT_EQ(scores(t), want);
  expectSeatsKept(t);
}

TEST(ResultShift, InsertMovesResultsDownAndLosesTheLast) {
  Traveller t = seated();
  insertResultAt(t, 6);
  std::vector<int> want(19, 0);
  want[4] = 5, want[6] = 6, want[7] = 7, want[8] = 8;
  EXPECT_EQ(scores(t), want);
  expectSeatsKept(t);

  Traveller full;
  for (int k = 1; k <= kLinesPerTraveller; ++k)
    setResult(full.lines[static_cast<size_t>(k - 1)],
              {ResultKind::Played, ResultKind::Played, int16_t(k), int16_t(-k)});
  insertResultAt(full, 1);
  EXPECT_FALSE(full.lines[0].holdsResult());
  EXPECT_EQ(full.lines[18].scoreNS, 18);  // 19 fell off the end
}

TEST(ResultShift, DeleteThenInsertEmptiesOneLine) {
  Traveller t = seated();
  deleteResultAt(t, 6);
  // Not an undo: the delete has already dropped result 6, and the insert only takes 7 and 8 back
  // to their own lines.
  insertResultAt(t, 6);
  std::vector<int> want(19, 0);
  want[4] = 5, want[6] = 7, want[7] = 8;
  EXPECT_EQ(scores(t), want);
}

TEST(ResultShift, EmptyLineSearch) {
  Traveller t = seated();
  EXPECT_EQ(firstEmptyLine(t), 1);
  EXPECT_EQ(nextEmptyLineAfter(t, 4), 9);
  EXPECT_EQ(nextEmptyLineAfter(t, 19), 1);  // round from the last line
  Traveller full;
  // The NS kind alone is enough to make a line count as taken.
  for (auto& l : full.lines) l.kindNS = ResultKind::Played;
  // With no line free the answer is the last line, so a caller can't take the returned line to be
  // empty.
  EXPECT_EQ(firstEmptyLine(full), 19);
  // The search goes once round and, finding nothing, gives back the line it started from.
  EXPECT_EQ(nextEmptyLineAfter(full, 7), 7);
  full.lines[2].kindNS = ResultKind::None;
  EXPECT_EQ(nextEmptyLineAfter(full, 7), 3);
}
