#pragma once
// The words of the results page in its two languages: Czech for the
// club's players (the default) and English.

#include <string>

#include "ddsolve/ddsolve.hpp"
#include "scorer/ranking.hpp"

namespace vyvesit {

enum class Language { Czech, English };

struct PageWords {
  const char* htmlLang;  // the <html lang> value
  const char* results;   // the page of a one-round tournament
  const char* session;   // "Session 2"
  const char* ranking;
  const char* boardsNav;  // before the board links
  const char* rank;
  const char* number;
  const char* pair;
  const char* player;
  const char* pairs;
  const char* players;
  const char* matchpoints;
  const char* points;  // after a correction's number
  const char* board;
  const char* boardColumn;  // heads the column of a competitor's boards
  const char* boards;
  const char* direction;
  const char* partner;
  const char* versus;
  const char* score;
  const char* correction;     // "Correction"
  const char* onBoard;        // " on board "
  const char* dealer;         // "Dealer"
  const char* vulnerability;  // "Vul"
  const char* noHands;
  const char* par;
  const char* top;
  const char* section;
  const char* sidesVersus;    // between the two sides' names
  const char* noTrump;        // the strain's heading
  const char* seats;          // the letters of North, East, South, West
  const char* ns;             // "NS"
  const char* ew;             // "EW"
  const char* seatNames[4];   // North, East, South, West
  const char* vulnerable[4];  // none, North-South, East-West, both
  const char* northSouth;     // the pairs' list headings
  const char* eastWest;
  // The combined page over several rounds.
  const char* rounds;        // "Rounds 1-3 combined": before the range
  const char* combined;      // after it
  const char* round;         // before a round's links
  const char* roundRanking;  // the links to a round's ranking and boards
  const char* roundBoards;
  const char* combinedRanking;  // the heading of the ranking
  const char* name;
  const char* roundColumn;  // before the round's number heading its column
  const char* total;
  const char* passedOut;  // a traveller line's board passed out at the table
};

const PageWords& pageWords(Language language);

// A ranking list's heading: "" for the only list.
std::string pageListHeading(const PageWords& w, scorer::RankingList which, bool individual);
// A seat's letter in the page's language (N E S W, or S V J Z).
char seatLetter(const PageWords& w, ddsolve::Seat seat);

}  // namespace vyvesit
