// An individual tournament end to end: players, partners and four seats.
#include <gtest/gtest.h>

#include "pbn_reader.hpp"
#include "run_program.hpp"

namespace vyvesit::testing {
namespace {

class Individual : public ScratchRound {
 protected:
  // Players 1-8 at two tables over two boards, no deal file named.
  void makeIndividual() {
    makeTournament(scorer::TournamentKind::Individual, 1);
    playBoard(1, 1, {{1, 2, 3, 4, 42}, {5, 6, 7, 8, -5}});
    playBoard(1, 2, {{1, 3, 5, 7, 11}, {2, 4, 6, 8, 14}});
    writeBytes(dir_ / "JMENA.TXT", "1 Jiří\r\n2 Petr\r\n3 Anna\r\n");
  }
};

TEST_F(Individual, PlayersArePublishedWithTheirPartnersAndFourSeats) {
  makeIndividual();
  scoreRound();
  RunResult r = runProgram("vyvesit", {kTournament, "1", "--html", "i.html", "--pbn", "i.pbn", "--threads", "2"}, dir_);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "vyvesit: No hands: the tournament names no deal file\n");
  const std::string html = readBytes(dir_ / "i.html");
  EXPECT_NE(html.find("<th class=\"name\">Hráč</th>"), std::string::npos);
  EXPECT_NE(html.find("<h3>Hráč 1: Jiří</h3>"), std::string::npos);
  EXPECT_NE(html.find("<th>Partner</th>"), std::string::npos);
  // Board 1's first line: North 1 with South 2 against East 3 and West 4.
  // The two numbers of a side never part over two lines.
  EXPECT_NE(html.find("<span class=\"num\"><a href=\"#p1\">1</a>&ndash;<a href=\"#p2\">2</a></span></td><td "
                      "class=\"name\"><span class=\"num\"><a href=\"#p3\">3</a>&ndash;<a href=\"#p4\">4</a></span></td>"
                      "<td>420</td>"),
            std::string::npos);
  EXPECT_NE(html.find("Jiří &ndash; Petr proti Anna &ndash; "), std::string::npos);

  PbnFile f = readPbn(readBytes(dir_ / "i.pbn"));
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  ASSERT_EQ(f.games.size(), 2u);
  const PbnTable& t = f.games[0].tables.at("ScoreTable");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][t.column("PlayerId_North")], "1");
  EXPECT_EQ(t.rows[0][t.column("PlayerId_South")], "2");
  EXPECT_EQ(t.rows[0][t.column("PlayerId_East")], "3");
  EXPECT_EQ(t.rows[0][t.column("PlayerId_West")], "4");
  EXPECT_EQ(t.rows[0][t.column("Names_NS")], "Jiri - Petr");  // PBN is ASCII
  const PbnTable& totals = f.games[0].tables.at("TotalScoreTable");
  EXPECT_EQ(totals.rows.size(), 8u);  // one list: the players changed seats
  EXPECT_EQ(totals.columns[1], "PlayerId");
}

}  // namespace
}  // namespace vyvesit::testing
