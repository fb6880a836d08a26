// The ranking from round results files: order, ties, direction lists,
// combined rounds with and without weighting, and the export.
#include "scorer/results_report.hpp"

#include <gtest/gtest.h>

#include "text/lines.hpp"

#include "golden.hpp"

using namespace scorer;
using scorer::testing::expectGolden;

namespace {

// north and east count the boards played in each direction. Left at 0, as most tests do, they put
// nobody in a direction list.
RoundResultEntry entry(int number, double pct, int boards, int north = 0, int east = 0) {
  RoundResultEntry e;
  e.number = number;
  e.percentage = pct;
  e.boards = boards;
  e.north = north;
  e.east = east;
  return e;
}

// Takes the ranked entries alone and adds the number 0 entry itself, so callers must not pass one.
RoundResults round(std::vector<RoundResultEntry> entries, int rounds = 1, std::string title = "Jarni turnaj") {
  RoundResults r;
  r.title = std::move(title);
  r.rounds = rounds;
  r.entries = std::move(entries);
  r.entries.push_back(entry(0, 0, 0));  // the closing line
  return r;
}

// Copies each line into its own string, so a caller can pass a temporary report and keep the
// lines. The line ends are dropped, which lets the tests compare whole lines without CR LF.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (auto l : text::splitLines(text, text::LoneCr::EndsLine)) out.emplace_back(l);
  return out;
}

}  // namespace

TEST(ResultsReport, TiesShareTheRankAndHigherNumberComesFirst) {
  RoundResults r =
      round({entry(1, 40, 24), entry(3, 55.5, 24), entry(5, 61.25, 24), entry(7, 55.5, 24), entry(9, 80, 0)});
  NamesFile names("3 Novak - Dvorak\r\n7 Svoboda - Cerny\r\n");
  std::string text = singleRoundReport(rankRound(r, 1, 1), ReportStyle{}, &names);
  expectGolden("report_single.txt", text);
  auto l = lines(text);
  ASSERT_GE(l.size(), 9u);
  EXPECT_EQ(l[5], "  1.    5  " + std::string(40, ' ') + "    61.25 %");
  EXPECT_EQ(l[6], "  2.    7  Svoboda - Cerny" + std::string(25, ' ') + "    55.50 %");
  EXPECT_EQ(l[7], "        3  Novak - Dvorak" + std::string(26, ' ') + "    55.50 %");
  EXPECT_EQ(l[8].substr(0, 4), "  4.");
  EXPECT_EQ(text.find("    9  "), std::string::npos);  // no boards played: not ranked
}

TEST(ResultsReport, DirectionListsNeedFiveSixthsOfTheBoards) {
  RoundResults r = round({entry(1, 60, 24, 20, 4), entry(2, 55, 24, 24, 0), entry(3, 50, 24, 0, 24)}, 2);
  std::string text = singleRoundReport(rankRound(r, 2, 2), ReportStyle{}, nullptr);
  auto north = text.find(" *** North *** "), east = text.find(" *** East *** ");
  ASSERT_NE(north, std::string::npos);
  ASSERT_NE(east, std::string::npos);
  EXPECT_NE(text.find("Jarni turnaj    Session No 2"), std::string::npos);
  std::string ns = text.substr(north, east - north), ew = text.substr(east);
  EXPECT_NE(ns.find("    1  "), std::string::npos);  // 1.2 x 20 = 24: North
  EXPECT_NE(ns.find("    2  "), std::string::npos);
  EXPECT_NE(ew.find("    3  "), std::string::npos);
  EXPECT_EQ(ew.find("    1  "), std::string::npos);
  EXPECT_EQ(text.find("One list"), std::string::npos);
}

