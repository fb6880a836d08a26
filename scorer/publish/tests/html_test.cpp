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

// The tests render a publication with writeHtml and judge the page as plain text. Substring
// searches prove that a fragment is there or absent, while this helper gathers the first capture
// group of every regex match into a set, so a repeated anchor counts once and a pattern needs a
// group to capture. One test takes a scored round through gather, the others a small publication
// built by hand that needs no round.
std::set<std::string> matches(const std::string& html, const std::string& pattern) {
  std::set<std::string> out;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

class HtmlPage : public ScratchRound {};

TEST_F(HtmlPage, IsSelfContainedAndEveryLinkHasItsTarget) {
  scoreRound();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  const std::string html = writeHtml(g.publication);
  // The search covers the whole page, visible text included, so a title or name holding "http:"
  // would fail it just as a real outside reference would.
  for (const char* outside : {"<script", "src=", "<link", "http:", "https:", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\""), std::string::npos);

  const std::set<std::string> ids = matches(html, "id=\"([^\"]+)\"");
  // Only links within the page are taken, without their "#": href="#p1" gives "p1", which must
  // stand among the ids.
  const std::set<std::string> links = matches(html, "href=\"#([^\"]+)\"");
  for (const std::string& l : links) EXPECT_TRUE(ids.count(l)) << "link to #" << l << " has no target";
  // The ranking reaches every pair, and every pair and board reach each other.
  for (const RankingTable& list : g.publication.lists)
    for (const scorer::RankedCompetitor& c : list.entries) EXPECT_TRUE(links.count(text::concat({"p", std::to_string(c.number)})));
  for (const Board& b : g.publication.boards) EXPECT_TRUE(links.count(text::concat({"b", std::to_string(b.number)})));
  EXPECT_TRUE(links.count("ranking"));
}

Publication onePair() {
  Publication p;
  p.title = "Klub <B&B> \"Praha\"";
  p.names[1] = "Jiří Žižka & Dvořák";
  // 0xC5 opens a two-byte UTF-8 character, but a blank follows, so the name is invalid. That blank
  // also ends the hex escape; a "b" right after it would be read as another hex digit.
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
  // The search needs " byte" after 0xC5: the properly encoded "ř" and "ž" of the other name begin
  // with that same byte and would match it alone.
  EXPECT_EQ(html.find("\xC5 byte"), std::string::npos);
}

TEST(HtmlText, ABoardWithoutHandsSaysWhyAndShowsNoAnalysis) {
  const std::string html = writeHtml(onePair());
  EXPECT_NE(html.find("No hands: line 9 of X.ROZ is not a whole deal."), std::string::npos);
  EXPECT_EQ(html.find("class=\"deal\""), std::string::npos);
  EXPECT_EQ(html.find("class=\"dd\""), std::string::npos);
  EXPECT_EQ(html.find("Par:"), std::string::npos);
}

}  // namespace
}  // namespace vyvesit::testing
