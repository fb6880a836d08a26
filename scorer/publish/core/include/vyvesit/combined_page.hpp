#pragma once
// The combined ranking over several rounds as one HTML page (UTF-8,
// inline CSS, no script): a column per round, each round's result linked
// to the pair on that round's page, and each round's ranking and boards
// linked from the top.

#include <map>
#include <string>
#include <vector>

#include "scorer/ranking.hpp"
#include "vyvesit/page_words.hpp"

namespace vyvesit {

struct CombinedPage {
  std::string title;
  bool individual = false;
  Language language = Language::Czech;
  scorer::CombinedRanking ranking;
  std::map<int, std::string> names;  // UTF-8
  // The page of round r at index r - 1 (a name beside this page), "" for
  // a round that is not published.
  std::vector<std::string> roundPages;
};

std::string writeCombinedHtml(const CombinedPage& page);

}  // namespace vyvesit
