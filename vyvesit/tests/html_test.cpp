// The HTML page: self-contained, every link leads somewhere, names and
// texts shown as written and escaped.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "scratch_round.hpp"
#include "text/concat.hpp"
#include "vyvesit/html_writer.hpp"

namespace vyvesit::testing {
namespace {

std::set<std::string> matches(const std::string& html, const std::string& pattern) {
  std::set<std::string> out;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

// Every in-page link of the page; each one without a target fails.
std::set<std::string> linksWithoutTargetsChecked(const std::string& html) {
  const std::set<std::string> ids = matches(html, "id=\"([^\"]+)\"");
  std::set<std::string> links = matches(html, "href=\"#([^\"]+)\"");
  for (const std::string& l : links) EXPECT_TRUE(ids.count(l)) << "link to #" << l << " has no target";
  return links;
}

class HtmlPage : public ScratchRound {};

TEST_F(HtmlPage, IsSelfContainedAndEveryLinkHasItsTarget) {
  scoreRound();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  const std::string html = writeHtml(g.publication);
  for (const char* outside : {"<script", "src=", "<link", "http:", "https:", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\""), std::string::npos);

  const std::set<std::string> links = linksWithoutTargetsChecked(html);
  // The ranking reaches every pair, and every pair and board reach each other.
  for (const RankingTable& list : g.publication.lists)
    for (const scorer::RankedCompetitor& c : list.entries)
      EXPECT_TRUE(links.count(text::concat({"p", std::to_string(c.number)})));
  for (const Board& b : g.publication.boards) EXPECT_TRUE(links.count(text::concat({"b", std::to_string(b.number)})));
  EXPECT_TRUE(links.count("ranking"));
}

// Pairs 1 and 2 changed direction: NS and EW lists would leave them out,
// so that request is refused, and the round's one list links them.
TEST_F(HtmlPage, PairsThatChangedDirectionStandInTheOneListWithTheirBoards) {
  makeTournament(scorer::TournamentKind::Pairs, 1);
  playBoard(1, 1, {{1, 0, 2, 0, 42}, {3, 0, 4, 0, -5}});
  playBoard(1, 2, {{2, 0, 1, 0, 11}, {3, 0, 4, 0, 14}});
  scoreRound();
  EXPECT_EQ(gather(2).failure, GatherFailure::WrongLists);
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  ASSERT_EQ(g.publication.lists.size(), 1u);
  const std::string html = writeHtml(g.publication);
  const std::set<std::string> links = linksWithoutTargetsChecked(html);
  EXPECT_TRUE(links.count("p1"));
  EXPECT_NE(html.find("<h3>Pár 2: Novotny - Dvorak</h3>"), std::string::npos);
}

// A correction changes a pair's total: its boards alone would not add up
// to the ranking, so the page shows the correction beside them.
TEST_F(HtmlPage, ACorrectionStandsWithTheCompetitorsBoards) {
  writeBytes(dir_ / "DEMO.kor",
             "Pair Sess  Board Points TScore %       Reason\r\n"
             "  1     1     3    -6    26     0.00  Slow play\r\n"
             "  9     1     0     4     0     1.50  Late <arrival> & more\r\n");
  scoreRound();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  const std::string html = writeHtml(g.publication);
  auto sectionOf = [&](const std::string& id) {
    const size_t at = html.find("<section id=\"" + id + "\">");
    return at == std::string::npos ? std::string() : html.substr(at, html.find("</section>", at) - at);
  };
  EXPECT_NE(sectionOf("p1").find("<p>Korekce v rozdání 3: -6 b. (Slow play)</p>"), std::string::npos);
  EXPECT_NE(sectionOf("p9").find("<p>Korekce: +4 b., +1.50 % (Late &lt;arrival&gt; &amp; more)</p>"),
            std::string::npos);
  EXPECT_EQ(sectionOf("p2").find("Correction"), std::string::npos);
}

Publication onePair() {
  Publication p;
  p.title = "Klub <B&B> \"Praha\"";
  p.names[1] = "Jiří Žižka & Dvořák";
  p.names[2] = "Bad \xC5 byte";
  Board b;
  b.number = 9;
  b.dealProblem = "line 9 of X.ROZ is not a whole deal";
  TravellerRow r;
  r.ns = 1, r.ew = 2;
  r.kindNS = r.kindEW = scorer::ResultKind::Played;
  r.scoreNS = 420, r.scoreEW = -420;
  b.rows.push_back(r);
  p.boards.push_back(b);
  scorer::RankedCompetitor c;
  c.number = 1, c.rank = 1, c.percentage = 50;
  p.lists.push_back({scorer::RankingList::All, {c}});
  return p;
}

TEST(HtmlText, CzechNamesStandAsWrittenAndMarkupIsEscaped) {
  const std::string html = writeHtml(onePair());
  EXPECT_NE(html.find("<h1 id=\"top\">Klub &lt;B&amp;B&gt; &quot;Praha&quot;</h1>"), std::string::npos);
  EXPECT_NE(html.find("Jiří Žižka &amp; Dvořák"), std::string::npos);
  EXPECT_NE(html.find("Bad ? byte"), std::string::npos);  // never invalid UTF-8
  EXPECT_EQ(html.find("\xC5 byte"), std::string::npos);
}

TEST(HtmlText, ABoardWithoutHandsSaysWhyAndShowsNoAnalysis) {
  const std::string html = writeHtml(onePair());
  EXPECT_NE(html.find("Bez karet: line 9 of X.ROZ is not a whole deal."), std::string::npos);
  EXPECT_EQ(html.find("class=\"deal\""), std::string::npos);
  EXPECT_EQ(html.find("class=\"dd\""), std::string::npos);
  EXPECT_EQ(html.find("Par:"), std::string::npos);
}

// Every member of a tie group carries "=", the first one too: "2." above
// "2=" would read as a pair alone in second place.
TEST(HtmlText, TiedCompetitorsAllShowTheSharedRankWithAnEqualsSign) {
  Publication p;
  scorer::Ranking list;
  const struct {
    int number, rank;
    double percentage;
    bool tiedWithAbove;
  } entries[] = {{4, 1, 60, false}, {7, 2, 55.5, false}, {3, 2, 55.5, true}, {5, 4, 40, false}};
  for (const auto& e : entries) {
    scorer::RankedCompetitor c;
    c.number = e.number, c.rank = e.rank, c.percentage = e.percentage, c.tiedWithAbove = e.tiedWithAbove;
    list.push_back(c);
  }
  p.lists.push_back({scorer::RankingList::All, list});
  const std::string html = writeHtml(p);
  std::vector<std::string> ranks;
  const std::regex row("<tr><td>([0-9]+[.=])</td><td><a href=\"#p");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
    ranks.push_back((*it)[1]);
  EXPECT_EQ(ranks, (std::vector<std::string>{"1.", "2=", "2=", "4."}));
}


// Each competitor's section says where it finished, tied ranks with "=".
TEST_F(HtmlPage, EachPairsSectionGivesItsRankMatchpointsAndPercentage) {
  scoreRound();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  const std::string html = writeHtml(g.publication);
  EXPECT_NE(html.find("<h3>Pár 1: Novak - Svoboda</h3>\n<p>Pořadí 2=, 220 b., 60.44 %</p>\n"), std::string::npos);
  EXPECT_NE(html.find("<h3>Pár 21: Kadlec - Dostal</h3>\n<p>Pořadí 1., 239 b., 65.66 %</p>\n"), std::string::npos);
  g.publication.language = Language::English;
  EXPECT_NE(writeHtml(g.publication).find("<h3>Pair 1: Novak - Svoboda</h3>\n<p>Rank 2=, 220 MP, 60.44 %</p>\n"),
            std::string::npos);
}

// Over a hundred pairs: an index by section leads to each pair's boards.
TEST(HtmlText, AHundredAndOnePairsGetAnIndexBySection) {
  Publication p;
  p.sections = 2;
  Board b;
  b.number = 1;
  for (int n = 1; n <= 101; n += 2) {
    TravellerRow r;
    r.section = n <= 51 ? 1 : 2;
    r.ns = n, r.ew = n + 1;
    r.kindNS = r.kindEW = scorer::ResultKind::Played;
    b.rows.push_back(r);
  }
  p.boards.push_back(b);
  for (int n = 1; n <= 101; ++n) p.competitorBoards[n] = {};
  std::string html = writeHtml(p);
  const size_t index = html.find("<nav class=\"index\">\n<p>Sk. A: <a href=\"#p1\">1</a> <a href=\"#p2\">2</a>");
  ASSERT_NE(index, std::string::npos);
  EXPECT_NE(html.find("<a href=\"#p52\">52</a></p>\n<p>Sk. B: <a href=\"#p53\">53</a>", index), std::string::npos);
  p.competitorBoards.erase(101);
  EXPECT_EQ(writeHtml(p).find("class=\"index\""), std::string::npos);  // a hundred are found without one
}

// Par as players write it: suit symbols, "x" for a doubled sacrifice,
// the declarers in the page's letters, the result apart.
TEST(HtmlText, ParContractsAreWrittenAsPlayersWriteThem) {
  Publication p = onePair();
  dealcore::CardTable cards;
  for (int card = 1; card <= dealcore::kCards; ++card) cards.give(card, (card - 1) / 13);
  p.boards[0].cards = cards;
  ddsolve::Analysis a;
  a.par.scoreNS = -100;
  a.par.contracts = {"3S*-NS-1", "4DXX-N", "3N-EW+1"};
  p.boards[0].analysis = a;
  EXPECT_NE(
      writeHtml(p).find("<p>Par: VZ 100 (3&spades;x SJ -1, 4<span class=\"red\">&diams;</span>xx S, 3BT VZ +1)</p>"),
      std::string::npos);
  p.language = Language::English;
  EXPECT_NE(
      writeHtml(p).find("<p>Par: EW 100 (3&spades;x NS -1, 4<span class=\"red\">&diams;</span>xx N, 3NT EW +1)</p>"),
      std::string::npos);
  EXPECT_NE(writeHtml(p).find("<html lang=\"en\">"), std::string::npos);
}

}  // namespace
}  // namespace vyvesit::testing
