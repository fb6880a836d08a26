#pragma once
// A round as the results publisher shows it: the ranking, every board
// with its deal, double-dummy analysis and traveller, and each
// competitor's own boards.  Plain data: gathered from the scorer's files
// (gather.hpp), written as HTML (html_writer.hpp) and PBN (pbn_writer.hpp).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ddsolve/ddsolve.hpp"
#include "dealcore/cards.hpp"
#include "scorer/corrections.hpp"
#include "scorer/ranking.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/traveller.hpp"
#include "vyvesit/page_words.hpp"

namespace vyvesit {

struct Date {
  int year = 2000, month = 1, day = 1;
};

// The contract a table gave with its result (the table journal's):
// played (declarer and tricks taken) or passed out.
struct RowContract {
  scorer::TableContract contract;
  char declarer = '-';  // N, E, S, W; '-' passed out
  int tricks = -1;      // taken by declarer; -1 passed out
  friend bool operator==(const RowContract&, const RowContract&) = default;
};

// One result line of a board's traveller.
struct TravellerRow {
  int section = 1;                          // 1..20 (A..T)
  int ns = 0, south = 0, ew = 0, west = 0;  // competitors; south and west in an individual only
  scorer::ResultKind kindNS = scorer::ResultKind::None, kindEW = scorer::ResultKind::None;
  int scoreNS = 0, scoreEW = 0;  // in points, each from its own side
  int matchpointsNS = 0, matchpointsEW = 0;
  double percentNS = 0, percentEW = 0;
  std::optional<RowContract> contract;  // where the table journal gives one for this very score

  bool balanced() const {
    return kindNS == scorer::ResultKind::Played && kindEW == scorer::ResultKind::Played && scoreEW == -scoreNS;
  }
};

struct Board {
  int number = 0;
  char vulnerability = '-';  // the deal line's, else the board's standard one
  char dealer = 'N';
  std::optional<dealcore::CardTable> cards;  // a whole deal, when the deal file gives one
  std::optional<ddsolve::Analysis> analysis;
  std::string dealProblem;  // why there are no hands ("" when there are)
  int top = 0;              // matchpoints of a top: 2 (N - 1)
  std::vector<TravellerRow> rows;
  bool hasContracts() const {
    for (const TravellerRow& r : rows)
      if (r.contract) return true;
    return false;
  }
};

struct RankingTable {
  scorer::RankingList which = scorer::RankingList::All;
  scorer::Ranking entries;
};

struct Publication {
  std::string title;  // the tournament's name in UTF-8 (the file holds it in Kamenicky)
  int round = 1, rounds = 1;
  int sections = 1;
  bool individual = false;
  Language language = Language::Czech;  // of the page's words
  Date date;
  std::vector<RankingTable> lists;   // one, or one per direction
  std::vector<Board> boards;         // the boards with results, ascending
  std::map<int, std::string> names;  // as written (UTF-8)
  // The boards of the round (played or not) of each competitor ranked or
  // seated at a table.
  std::map<int, std::vector<scorer::CompetitorBoard>> competitorBoards;
  // The round's corrections by competitor (those scoring made too): they
  // are in the ranking's totals but on no board.
  std::map<int, std::vector<scorer::Correction>> corrections;

  std::string nameOf(int competitor) const {
    auto it = names.find(competitor);
    return it == names.end() ? std::string() : it->second;
  }
};

// Shared wording of both outputs.
char sectionLetter(int section);
// "North-South", "East-West" (pairs) or "North" ... "West" (individual); "" for one list.
std::string listHeading(scorer::RankingList which, bool individual);
// "60%", "50%", "40%" for an adjusted kind, "" otherwise.
std::string adjustedText(scorer::ResultKind kind);

}  // namespace vyvesit
