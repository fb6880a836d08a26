#pragma once
// Gathers a round for publishing from the tournament's files, read
// through the scorer's own code and never written: the tournament file
// (travellers), the round results file (the ranking the director
// printed), the corrections file, the round's deal file and the names
// file.  The travellers are matchpointed again in memory, and a round
// whose travellers no longer give the results file's totals is refused:
// what is published is what the director printed.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scorer/names_file.hpp"
#include "vyvesit/publication.hpp"

namespace vyvesit {

struct GatherRequest {
  std::string tournamentFile;
  int round = 1;
  std::string namesFile = scorer::kNamesFile;
  std::optional<scorer::NamesEncoding> namesEncoding;  // none: UTF-8 when valid, else the likelier DOS page
  std::optional<Date> date;                            // the session's date; none: the day the round was scored
  Date today;                                          // when the results file gives no day of scoring
  int lists = 0;        // 1, 2 or 4 lists; 0: by direction when the round splits into separate fields
  bool analyse = true;  // double-dummy analysis of the deals
  int threads = 0;      // the solver's threads, 0 for defaultSolverThreads()
  // The solver; tests put one in that fails to show the cache serves alone.
  ddsolve::BatchOutcome (*solve)(std::span<const ddsolve::BoardDeal>) = ddsolve::analyse;
};

enum class GatherFailure {
  None,
  CannotRead,           // the tournament file cannot be read or is no tournament file
  WrongLists,           // direction lists of the other kind of tournament (seats for pairs, NS/EW for individuals)
  NoSuchRound,          // the tournament has fewer rounds
  NotScored,            // no round results file
  Unscorable,           // a board fails the scorer's checks
  ChangedSinceScoring,  // the travellers give other totals than the results file
  DamagedResults,       // the results file is empty, cut short or edited
};

struct GatherOutcome {
  GatherFailure failure = GatherFailure::None;
  std::string message;                // what failed, with the file and the reason
  std::vector<std::string> warnings;  // what was published without (deals, names, analysis)
  Publication publication;            // valid when failure is None
  std::string dealFile;               // the deal file read, "" when none
  int dealsSolved = 0;                // analysed, from the cache or the solver
  int dealsFromCache = 0;             // of them, found in the double-dummy cache
  std::string cacheFile;              // the cache read and written, "" when not used
};

GatherOutcome gatherRound(const GatherRequest& request);

// The memory one solver thread takes with its search tables, as measured
// on 40 boards (publish_bench's thread figures).
inline constexpr double kSolverThreadBytes = 55.0 * 1024 * 1024;
inline constexpr int kMostDefaultThreads = 8;  // more are slower on a round, not faster
// The solver's threads when none are asked for: min(cores, 8, available
// memory / (1.25 x a thread's memory)), at least 1.
int defaultSolverThreads(int cores, long long availableBytes);
// The same for this machine (its cores and MemAvailable).
int defaultSolverThreads();

// Boards with results from the matchpointed travellers (ascending).
std::vector<Board> boardsOf(const scorer::TravellerStore& store);

// Puts the contracts of the tables' latest results into the rows they
// belong to: same section, NS pair North, EW pair East and the very score
// the traveller holds (a score the director kept instead is no longer
// the table's).  A score typed directly at the table gives no contract.
// Returns how many rows got one.
int placeContracts(const std::vector<scorer::LatestTableResult>& latest, std::vector<Board>& boards);

// Puts the deals of a deal file's content into the boards: line k is
// board k.  Returns the numbers of the boards whose line is no whole deal
// (or missing); those keep no hands and say why.  misplaced (when given)
// gets a "Board N: hand H out of its columns" for each line that is no
// deal because a hand stands out of its columns.
std::vector<int> placeDeals(std::string_view content, const std::string& fileName, std::vector<Board>& boards,
                            std::vector<std::string>* misplaced = nullptr);

// The ranking lists: by request (1, 2 or 4), or with lists 0 by
// direction when every ranked competitor falls in exactly one direction.
std::vector<RankingTable> rankingLists(const scorer::RoundResults& results, int round, bool individual, int lists);

}  // namespace vyvesit
