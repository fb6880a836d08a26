// The round results file and the board layouts of a small two-section
// round, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "scorer/board_layouts.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "golden.hpp"
#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::expectGolden;
using scorer::testing::RoundBuilder;

namespace {

// Two sections of three tables, boards 1 and 2: plain scores, a tie, a
// 60/40 adjusted line, a split score and a minus score.
struct SmallRound {
  RoundBuilder b{2};
  Header header;
  Corrections corrections;
  // The constructor enters results and nothing else. Matchpoints are not filled in here, so a test
  // that prints totals runs scoreRound first, and one that prints layouts runs checkAndTopBoard on
  // each board.
  SmallRound() {
    header.setName("Zimni turnaj");
    header.setSections(2);
    header.setRounds(2);
    // The arguments are board, section, North-South pair, East-West pair and North-South score.
    // Pairs 1-3 and 7-9 sit North-South on both boards and the other six East-West, so each of the
    // twelve pairs has two boards. A board is compared across sections: the 42 here ties with the
    // 42 of pair 7.
    b.play(1, 1, 1, 4, 42);
    b.play(1, 1, 2, 5, 45);
    b.play(1, 1, 3, 6, -10);
    b.play(1, 2, 7, 10, 42);
    b.add(1, 2, 8, 11, 2, 4);
    // A split score needs a value for each side: North-South hold 42 while East-West hold -40
    // instead of -42.
    b.add(1, 2, 9, 12, 1, 1, 42, -40);
    b.play(2, 1, 1, 5, 11);
    b.play(2, 1, 2, 6, 14);
    b.play(2, 1, 3, 4, 11);
    b.play(2, 2, 7, 11, -5);
    b.play(2, 2, 8, 12, 0);
    b.play(2, 2, 9, 10, 11);
    // Corrections go into scoreRound alone. The layouts take just the store and the header, so
    // this one shows in the totals and not on a board.
    corrections.add(Correction{6, 1, 1, -3, 10, -30, "Pomale hrani"});
  }
};

}  // namespace

TEST(RoundResultsFile, GoldenWithFixedClock) {
  SmallRound r;
  ScoreOutcome o = scoreRound(r.b.store, 0, 1, r.corrections);
  ASSERT_FALSE(o.fault);
  RoundHeading h{r.header.name(), 2, 2, 1};
  // The moment is handed in, so the golden file does not depend on the day of the run. Day, month,
  // hour and minute are all single digits, which also pins down how they are padded.
  expectGolden("round1.vy", formatRoundResults(h, o.totals, Moment{7, 3, 2026, 9, 5}));
}

TEST(RoundResultsFile, ReadsBackWhatItWrites) {
  SmallRound r;
  ScoreOutcome o = scoreRound(r.b.store, 0, 1, r.corrections);
  RoundResults back = parseRoundResults(formatRoundResults({"X", 2, 2, 1}, o.totals, Moment{23, 12, 2026, 23, 55}));
  EXPECT_EQ(back.title, "X");
  EXPECT_EQ(back.rounds, 2);
  ASSERT_TRUE(back.scored.has_value());  // the moment of scoring: the session's day
  EXPECT_EQ(back.scored->day, 23);
  EXPECT_EQ(back.scored->month, 12);
  EXPECT_EQ(back.scored->year, 2026);
  EXPECT_FALSE(parseRoundResults("X\r\nno date\r\n").scored.has_value());
  ASSERT_EQ(back.entries.size(), 13u);  // 12 pairs and the closing line
  // Entries follow each other from index 0 without gaps, while the totals are indexed by
  // competitor number, so pair 6 is entry 5 but total 6.
  EXPECT_EQ(back.entries[5].number, 6);
  EXPECT_EQ(back.entries[5].matchpoints, o.totals[6].matchpoints);
  // The file prints percentages with four decimals, so a value read back may be off by half of the
  // last one, 0.00005.
  EXPECT_NEAR(back.entries[5].percentage, o.totals[6].percentage, 5e-5);
  EXPECT_EQ(back.entries[5].boards, 2);
  // Pair 6 sits East-West on both boards, against pair 3 and then pair 2.
  EXPECT_EQ(back.entries[5].east, 2);
  EXPECT_EQ(back.entries.back().number, 0);
  EXPECT_EQ(back.entries.back().boards, 0);
}

TEST(RoundResultsFile, NameAgreesForEveryRound) {
  for (int round = 1; round <= kMaxRounds; ++round) {
    // The dot in the folder name must not be taken for the start of the extension: only .LIS at
    // the end gives way to .VY and the round.
    std::string name = roundResultsFileName("../turnaje.2026/ZIMA.LIS", round);
    EXPECT_EQ(name, "../turnaje.2026/ZIMA.VY" + std::to_string(round));
    EXPECT_EQ(roundOfResultsFile(name), round);
  }
  // 0 means that the name is no round results file. Something after the digit, a second digit or a
  // leading zero is enough for that, while small letters are accepted.
  EXPECT_EQ(roundOfResultsFile("ZIMA.VY1.tmp"), 0);
  EXPECT_EQ(roundOfResultsFile("ZIMA.VY11"), 0);
  EXPECT_EQ(roundOfResultsFile("ZIMA.VY01"), 0);
  EXPECT_EQ(roundOfResultsFile("zima.vy3"), 3);
}

