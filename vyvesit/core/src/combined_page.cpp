/*
 * Builds the combined ranking of several rounds as one HTML string, from the head and the links to
 * the round pages down to a table with a row per competitor and a column per round. The links, the
 * column headings and the cells look up a round's page through the same lambda, so they agree on
 * which rounds can be linked. The links rely on the round pages carrying the ids "ranking", "top"
 * and "p" plus the competitor's number.
 */
#include "vyvesit/combined_page.hpp"

#include "text/columns.hpp"
#include "text/concat.hpp"
#include "vyvesit/html_writer.hpp"

namespace vyvesit {

namespace {

constexpr const char* kCombinedStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:52rem;padding:0 .5rem 2rem;color:#111}"
    "h1{font-size:1.35rem}h2{font-size:1.15rem;border-bottom:2px solid #246}a{color:#036}"
    "table{border-collapse:collapse;font-size:.92rem}"
    "th,td{padding:.15rem .3rem;text-align:right;border-bottom:1px solid #ccc}th{background:#eef2f6}"
    ".name{text-align:left;overflow-wrap:anywhere}nav{line-height:2}"
    "@media print{nav{display:none}a{color:inherit;text-decoration:none}}";

// Only page is escaped here. The anchor and text go in as given, so callers must pass them ready
// for HTML.
std::string link(const std::string& page, const std::string& anchor, const std::string& text) {
  return text::concat({"<a href=\"", htmlText(page), "#", anchor, "\">", text, "</a>"});
}

}  // namespace

std::string writeCombinedHtml(const CombinedPage& page) {
  const PageWords& w = pageWords(page.language);
  const std::string title = htmlText(page.title);
  const int rounds = page.ranking.rounds;
  // Rounds count from 1, so round 1 is roundPages[0]; r must be at least 1. With two pages and
  // three rounds, pageOf(3) gives "", which means no link.
  auto pageOf = [&](int r) {
    return static_cast<size_t>(r) <= page.roundPages.size() ? page.roundPages[static_cast<size_t>(r - 1)]
                                                            : std::string();
  };
  std::string out =
      text::concat({"<!DOCTYPE html>\n<html lang=\"", w.htmlLang,
                    ("\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"),
                    title, "</title>\n<style>", kCombinedStyle, "</style>\n</head>\n<body>\n<h1 id=\"top\">", title,
                    "</h1>\n<p>", w.rounds, " 1&ndash;", std::to_string(rounds), " ", w.combined, "</p>\n<nav>"});
  for (int r = 1; r <= rounds; ++r) {
    const std::string p = pageOf(r);
    // A round without a page is left out here but keeps its column in the table.
    if (p.empty()) continue;
    out += text::concat({w.round, " ", std::to_string(r), ": ", link(p, "ranking", w.roundRanking), " &middot; ",
                         link(p, "top", w.roundBoards), "<br>\n"});
  }
  out += text::concat({"</nav>\n<h2 id=\"ranking\">", w.combinedRanking, "</h2>\n<table>\n<tr><th>", w.rank,
                       "</th><th>", page.individual ? w.player : w.pair, "</th><th class=\"name\">", w.name, "</th>"});
  for (int r = 1; r <= rounds; ++r) {
    const std::string label = text::concat({w.roundColumn, std::to_string(r)});
    out += text::concat({"<th>", pageOf(r).empty() ? label : link(pageOf(r), "ranking", label), "</th>"});
  }
  out += text::concat({"<th>", w.total, "</th></tr>\n"});
  for (const scorer::RankedCompetitor& c : page.ranking.ranking) {
    const std::string n = std::to_string(c.number);
    auto name = page.names.find(c.number);
    // A tied row leaves its rank blank, so a shared second place shows "2." once.
    const std::string rank = c.tiedWithAbove ? std::string() : text::concat({std::to_string(c.rank), "."});
    out += text::concat({"<tr><td>", rank, "</td><td>", n, "</td><td class=\"name\">",
                         name == page.names.end() ? std::string() : htmlText(name->second), "</td>"});
    for (int r = 1; r <= rounds; ++r) {
      const size_t i = static_cast<size_t>(r - 1);
      // The percentage is read only for a round with boards; otherwise the cell shows a dash, not
      // 0.00.
      const bool played = i < c.roundBoards.size() && c.roundBoards[i] > 0;
      const std::string percent = played ? text::formatted("%.2f", c.roundPercent[i]) : "&ndash;";
      const std::string anchor = text::concat({"p", n});
      out += text::concat({"<td>", played && !pageOf(r).empty() ? link(pageOf(r), anchor, percent) : percent, "</td>"});
    }
    out += text::concat({"<td>", text::formatted("%.2f", c.percentage), "</td></tr>\n"});
  }
  out += "</table>\n</body>\n</html>\n";
  return out;
}

}  // namespace vyvesit
