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
    scorer::Header h;
    h.setName("Individual");
    h.setKind(static_cast<uint8_t>(scorer::TournamentKind::Individual));
    h.setRounds(1);
    h.setSections(1);
    h.setBoardsPerRound(scorer::kBoardsPerRound);
    scorer::SettingsBlock block;
    block.applyDefaults();
    h.setSettings(block);
    h.applySignature();
    ASSERT_TRUE(scorer::createTournamentFile(path(kTournament), h).ok());
    scorer::TravellerStore store(1);
    const int seats[2][2][4] = {{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, 3, 5, 7}, {2, 4, 6, 8}}};
    const int16_t scores[2][2] = {{42, -5}, {11, 14}};
    for (int b = 1; b <= 2; ++b) {
      for (int t = 0; t < 2; ++t) {
        scorer::ResultLine& l = store.at(b, 1).lines[static_cast<size_t>(t)];
        const int* s = seats[b - 1][t];
        l.ns = static_cast<int16_t>(s[0]);
        l.south = static_cast<int16_t>(s[1]);
        l.ew = static_cast<int16_t>(s[2]);
        l.west = static_cast<int16_t>(s[3]);
        l.scoreNS = scores[b - 1][t];
        l.scoreEW = static_cast<int16_t>(-l.scoreNS);
        l.kindNS = l.kindEW = scorer::ResultKind::Played;
      }
      ASSERT_TRUE(scorer::flushTraveller(path(kTournament), 1, b, 1, store).ok());
    }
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
  EXPECT_NE(html.find("<th class=\"name\">Player</th>"), std::string::npos);
  EXPECT_NE(html.find("<h3>Player 1: Jiří</h3>"), std::string::npos);
  EXPECT_NE(html.find("<th>Partner</th>"), std::string::npos);
  // Board 1's first line: North 1 with South 2 against East 3 and West 4.
  EXPECT_NE(html.find("<a href=\"#p1\">1</a>&ndash;<a href=\"#p2\">2</a></td><td class=\"name\"><a href=\"#p3\">3</a>"
                      "&ndash;<a href=\"#p4\">4</a></td><td>420</td>"),
            std::string::npos);
  EXPECT_NE(html.find("Jiří &ndash; Petr vs Anna &ndash; "), std::string::npos);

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
