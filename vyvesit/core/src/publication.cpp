/*
 * Turns section numbers, ranking lists and adjusted results into the short texts used when results
 * are published.
 */
#include "vyvesit/publication.hpp"

namespace vyvesit {

// Sections count from 1, so section 2 gives 'A' + 2 - 1 = 'B'.
char sectionLetter(int section) { return static_cast<char>('A' + section - 1); }

std::string listHeading(scorer::RankingList which, bool individual) {
  switch (which) {
    case scorer::RankingList::All: return "";
    case scorer::RankingList::North: return individual ? "North" : "North-South";
    case scorer::RankingList::East: return individual ? "East" : "East-West";
    case scorer::RankingList::South: return "South";
    case scorer::RankingList::West: return "West";
  }
  return "";
}

std::string adjustedText(scorer::ResultKind kind) {
  switch (kind) {
    case scorer::ResultKind::Adjusted60: return "60%";
    case scorer::ResultKind::Adjusted50: return "50%";
    case scorer::ResultKind::Adjusted40: return "40%";
    // Kinds other than the three adjusted ones, a played result among them, have no text.
    default: return "";
  }
}

}  // namespace vyvesit