TEST(ResultsReport, SplitThatWouldDropAPairWhoPlayedIsOneListWithANote) {
  // Pair 2 played 12 boards each way: in neither list, so the round is
  // ranked in one list.  Pair 4 played no board and is not counted.
  RoundResults r =
      round({entry(1, 60, 24, 20, 4), entry(2, 55, 24, 12, 12), entry(3, 50, 24, 0, 24), entry(4, 0, 0)}, 2);
  const RoundRanking ranking = rankRound(r, 2, 2);
  EXPECT_EQ(ranking.leftOutOfLists, 1);
  ASSERT_EQ(ranking.lists.size(), 1u);
  const std::string text = singleRoundReport(ranking, ReportStyle{}, nullptr);
  const std::string single = singleRoundReport(rankRound(r, 2, 1), ReportStyle{}, nullptr);
  const std::string note = "One list: 1 of 3 pairs played under 5/6 of their boards in one direction\r\n";
  ASSERT_NE(text.find("=\r\n" + note + "\r\nRank"), std::string::npos) << text;
  EXPECT_EQ(text, std::string(single).insert(single.find("\r\n\r\nRank") + 2, note));
  // The export is never split and carries no note.
  EXPECT_EQ(singleRoundReport(ranking, ReportStyle{true, false}, nullptr),
            singleRoundReport(rankRound(r, 2, 1), ReportStyle{true, false}, nullptr));

  // An individual in four seat lists: a player who sat North and South
  // half the round each is in none of them.
  RoundResultEntry halves = entry(5, 50, 24, 12, 0);
  halves.south = 12;
  RoundResultEntry west = entry(6, 50, 24);
  west.west = 24;
  const RoundRanking seats = rankRound(round({halves, west}), 1, 4);
  EXPECT_EQ(seats.leftOutOfLists, 1);
  EXPECT_NE(singleRoundReport(seats, ReportStyle{false, true}, nullptr)
                .find("One list: 1 of 2 players played under 5/6 of their boards in one seat\r\n"),
            std::string::npos);
  west.south = 0;
  halves.south = 0;
  halves.north = 24;
  EXPECT_EQ(rankRound(round({halves, west}), 1, 4).lists.size(), 4u);
}

TEST(ResultsReport, ExportAndIndividualHeading) {
  // The export writes percentages in hundredths without a decimal point: 61.5 becomes 6150, and
  // 55.125 becomes 5513 because the half rounds up. The name loses its trailing blanks, and
  // competitor 4, who has no name, keeps an empty field so that the columns stay in step.
  RoundResults r = round({entry(12, 55.125, 20), entry(4, 61.5, 20)});
  NamesFile names("12 Jana Mala   \r\n");
  EXPECT_EQ(singleRoundReport(rankRound(r, 1, 1), ReportStyle{true, false}, &names),
            "ContID\tContDesc\tResult\r\n4\t\t6150\r\n12\tJana Mala\t5513\r\n");
  EXPECT_NE(singleRoundReport(rankRound(r, 1, 1), ReportStyle{false, true}, nullptr)
                .find("Rank   No          Player                               Result"),
            std::string::npos);
}

TEST(ResultsReport, MoreThanTwoHundredCompetitorsAreAllRanked) {
  std::vector<RoundResultEntry> many;
  // Percentages rise with the number, from 0.1 for competitor 1 to 50.0 for competitor 500. The
  // ranking is therefore the exact reverse of the input, and both of its ends are checked below.
  for (int n = 1; n <= 500; ++n) many.push_back(entry(n, n / 10.0, 10));
  std::string text = singleRoundReport(rankRound(round(many), 1, 1), ReportStyle{}, nullptr);
  EXPECT_NE(text.find("500.    1  "), std::string::npos);
  EXPECT_NE(text.find("  1.  500  "), std::string::npos);
}

TEST(CombinedReport, UnweightedCountsMissedRoundsAsZero) {
  // Each total is divided by all three rounds, played or not. Competitor 1 has 60 + 50 + 0 = 110,
  // and 110 / 3 gives 36.67.
  std::vector<std::optional<RoundResults>> rounds = {
      round({entry(1, 60, 24), entry(2, 50, 24)}, 3, "Prvni"),
      round({entry(1, 50, 26), entry(2, 70, 26)}, 3, "Druhy"),
      round({entry(2, 40, 24), entry(3, 90, 24)}, 3, "Treti"),
  };
  std::string text = combinedReport(rankCombined(rounds, false), ReportStyle{}, nullptr);
  expectGolden("report_combined.txt", text);
  EXPECT_NE(text.find("     Treti\r\n     =====\r\n"), std::string::npos);  // the last title read
  EXPECT_NE(text.find("   60.00   50.00    0.00     36.67\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Sess. 1 Sess. 2 Sess. 3    Result"), std::string::npos);
}

TEST(CombinedReport, WeightedByBoardsAndTenRounds) {
  // Rounds 2 to 9 stay unset, as when no results file was there to read; they still get their
  // columns.
  std::vector<std::optional<RoundResults>> rounds(10);
  rounds[0] = round({entry(1, 60, 24)}, 10);
  rounds[9] = round({entry(1, 50, 26), entry(2, 30, 26)}, 10);  // round 10 counts too
  std::string text = combinedReport(rankCombined(rounds, true), ReportStyle{}, nullptr);
  EXPECT_NE(text.find("Sess.10    Result"), std::string::npos);
  // Weighted by boards, competitor 1 has (60 * 24 + 50 * 26) / 50 = 54.80. A plain mean of the two
  // rounds would be 55.00.
  EXPECT_NE(text.find("     54.80\r\n"), std::string::npos) << text;
  // Competitor 2 played round 10 only and keeps 3000. With weighting a missed round brings no
  // boards, so it shows as 0 but does not pull the result down.
  EXPECT_EQ(combinedReport(rankCombined(rounds, true), ReportStyle{true, false}, nullptr),
            "ContID\tContDesc\tSess1\tSess2\tSess3\tSess4\tSess5\tSess6\tSess7\tSess8\tSess9\tSess10\tResult\r\n"
            "1\t\t6000\t0\t0\t0\t0\t0\t0\t0\t0\t5000\t5480\r\n"
            "2\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t3000\t3000\r\n");
}

