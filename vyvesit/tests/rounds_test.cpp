// vyvesit --rounds 1-N: the combined ranking over the rounds as the
// scorer's combined report ranks it, on a page of its own with each
// round's page beside it, and in the USEBIO file as the event's ranking.
#include <gtest/gtest.h>

#include <regex>

#include "run_program.hpp"
#include "scorer/ranking.hpp"
#include "text/columns.hpp"
#include "usebio_reader.hpp"

namespace vyvesit::testing {
namespace {

class Rounds : public ScratchRound {
 protected:
  RunResult run(const std::vector<std::string>& args) { return runProgram("vyvesit", args, dir_); }

  // Two rounds of pairs 1 and 3 (NS) against 2 and 4 (EW): pairs 2 and 3
  // top the four boards of round 1, pairs 1 and 4 the one board of round
  // 2.  Without weighting all four tie at 50 % (in the order they first
  // appear); weighted by boards 2 and 3 lead with 80 %.
  void twoRounds(bool weighted) {
    makeTournament(scorer::TournamentKind::Pairs, 2);
    changeSettings([&](scorer::SettingsBlock& s) { s.setWeightRounds(weighted); });
    for (int b = 1; b <= 4; ++b) playBoard(1, b, {{1, 0, 2, 0, -10}, {3, 0, 4, 0, 11}});
    playBoard(2, 1, {{1, 0, 2, 0, 11}, {3, 0, 4, 0, -10}});
    scoreRound(1);
    scoreRound(2);
  }