TEST(RoundResultsFile, OnlyBottomsStillListedAndNegativeTotalsSigned) {
  RoundTotals t;
  t[3].boards = 2;  // two bottoms: 0 matchpoints
  t[4].boards = 2;
  t[4].matchpoints = -5;
  t[4].percentage = -12.5;
  t[9].matchpoints = 7;  // a correction only: boards 0
  std::string text = formatRoundResults({"T", 1, 1, 1}, t, Moment{1, 2, 2027, 18, 30});
  EXPECT_NE(text.find("\r\n    3       0         0.0000     2   0   0   0   0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n    4      -5       -12.5000     2   0   0   0   0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n    9       7         0.0000     0   0   0   0   0\r\n"), std::string::npos) << text;
  // The closing line carries the sum of the matchpoints listed: 0 - 5 + 7 = 2.
  EXPECT_TRUE(text.ends_with("\r\n    0       2              0     0\r\n")) << text;
  EXPECT_TRUE(
      text.starts_with("T\r\n1.2.2027    18:30\r\n  1   sekci\r\n  1   kol  \r\n  1.   kolo  \r\n 40   rozdani\r\n"));
}

TEST(BoardLayouts, GoldenFrequencyTravellerAndDense) {
  SmallRound r;
  // The layouts print what topping a board stores in its lines, so both boards have to be topped
  // before the first layout is made.
  for (int board = 1; board <= 2; ++board) ASSERT_FALSE(checkAndTopBoard(r.b.store, r.header, board));
  expectGolden("frequency1.txt", frequencyTable(r.b.store, r.header, 1) + frequencyTable(r.b.store, r.header, 2));
  expectGolden("traveller1.txt", travellerLayout(r.b.store, r.header, 1) + travellerLayout(r.b.store, r.header, 2));
  expectGolden("dense12.txt", denseTravellers(r.b.store, {1, 2}));
}

TEST(BoardLayouts, IndividualSeatLabels) {
  ResultLine l;
  l.ns = 1;
  l.south = 12;
  l.ew = 103;
  l.west = 4;
  EXPECT_EQ(seatLabelNS(l, true), "  1/ 12");
  EXPECT_EQ(seatLabelEW(l, true), "103/  4");
  // A pairs label has one number but keeps the seven characters of an individual one, so the
  // columns after it stay in place.
  EXPECT_EQ(seatLabelNS(l, false), "    1  ");
}

TEST(BoardLayouts, TravellerPrintoutRefusesAFaultyBoard) {
  SmallRound r;
  r.b.play(1, 1, 2, 9, 42);  // pair 2 twice on board 1
  BoardPrintout p = travellerPrintout(r.b.store, r.header, 1);
  ASSERT_TRUE(p.fault);
  EXPECT_TRUE(p.text.empty());
  // The line reported is the one where pair 2 already sat in SmallRound, not the one added above.
  EXPECT_EQ(p.fault->line, 2);
}

TEST(BoardLayouts, DenseColumnGrowsPastSixtyRows) {
  RoundBuilder b(4);
  // Each section takes its own block of numbers, section 1 for example 40-58 and 60-78, so no pair
  // sits twice on the board. Four sections of 19 lines make 76 rows.
  for (int s = 1; s <= 4; ++s)
    for (int k = 0; k < 19; ++k) b.play(1, s, s * 40 + k, s * 40 + 20 + k, k);
  ASSERT_FALSE(topBoard(b.store, 1));
  std::string text = denseTravellers(b.store, {1});
  size_t rows = 0;
  for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++rows;
  EXPECT_EQ(rows, 3u + 76u + 1u);  // headings, every line, the closing rule
}

TEST(RoundResultsFile, ReadingTellsAbsentFromUnreadable) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vy_read_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "R.VY2");  // a folder under a round's name
  SmallRound r;
  ScoreOutcome o = scoreRound(r.b.store, 0, 1, r.corrections);
  ASSERT_TRUE(writeRoundResults((dir / "R.VY1").string(), formatRoundResults({"Zima", 2, 3, 1}, o.totals, {})).ok());

  RoundResultsRead one = readRoundResults((dir / "R.VY1").string());
  EXPECT_EQ(one.outcome, RoundResultsRead::Outcome::Read);
  EXPECT_EQ(one.results.title, "Zima");
  EXPECT_EQ(readRoundResults((dir / "R.VY3").string()).outcome, RoundResultsRead::Outcome::Absent);
  // A folder exists but cannot be read as a file, so it must come back as Failed with the system's
  // error and not as Absent, which stands for a round with no file.
  RoundResultsRead folder = readRoundResults((dir / "R.VY2").string());
  EXPECT_EQ(folder.outcome, RoundResultsRead::Outcome::Failed);
  EXPECT_EQ(folder.status.error, EISDIR);
  if (::geteuid() != 0) {  // permissions do not stop the superuser
    fs::permissions(dir / "R.VY1", fs::perms::none);
    RoundResultsRead denied = readRoundResults((dir / "R.VY1").string());
    EXPECT_EQ(denied.outcome, RoundResultsRead::Outcome::Failed);
    EXPECT_EQ(denied.status.error, EACCES);
  }
  // Removing a file needs rights on its folder, not on the file itself, so R.VY1 goes even with
  // its permissions taken away.
  fs::remove_all(dir);
}
