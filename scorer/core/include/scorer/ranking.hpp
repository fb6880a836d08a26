#pragma once
// Ranked results as data: who stands where, on what totals, and who is
// tied with whom.  The printed results report and its export
// (results_report.hpp) only lay this out as text; score cards, exports
// and the results publisher read the same data instead of the text.
//
// Three views of a round:
// - rankRound: the ranking of one round from its round results (the file
//   read back, or the totals scoring has just made), optionally split
//   into direction lists (NS/EW, or each seat in an individual);
// - rankCombined: every round of the tournament in one ranking, a column
//   per round, weighted by boards or not;
// - competitorBoards: a competitor's own board-by-board results of the
//   round just scored (partner or opponents, score, matchpoints,
//   percentage), the matter of a private score card.
//
// The round results to rank come from the round results file
// (readRoundResults, which tells a missing file from an unreadable one)
// or, right after scoring, from the totals it keeps (roundResultsOf on
// ScoredRound::totals): both rank the same.
//
// Ties are decided in exact arithmetic: a round's percentage counts to
// the four decimals of its results file, and a combined total is the
// exact fraction of those, so equal totals always share a rank whatever
// binary floating point makes of their sums.  The percentages given for
// printing are the floating-point values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

// One competitor's place in a ranking.
struct RankedCompetitor {
  int number = 0;
  int matchpoints = 0;         // the round's total; combined: the sum over the rounds
  double percentage = 0;       // the ranking key: the round's, or the combined total
  int boards = 0;              // boards played (combined: in every round together)
  int position = 0;            // 1, 2, 3, ... down the list
  int rank = 0;                // the position of the first of its tie group: tied competitors share it
  bool tiedWithAbove = false;  // same key as the entry above (the printed rank is left blank)
  // Combined ranking only, index p - 1 for round p: the round's percentage
  // and boards, 0 where the competitor has no result in that round.
  std::vector<double> roundPercent;
  std::vector<int> roundBoards;
};

// Best first.
using Ranking = std::vector<RankedCompetitor>;

// Which competitors a single-round list takes.
enum class RankingList { All = 0, North = 1, East = 2, South = 3, West = 4 };

struct RoundRanking {
  std::string title;  // the tournament's name as the results carry it
  int round = 0;
  int rounds = 0;  // rounds of the tournament ("Session No" is shown above 1)
  // One list, or NS and EW (pairs), or North, East, South and West
  // (individual): lists[j - 1] holds RankingList j.
  std::vector<Ranking> lists;
  // Direction lists were asked for, but this many competitors who played
  // would have stood in none of them: lists then holds the one list of all.
  int leftOutOfLists = 0;
};

// The ranking of one round in 1, 2 or 4 lists.  A competitor with no
// board played is not ranked; in a direction list only a competitor that
// played at least five sixths of its boards in that direction is.  When
// that would leave out a competitor who played (a Howell, where pairs
// change direction), the round is ranked in one list and leftOutOfLists
// tells how many the split would have dropped.  Equal percentages share
// the rank, the higher number standing first.
RoundRanking rankRound(const RoundResults& results, int round, int lists);

// How many competitors who played would stand in none of the first
// `lists` direction lists (2: NS and EW, 4: every seat).
int leftOutOfDirectionLists(const RoundResults& results, int lists);

// One list of a round: every competitor with a board played, or those of one direction.
Ranking rankList(const RoundResults& results, RankingList which);

struct CombinedRanking {
  std::string title;  // the title of the last round read
  int rounds = 0;     // the columns: rounds 1..rounds
  Ranking ranking;    // with roundPercent and roundBoards filled
};

// The ranking over rounds 1..rounds.size(): entry p - 1 holds round p's
// results, or nothing when the round has no results file.  With
// weighting each round counts by its boards; without, every round
// present counts the same (a round the competitor missed counts as 0).
// Every competitor with a board played in some round is ranked,
// whatever its total; equal totals keep the order of first appearance.
CombinedRanking rankCombined(const std::vector<std::optional<RoundResults>>& rounds, bool weightByBoards);

// The round's results as its round results file carries them, taken from
// the totals scoring has just made: ranking them gives what ranking the
// file gives (percentages to four decimals).
RoundResults roundResultsOf(const RoundTotals& totals, const std::string& title, int rounds);

// A competitor's result on one board of the round just scored.
struct CompetitorBoard {
  int board = 0;
  bool played = false;        // the competitor sits on a line of the board; nothing below is set otherwise
  int section = 0, line = 0;  // where it sits on the traveller
  bool northSouth = true;     // played NS (North or South), else EW
  // The partner in an individual (South for North, North for South,
  // West for East, East for West), else the opponents' pair (East for an
  // NS pair, North for an EW pair).
  int other = 0;
  ResultKind kind = ResultKind::None;  // of the competitor's side
  int scoreNS = 0;                     // tens of points from NS's side (an EW side's score negated)
  int matchpoints = 0;
  double percentage = 0;
};

// Every board of the round that has results (in board order), with the
// competitor's result taken from the first line that names it, searching
// section by section and line by line; played is false on a board it did
// not play.  Needs the travellers matchpointed (scoreRound or topBoard).
std::vector<CompetitorBoard> competitorBoards(const TravellerStore& store, uint8_t tournamentKind, int competitor);

// The same answer for every competitor of first..last from one pass over
// the travellers, for printouts that show many competitors (score cards):
// asking competitorBoards for each would read every traveller each time.
// Reads the store's lines when asked, so the store outlives it unchanged.
class CompetitorSeats {
 public:
  CompetitorSeats(const TravellerStore& store, uint8_t tournamentKind, int first, int last);
  // competitorBoards' answer for a competitor of the range; nothing for one outside it.
  std::vector<CompetitorBoard> boards(int competitor) const;

 private:
  const TravellerStore* store_;
  bool individual_;
  int first_, last_;
  std::vector<int> boards_;  // the boards with results, in order
  // Per competitor of the range, per board of boards_: 0 where it does not
  // sit, else 1 + the index of the first line naming it, all sections in order.
  std::vector<uint16_t> seats_;
};

}  // namespace scorer