  // The ranking the scorer's combined report prints.
  scorer::CombinedRanking expected(bool weighted) {
    std::vector<std::optional<scorer::RoundResults>> rounds;
    for (int r = 1; r <= 2; ++r)
      rounds.push_back(scorer::parseRoundResults(readBytes(dir_ / ("DEMO.VY" + std::to_string(r)))));
    return scorer::rankCombined(rounds, weighted);
  }
};

// The pair numbers of the combined page's rows, top down.
std::vector<int> pageOrder(const std::string& html) {
  std::vector<int> order;
  const std::regex row("<tr><td>[0-9.]*</td><td>([0-9]+)</td>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
    order.push_back(std::stoi((*it)[1]));
  return order;
}

TEST_F(Rounds, TheCombinedRankingAsTheScorerRanksItWithEachRoundLinked) {
  for (bool weighted : {false, true}) {
    twoRounds(weighted);
    RunResult r = run({kTournament, "--rounds", "1-2", "--html", "all.html", "--usebio", "all.xml", "--date",
                       "2026-12-23", "--no-analysis"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "vyvesit: wrote all-1.html\nvyvesit: wrote all-2.html\nvyvesit: wrote all.html\n"
              "vyvesit: wrote all.xml\nvyvesit: rounds 1-2: 4 competitors ranked over 2 rounds published\n");
    const scorer::CombinedRanking want = expected(weighted);
    std::vector<int> wantOrder;
    for (const scorer::RankedCompetitor& c : want.ranking) wantOrder.push_back(c.number);
    const std::vector<int> byWeight{2, 3, 1, 4}, byRound{1, 2, 3, 4};
    EXPECT_EQ(wantOrder, weighted ? byWeight : byRound);
    const std::string page = readBytes(dir_ / "all.html");
    EXPECT_EQ(pageOrder(page), wantOrder) << (weighted ? "weighted" : "not weighted");
    // Each round's ranking and boards, and each pair on each round's page.
    for (const char* link : {"all-1.html#ranking", "all-1.html#top", "all-2.html#ranking", "all-2.html#top",
                             "all-1.html#p3", "all-2.html#p1"})
      EXPECT_NE(page.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
    EXPECT_NE(page.find(text::formatted("<td>%.2f</td></tr>", want.ranking[0].percentage)), std::string::npos);

    // Each round's page is the page of that round published alone.
    for (int round : {1, 2}) {
      const std::string alone = "alone" + std::to_string(round) + ".html";
      ASSERT_EQ(
          run({kTournament, std::to_string(round), "--html", alone, "--date", "2026-12-23", "--no-analysis"}).code, 0);
      EXPECT_EQ(readBytes(dir_ / ("all-" + std::to_string(round) + ".html")), readBytes(dir_ / alone));
      const std::string p = readBytes(dir_ / alone);
      EXPECT_NE(p.find("id=\"ranking\""), std::string::npos);
      EXPECT_NE(p.find("id=\"p1\""), std::string::npos);
    }

    // The USEBIO file: both sessions and the event's own ranking.
    XmlReader reader(readBytes(dir_ / "all.xml"));
    const XmlElement root = reader.read();
    ASSERT_EQ(reader.error(), "");
    const XmlElement& event = *root.all("EVENT").at(0);
    EXPECT_EQ(event.value("SESSION_COUNT"), "2");
    EXPECT_EQ(event.value("WINNER_TYPE"), "1");
    EXPECT_EQ(event.value("BOARDS_PLAYED"), "5");
    const auto sessions = event.all("SESSION");
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[1]->attribute("SESSION_ID"), "2");
    std::vector<int> xmlOrder;
    std::vector<std::string> places, percents;
    for (const XmlElement* pair : event.all("PARTICIPANTS").at(0)->all("PAIR")) {
      xmlOrder.push_back(std::stoi(pair->value("PAIR_NUMBER")));
      places.push_back(pair->value("PLACE"));
      percents.push_back(pair->value("PERCENTAGE"));
    }
    EXPECT_EQ(xmlOrder, wantOrder);
    for (size_t i = 0; i < want.ranking.size(); ++i)
      EXPECT_EQ(percents[i], text::formatted("%.2f", want.ranking[i].percentage));
    const std::vector<std::string> twoTies{"1=", "1=", "3=", "3="}, oneTie{"1=", "1=", "1=", "1="};
    EXPECT_EQ(places, weighted ? twoTies : oneTie);
  }
}

// The combined page and the round pages beside it speak the language asked
// for: Czech unless --lang en.
TEST_F(Rounds, TheCombinedPagesSpeakThePagesLanguage) {
  twoRounds(false);
  const struct {
    std::vector<std::string> lang;
    const char *htmlLang, *heading, *roundHeading;
  } cases[] = {
      {{}, "<html lang=\"cs\">", "Celkové pořadí", "Pořadí"},
      {{"--lang", "en"}, "<html lang=\"en\">", "Combined ranking", "Ranking"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{kTournament, "--rounds", "1-2", "--html", "all.html", "--no-analysis"};
    args.insert(args.end(), c.lang.begin(), c.lang.end());
    ASSERT_EQ(run(args).code, 0) << c.heading;
    const std::string page = readBytes(dir_ / "all.html");
    EXPECT_NE(page.find(c.htmlLang), std::string::npos) << c.heading;
    EXPECT_NE(page.find(std::string("<h2 id=\"ranking\">") + c.heading + "</h2>"), std::string::npos) << page;
    const std::string round = readBytes(dir_ / "all-1.html");
    EXPECT_NE(round.find(c.htmlLang), std::string::npos) << c.heading;
    EXPECT_NE(round.find(c.roundHeading), std::string::npos) << c.heading;
  }
}

TEST_F(Rounds, ARoundNotScoredIsLeftOutAndWrongRoundsAreRefused) {
  twoRounds(false);
  fs::remove(dir_ / "DEMO.VY2");
  RunResult r = run({kTournament, "--rounds", "1-2", "--html", "all.html", "--no-analysis"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("vyvesit: Round 2 is not scored yet: there is no DEMO.VY2 (score it in rezudid: Tisk, "
                       "Vysledky): left out of the combined ranking\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "all-2.html"));
  EXPECT_EQ(readBytes(dir_ / "all.html").find("all-2.html"), std::string::npos);

  r = run({kTournament, "--rounds", "1-3", "--html", "all.html", "--no-analysis"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "vyvesit: Tournament DEMO.LIS has no round 3 (it has 2)\n");  // before any round is gathered
  const struct {
    std::vector<std::string> args;
    const char* firstLine;
  } refused[] = {
      {{kTournament, "--rounds", "2-3", "--html", "x.html"},
       "vyvesit: --rounds takes the rounds as 1-N (1-3 for the first three), not 2-3"},
      {{kTournament, "--rounds", "1-2", "--pbn", "x.pbn"},
       "vyvesit: --pbn takes a single round: publish it without --rounds"},
      {{kTournament, "1", "--club", "K", "--html", "x.html"}, "vyvesit: --club and --club-id go with --usebio FILE"},
      {{kTournament, "1", "--usebio", "x.html", "--html", "x.html"},
       "vyvesit: --usebio names the same file as another output"},
      {{kTournament, "1", "--usebio", "x.xml", "--club-id", "K7"},
       "vyvesit: --club-id takes the club's number, not K7"},
      {{kTournament, "--rounds", "1-2", "--html", "a.html", "--usebio", "a-2.html"},
       "vyvesit: --usebio names the page of round 2"},
  };
  for (const auto& c : refused) {
    RunResult bad = run(c.args);
    EXPECT_EQ(bad.code, 1) << c.firstLine;
    EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')), c.firstLine);
  }
}

}  // namespace
}  // namespace vyvesit::testing