TEST(ResultsReport, DemoRankingWithItsNames) {
  // The demo's round results file (golden of the end-to-end test) ranked
  // with the demo's JMENA.TXT: what "Tisk", "Vysledky" prints for it.
  std::ifstream vy(scorer::testing::goldenPath("demo.vy1"), std::ios::binary);
  std::ifstream jm(std::string(SUITE_SOURCE_DIR) + "/examples/demo/JMENA.TXT", std::ios::binary);
  std::stringstream a, b;
  a << vy.rdbuf();
  b << jm.rdbuf();
  NamesFile names(b.str());
  expectGolden("demo_ranking.txt",
               singleRoundReport(rankRound(parseRoundResults(a.str()), 1, 1), ReportStyle{}, &names));
}

TEST(CombinedReport, OnlyBottomsStillHaveAPlace) {
  std::vector<std::optional<RoundResults>> rounds = {round({entry(1, 100, 2), entry(11, 0, 2)}, 2),
                                                     round({entry(1, 0, 2), entry(11, 0, 2), entry(7, 0, 0)}, 2)};
  // Competitor 1 averages (100 + 0) / 2 = 50. Competitor 11 has 0 in both rounds but did play, so
  // a zero total must not be taken for absence; the board count decides who is listed.
  std::string text = combinedReport(rankCombined(rounds, false), ReportStyle{}, nullptr);
  EXPECT_NE(text.find("  1.    1  " + std::string(40, ' ') + "  100.00    0.00     50.00\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  2.   11  " + std::string(40, ' ') + "    0.00    0.00      0.00\r\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("    7  "), std::string::npos);  // no board in any round
}

TEST(CombinedReport, EqualTotalsShareTheRankWhateverTheBinaryRounding) {
  // Each pair's round percentages (four decimals, as the files carry them)
  // give the same total, but summed in binary floating point the two
  // totals differ in their last bit.
  struct Case {
    bool weighted;
    // Percentages of pair 1 and pair 2, indexed by round. Unweighted, both sum to 126.9251, half
    // of which prints as 63.46. Weighted, both come to 3132.0064 over 50 boards, which prints as
    // 62.64.
    double first[2], second[2];
    int boards[2];
    const char* total;
  } cases[] = {
      {false, {79.7926, 47.1325}, {49.5185, 77.4066}, {24, 24}, "     63.46\r\n"},
      {true, {28.127, 94.4984}, {22.3914, 99.7928}, {24, 26}, "     62.64\r\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::optional<RoundResults>> rounds = {
        round({entry(1, c.first[0], c.boards[0]), entry(2, c.second[0], c.boards[0])}, 2),
        round({entry(1, c.first[1], c.boards[1]), entry(2, c.second[1], c.boards[1])}, 2)};
    auto l = lines(combinedReport(rankCombined(rounds, c.weighted), ReportStyle{}, nullptr));
    ASSERT_GE(l.size(), 7u);
    // The first appended stands first; the second shares its rank.
    EXPECT_EQ(l[5].substr(0, 11), "  1.    1  ") << c.weighted;
    EXPECT_EQ(l[6].substr(0, 11), "        2  ") << c.weighted;
    // The line end that lines() removed is put back, so the total must be the last thing on its
    // line.
    EXPECT_NE((l[5] + "\r\n").find(c.total), std::string::npos) << l[5];
  }
}

TEST(ResultsReport, PercentagesEqualToFourDecimalsShareTheRank) {
  // Totals computed in memory (not read back from a file) carry binary
  // noise below the four decimals of the results file.
  RoundResults r = round({entry(4, (0.1 + 0.2) * 100, 24), entry(6, 30, 24), entry(8, 20, 24)});
  // Makes sure the noise is really there: (0.1 + 0.2) * 100 comes out just above 30. If it were
  // exactly 30, the test would pass without trying the rounding.
  ASSERT_NE(r.entries[0].percentage, 30.0);
  auto l = lines(singleRoundReport(rankRound(r, 1, 1), ReportStyle{}, nullptr));
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(l[5].substr(0, 11), "  1.    6  ");  // equal: the later in the file first
  EXPECT_EQ(l[6].substr(0, 11), "        4  ");
  // The tie of 6 and 4 takes places 1 and 2, so the next competitor is third.
  EXPECT_EQ(l[7].substr(0, 11), "  3.    8  ");
}
