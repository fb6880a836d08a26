/*
 * Gathers one scored round of a tournament into a Publication, or says why it can't be published.
 * gatherRound loads the round, scores it afresh and compares the totals with the round results
 * file; only when they agree does it build ranking lists and boards and then attach names, deals
 * and contracts. Trouble with the tournament, its results or an unreadable corrections file ends
 * the work with a GatherOutcome that carries a failure, while trouble with names, deals, the
 * double-dummy cache or the table journal adds a warning and leaves that part out. The attach
 * steps fill in boards that already exist, so boardsOf has to run before them.
 */
#include "vyvesit/gather.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>

#include <unistd.h>

#include <cstdlib>

#include "ddsolve/solvable_deal.hpp"
#include "dealcore/hand_columns.hpp"
#include "fileio/fileio.hpp"
#include "fileio/name_on_disk.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/names_file.hpp"
#include "scorer/record_journal.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/validation.hpp"
#include "text/codepage.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"
#include "text/whole_number.hpp"
#include "vyvesit/dd_cache.hpp"
#include "text/control_bytes.hpp"

namespace vyvesit {

namespace {

using scorer::ResultKind;

GatherOutcome failed(GatherFailure why, std::string message) {
  GatherOutcome out;
  out.failure = why;
  out.message = std::move(message);
  return out;
}

// A check's message box text on one line, without the box's closing
// "press Esc" (there is no box here).
std::string oneLine(std::string text) {
  if (size_t press = text.rfind("Stisk"); press != std::string::npos) text.resize(press);
  // A line break of CR and LF becomes two blanks here, which the next loop folds into one.
  // Trailing blanks go last, among them those before the text cut off above.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::string s;
  for (char c : text)
    if (!(c == ' ' && !s.empty() && s.back() == ' ')) s += c;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Why a file that exists is no whole tournament file, in the scorer's
// own terms (its header checked against the file's size); "" when its
// header is sound.
std::string tournamentFileProblem(const std::string& path) {
  std::string bytes;
  // A file that can't be read gets no verdict from here; the caller then falls back on the message
  // of its own failed load.
  if (!fileio::readWholeFile(path, bytes).ok()) return "";
  if (bytes.size() < scorer::kRecordSize) return "shorter than a tournament file's header: not a tournament file";
  scorer::Header h;
  std::copy_n(bytes.begin(), scorer::kRecordSize, h.bytes.begin());
  // The header alone is not enough for this check, since a file cut short shows only when the
  // rounds and sections it promises are set against its real size.
  switch (scorer::checkHeader(h, static_cast<long long>(bytes.size()))) {
    case scorer::FileProblem::BadSections:
      return "its header gives " + std::to_string(h.sections()) + " sections: not a tournament file";
    case scorer::FileProblem::NoRounds: return "its header gives no rounds: not a tournament file";
    case scorer::FileProblem::ShorterThanHeader:
      return "shorter than its header says (" + std::to_string(h.rounds()) + (h.rounds() == 1 ? " round" : " rounds") +
             " of " + std::to_string(h.sections()) + " sections): the file is damaged or cut short";
    default: return "";
  }
}

// One check goes over the whole round before the next begins, so a fault of the first check on the
// last board is reported ahead of a fault of the second check on board 1.
std::optional<scorer::CheckFault> firstFault(const scorer::TravellerStore& store, bool individual) {
  for (auto check : {scorer::duplicatePlayerCheck, scorer::completenessCheck, scorer::competitorRangeCheck})
    for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
      if (auto f = check(store, b, individual)) return f;
  return std::nullopt;
}

// The first competitor whose totals differ between the results file and
// the travellers, or nothing when they agree.
std::optional<std::string> difference(const scorer::RoundResults& file, const scorer::RoundResults& now) {
  // Entries with number 0 are passed over. The map puts both sides in order of number, so the
  // order of entries in the file plays no part in the comparison.
  auto competitors = [](const scorer::RoundResults& r) {
    std::map<int, scorer::RoundResultEntry> m;
    for (const auto& e : r.entries)
      if (e.number != 0) m[e.number] = e;
    return m;
  };
  const auto a = competitors(file), b = competitors(now);
  auto describe = [](int n, const scorer::RoundResultEntry* e) {
    return "competitor " + std::to_string(n) + " " +
           (e ? text::formatted("%d matchpoints, %.4f %% over %d boards", e->matchpoints, e->percentage, e->boards)
              : std::string("absent"));
  };
  // Competitors of the file come first, in rising number, and those found only in the travellers
  // after them: a difference at competitor 9 is told before a competitor 3 whom the file lacks.
  for (const auto& [n, e] : a) {
    auto it = b.find(n);
    const scorer::RoundResultEntry* other = it == b.end() ? nullptr : &it->second;
    // The percentage gets a tolerance of half a unit in the fourth decimal, so 54.3210 in the file
    // agrees with a computed 54.32104, while matchpoints, boards and the four seats must match
    // exactly.
    if (!other || other->matchpoints != e.matchpoints || other->boards != e.boards ||
        std::fabs(other->percentage - e.percentage) > 0.00005 || other->north != e.north || other->east != e.east ||
        other->south != e.south || other->west != e.west)
      return "the results file has " + describe(n, &e) + ", the travellers give " + describe(n, other);
  }
  for (const auto& [n, e] : b)
    if (!a.count(n)) return "the results file has " + describe(n, nullptr) + ", the travellers give " + describe(n, &e);
  return std::nullopt;
}

std::string boardList(const std::vector<int>& boards) {
  std::string s;
  for (int b : boards) s += (s.empty() ? "" : ", ") + std::to_string(b);
  return s;
}

// The deals are looked up in the cache beside the tournament first; only
// the others go to the solver, and the cache is written again with them.
void analyse(std::vector<Board>& boards, const GatherRequest& request, const std::string& cacheName,
             GatherOutcome& out) {
  // Keyed by cards, vulnerability and dealer and not by board number, so a deal is found again
  // wherever it is played. A change in any of the three is a miss and the deal is solved anew.
  std::map<std::string, CachedDeal> cache;
  std::string bytes;
  bool rewrite = false;
  if (fileio::Status s = fileio::readWholeFile(cacheName, bytes); s.ok()) {
    CacheRead read = readDdCache(bytes);
    if (!read.problem.empty()) {
      out.warnings.push_back("The double-dummy cache " + cacheName + " " + read.problem +
                             ": it is ignored and written anew");
      // Set even though no deal may need solving, so that the unusable file is replaced in this
      // run and the warning does not come back next time.
      rewrite = true;
    }
    // std::move is only a cast here: the key is built from e.deal before emplace moves the entry,
    // so the deal is still whole. Of two entries with the same key the first stays.
    for (CachedDeal& e : read.entries) cache.emplace(cacheKey(e.deal), std::move(e));
  } else if (s.error != ENOENT) {
    out.warnings.push_back("Can't read the double-dummy cache " + cacheName + ": " + s.message() +
                           ": the deals are solved");
  }
  out.cacheFile = cacheName;
  // deals and solved grow in step: the analysis at index i belongs to deals[i] and goes to the
  // board at solved[i]. The pointers hold because boards is not resized in this function.
  std::vector<ddsolve::BoardDeal> deals;
  std::vector<Board*> solved;
  for (Board& b : boards) {
    if (!b.cards) continue;
    const ddsolve::BoardDeal deal{*b.cards, b.vulnerability, b.dealer};
    if (auto hit = cache.find(cacheKey(deal)); hit != cache.end()) {
      b.analysis = hit->second.analysis;
      ++out.dealsFromCache;
      continue;
    }
    deals.push_back(deal);
    solved.push_back(&b);
  }
  // dealsSolved counts the deals that end up with an analysis, cached ones included: 20 from the
  // cache and 4 from the solver give 24, and it stays at 20 when the solver fails.
  out.dealsSolved = out.dealsFromCache;
  if (!deals.empty()) {
    ddsolve::setSolverThreads(request.threads > 0 ? request.threads : defaultSolverThreads());
    // The missing deals go in one batch, and an error means none of them gets an analysis. Boards
    // served from the cache keep theirs, and the cache file is left as it is unless it was
    // unusable.
    ddsolve::BatchOutcome result = request.solve(deals);
    if (!result.ok()) {
      out.warnings.push_back(result.error + ": published without double-dummy analysis" +
                             (out.dealsFromCache ? " of the deals not in the cache" : ""));
    } else {
      for (size_t i = 0; i < solved.size(); ++i) {
        solved[i]->analysis = result.analyses[i];
        cache[cacheKey(deals[i])] = CachedDeal{deals[i], result.analyses[i]};
      }
      out.dealsSolved += static_cast<int>(solved.size());
      rewrite = true;
    }
  }
  // When the cache answered for all the deals, the file is not touched.
  if (!rewrite) return;
  std::vector<CachedDeal> entries;
  entries.reserve(cache.size());
  // Writes back what was read as well as what is new. The cache's name holds no round, so deals of
  // other rounds live in the same file and must not be lost when this one is published.
  for (auto& [key, e] : cache) entries.push_back(std::move(e));
  if (fileio::Status w = fileio::writeWholeFile(cacheName, writeDdCache(entries)); !w.ok())
    out.warnings.push_back("Can't write the double-dummy cache " + cacheName + ": " + w.message() +
                           " (the next publication solves the deals again)");
}

// Each ranked competitor's boards and the names of everyone published.
void attachNames(Publication& p, const scorer::TravellerStore& store, uint8_t kind, const GatherRequest& request,
                 GatherOutcome& out) {
  // Needs p.lists and p.boards filled in, since they decide who is published. A names file that
  // can't be read costs a warning, not the publication.
  const std::string& namesFile = request.namesFile;
  std::string namesText;
  const std::string namesName = fileio::resolveExisting(namesFile);
  fileio::Status s = fileio::readWholeFile(namesName, namesText);
  if (!s.ok()) out.warnings.push_back("No names: can't read " + namesFile + ": " + s.readMessage());
  const scorer::NamesFile names(namesText, request.namesEncoding);
  // A DOS file's page is a guess: say which, and how to choose the other.
  if (!request.namesEncoding && names.encoding() != scorer::NamesEncoding::Utf8) {
    // Only a page that was guessed gets here; with namesEncoding given in the request there is
    // nothing to warn of. The option named is the one for the other page.
    const bool cp852 = names.encoding() == scorer::NamesEncoding::Cp852;
    out.warnings.push_back(namesFile + " is not UTF-8: its names are read as " +
                           scorer::encodingName(names.encoding()) +
                           ", which puts fewer characters out of place inside words than " +
                           (cp852 ? "Kamenicky" : "CP852") + " (--names-cp " + (cp852 ? "kam" : "852") +
                           " reads it so)");
  }
  // One pass over the travellers finds everyone's boards.
  const scorer::CompetitorSeats seats(store, kind, 1, scorer::kMaxScoredCompetitor);
  auto publish = [&](int n) {
    // A competitor turns up in a list and again in the rows of several boards; the entry made the
    // first time stops the repeats. Numbers of zero or below are no competitor.
    if (n <= 0 || p.competitorBoards.count(n)) return;
    // seats covers numbers up to kMaxScoredCompetitor only, so a higher number that stands in a
    // traveller takes a search of its own.
    p.competitorBoards[n] = n <= scorer::kMaxScoredCompetitor ? seats.boards(n)
                                                              : scorer::competitorBoards(store, kind, n);
    if (auto name = names.writtenNameOf(n); !name.empty()) p.names[n] = name;
  };
  const std::vector<int> unreadable = names.unreadable();
  for (const RankingTable& list : p.lists)
    for (const scorer::RankedCompetitor& c : list.entries) publish(c.number);
  // Everyone at a table too: split by direction, a competitor that
  // changed direction stands in no list but is linked from the travellers.
  for (const Board& b : p.boards)
    for (const TravellerRow& r : b.rows)
      for (int n : {r.ns, r.south, r.ew, r.west}) publish(n);
  // The names file can hold people who don't appear in this round; a warning is given only for a
  // name that is really shown.
  for (int n : unreadable)
    if (p.names.count(n))
      out.warnings.push_back(text::concat({namesFile, ": the name of ", p.individual ? "player " : "pair ",
                                           std::to_string(n), " has characters that cannot be read (shown as \"",
                                           p.names[n], "\")"}));
}

// The contracts the tables gave, from the session's table journal where
// there is one; a journal that cannot be used is told and left out.
void attachContracts(Publication& p, const std::string& path, int round, GatherOutcome& out) {
  // Needs the boards in place. Whatever goes wrong here costs only the contracts, so the function
  // returns early and the publication goes on.
  const std::string name = fileio::resolveExisting(scorer::tableJournalName(path, round));
  scorer::TableJournalRead read;
  const fileio::Status s = scorer::readTableJournal(name, read);
  if (!s.ok()) {
    // Having no table journal is an ordinary case and passes without a word; a journal that exists
    // but can't be read is worth a warning.
    if (s.error != ENOENT)
      out.warnings.push_back("Can't read table journal " + name + ": " + s.readMessage() +
                             ": published without the tables' contracts");
    return;
  }
  if (read.damaged()) {
    out.warnings.push_back(scorer::tableJournalDamage(name, read) + ": published without the tables' contracts");
    return;
  }
  // Contracts of another session could land on rows that happen to have the same pairs and score,
  // so a journal whose head names a different session is not used at all.
  if (read.head && read.head->session != round) {
    out.warnings.push_back("Table journal " + name + " is of session " + std::to_string(read.head->session) +
                           ": published without the tables' contracts");
    return;
  }
  // Unlike other damage, an incomplete last line loses just that line, and the results before it
  // are still placed.
  if (read.tornTailDropped) out.warnings.push_back("Table journal " + name + ": its last line is incomplete, left out");
  placeContracts(scorer::latestTableResults(read.results), p.boards);
}

// The round's deal file: whole deals on their boards, solved in one call.
void attachDeals(Publication& p, const scorer::Header& header, const GatherRequest& request,
                 const std::string& tournamentPath, GatherOutcome& out) {
  const int round = p.round;
  const std::string setting = header.settings().dealFile();
  const scorer::RoundDealFile deals = scorer::readRoundDealFile(header, round, fileio::resolveExisting);
  if (!deals.read()) {
    // Worked out only for the message, which tells three cases apart: no setting, a setting
    // without the mark for the round, and a file that can't be read.
    const std::string wanted = scorer::dealFileName(setting, header.rounds(), round);
    std::string why = setting.empty()  ? "the tournament names no deal file"
                      : wanted.empty() ? "the deal file setting \"" + setting + "\" has no \"#\" for the round"
                                       : "can't read the deal file " + wanted;
    // A file that is there but does not read (a folder, too large, no permission): say why.
    if (!wanted.empty() && deals.status.error != ENOENT) why += ": " + deals.status.readMessage();
    // The reason is put on the boards as well as in the warnings, so that a board without hands
    // can explain itself.
    for (Board& b : p.boards) b.dealProblem = why;
    out.warnings.push_back("No hands: " + why);
  } else {
    const std::string& dealName = deals.name;
    const std::string& dealText = deals.content;
    out.dealFile = dealName;
    std::vector<std::string> misplaced;
    std::vector<int> without = placeDeals(dealText, dealName, p.boards, &misplaced);
    if (!without.empty())
      out.warnings.push_back("No hands for board" + std::string(without.size() > 1 ? "s " : " ") + boardList(without) +
                             ": their lines of " + dealName + " are missing or not whole deals");
    for (std::string& m : misplaced) out.warnings.push_back(std::move(m));
    // Reached only when the deal file was read. Boards whose line gave no deal have no cards, and
    // analyse passes over them.
    if (request.analyse) analyse(p.boards, request, ddCacheFileName(tournamentPath), out);
  }
}

}  // namespace

// Makes one Board for each board number that has at least one result in any section, with the
// sections' rows one after another. Positions in the returned vector therefore need not follow the
// board numbers: look a board up by its number.
std::vector<Board> boardsOf(const scorer::TravellerStore& store) {
  std::vector<Board> boards;
  for (int b = 1; b <= scorer::kBoardsPerRound; ++b) {
    Board board;
    board.number = b;
    // Vulnerability and dealer follow from the board number for now; placeDeals replaces both with
    // what the deal file says when it finds the deal.
    board.vulnerability = dealcore::standardVulnerability(b);
    board.dealer = dealcore::standardDealer(b);
    board.top = store.slot(b).top();
    for (int s = 1; s <= store.sections(); ++s)
      for (const scorer::ResultLine& l : store.at(b, s).lines) {
        if (!l.holdsResult()) continue;
        TravellerRow r;
        r.section = s;
        r.ns = l.ns;
        r.south = l.south;
        r.ew = l.ew;
        r.west = l.west;
        r.kindNS = l.kindNS;
        r.kindEW = l.kindEW;
        // The traveller line holds scores in tens: 42 becomes 420 here. placeContracts compares
        // this value with the journal's score, so both have to be in full points.
        r.scoreNS = l.scoreNS * 10;
        r.scoreEW = l.scoreEW * 10;
        r.matchpointsNS = l.matchpointsNS;
        r.matchpointsEW = l.matchpointsEW;
        r.percentNS = l.percentNS;
        r.percentEW = l.percentEW;
        board.rows.push_back(r);
      }
    if (!board.rows.empty()) boards.push_back(std::move(board));
  }
  return boards;
}

// Returns how many rows received a contract. Results for boards that are not in the vector are
// passed over.
int placeContracts(const std::vector<scorer::LatestTableResult>& latest, std::vector<Board>& boards) {
  int placed = 0;
  for (const scorer::LatestTableResult& item : latest) {
    const scorer::TableResult& t = item.result;
    // A result entered as a bare score has no contract to put on the row.
    if (t.contract.kind == scorer::TableContract::Kind::ScoreOnly) continue;
    auto board = std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.number == t.board; });
    if (board == boards.end()) continue;
    // The score must agree too: if the traveller was altered after the table sent its result, the
    // contract no longer explains the score and the row stays without one. Rows that already have
    // a contract are skipped, so two equal results go to two equal rows.
    for (TravellerRow& r : board->rows)
      if (r.section == t.section && r.ns == t.nsPair && r.ew == t.ewPair && r.balanced() && r.scoreNS == t.nsScore &&
          !r.contract) {
        r.contract = RowContract{t.contract, t.declarer, t.tricks};
        ++placed;
        // One journal result fills one row at most.
        break;
      }
  }
  return placed;
}

// Returns the numbers of the boards left without a deal, each with its dealProblem set. The
// misplaced list is optional and gets a line only where a hand out of its columns can be pointed
// at.
std::vector<int> placeDeals(std::string_view content, const std::string& fileName, std::vector<Board>& boards,
                            std::vector<std::string>* misplaced) {
  const std::vector<std::string_view> lines = scorer::dealFileLines(content);
  std::vector<int> without;
  for (Board& b : boards) {
    // The deal of board n stands on line n, so board 7 takes lines[6]. A file with fewer lines
    // than the board's number is caught before the index is used.
    const size_t k = static_cast<size_t>(b.number);
    if (k > lines.size()) {
      b.dealProblem = fileName + " has no line " + std::to_string(k);
      without.push_back(b.number);
      continue;
    }
    auto deal = ddsolve::solvableDeal(lines[k - 1]);
    if (!deal) {
      b.dealProblem = "line " + std::to_string(k) + " of " + fileName + " is not a whole deal";
      // The likeliest slip in a typed deal file: a card too many or too few.
      if (const int hand = dealcore::handOutOfColumns(lines[k - 1])) {
        const std::string where = text::concat({"hand ", std::to_string(hand), " out of its columns"});
        b.dealProblem += ": " + where;
        if (misplaced) misplaced->push_back(text::concat({"Board ", std::to_string(b.number), ": ", where}));
      }
      without.push_back(b.number);
      continue;
    }
    b.cards = deal->cards;
    // The deal file outranks the values boardsOf derived from the number. They also go into the
    // cache key and to the solver, so this has to happen before analyse.
    b.vulnerability = deal->vulnerability;
    b.dealer = deal->dealer;
  }
  return without;
}

// lists is 1 for a single list, above 1 for that many if nobody drops out, and 0 to let the
// results decide between one list and a list for each direction.
std::vector<RankingTable> rankingLists(const scorer::RoundResults& results, int round, bool individual, int lists) {
  const int directions = individual ? 4 : 2;
  scorer::RoundRanking single = scorer::rankRound(results, round, 1);
  scorer::RoundRanking split = scorer::rankRound(results, round, lists == 0 ? directions : lists);
  // A split that would drop competitors who played comes back as one list.
  bool useSplit = lists > 1 && split.leftOutOfLists == 0;
  if (lists == 0 && split.leftOutOfLists == 0) {
    // Separate fields (a Mitchell movement): everyone sits in one direction.
    size_t inLists = 0;
    // An empty direction speaks against a split: two lists of which one has nobody in it come back
    // as one list.
    bool everyListFilled = true;
    for (const scorer::Ranking& r : split.lists) {
      inLists += r.size();
      everyListFilled = everyListFilled && !r.empty();
    }
    // Equal sums show that nobody is counted twice: 14 and 14 against 28 in the single list gives
    // two lists, while 15 and 14 against 28 means somebody stands in both and gives one.
    useSplit = everyListFilled && inLists == single.lists[0].size();
  }
  std::vector<RankingTable> out;
  const scorer::RoundRanking& chosen = useSplit ? split : single;
  // List j takes the RankingList value j + 1, so the enumerators after All have to keep the order
  // in which rankRound returns its lists.
  for (size_t j = 0; j < chosen.lists.size(); ++j)
    out.push_back({useSplit ? static_cast<scorer::RankingList>(j + 1) : scorer::RankingList::All, chosen.lists[j]});
  return out;
}

int defaultSolverThreads(int cores, long long availableBytes) {
  // Reckons a quarter more than kSolverThreadBytes for a thread and rounds down: memory for five
  // threads' worth of bytes gives 5 / 1.25 = 4.
  const auto byMemory = static_cast<long long>(static_cast<double>(availableBytes) / (1.25 * kSolverThreadBytes));
  const long long most =
      std::min({static_cast<long long>(cores), static_cast<long long>(kMostDefaultThreads), byMemory});
  // Even with no memory to spare the answer is one thread, since zero would leave nothing to solve
  // with.
  return static_cast<int>(std::max(1LL, most));
}

int defaultSolverThreads() {
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  long long available = -1;
  std::string meminfo;
  if (fileio::readWholeFile("/proc/meminfo", meminfo).ok())
    if (size_t at = meminfo.find("MemAvailable:"); at != std::string::npos) {
      // 13 is the length of "MemAvailable:". The figure is in units of 1024 bytes. A label with no
      // number after it counts as 0 bytes and so leads to one thread, unlike a missing label,
      // which sets no bound.
      const auto kilobytes =
          text::leadingWholeNumber(std::string_view(meminfo).substr(at + 13), {.blanksBefore = text::kWhiteSpace});
      available = kilobytes ? kilobytes->value * 1024 : 0;
    }
  // Without the figure the memory sets no bound.
  if (available < 0) available = static_cast<long long>(kMostDefaultThreads * 2 * kSolverThreadBytes);
  return defaultSolverThreads(cores > 0 ? static_cast<int>(cores) : 1, available);
}

namespace {

// Reads the header and the requested round of the tournament file at
// path into header and store; on a failure, the outcome to hand back.
std::optional<GatherOutcome> loadRequestedRound(const GatherRequest& request, const std::string& path,
                                                scorer::Header& header, scorer::TravellerStore& store) {
  // The first round shows whether the file is a tournament file at all.
  fileio::Status s = scorer::loadRound(path, header, 1, store);
  if (!s.ok()) {
    // The most telling reason wins: first a fault in the header, then a path that is a pipe or
    // device, and last the error of the load itself. A missing file skips the look at the header.
    std::string why = s.error == ENOENT ? "" : tournamentFileProblem(path);
    if (why.empty() && fileio::isPipeOrDevice(path)) why = fileio::readReason(EINVAL);
    if (why.empty()) why = s.error == EINVAL ? "not a tournament file" : s.message();
    return failed(GatherFailure::CannotRead, "Can't read tournament file " + request.tournamentFile + ": " + why);
  }
  // Can be checked only now, as the number of rounds comes from the header that the first load
  // filled in.
  if (request.round < 1 || request.round > header.rounds())
    return failed(GatherFailure::NoSuchRound, "Tournament " + request.tournamentFile + " has no round " +
                                                  std::to_string(request.round) + " (it has " +
                                                  std::to_string(header.rounds()) + ")");
  // Round 1 is already in the store from the load above; any other round replaces it.
  if (request.round != 1) {
    s = scorer::loadRound(path, header, request.round, store);
    if (!s.ok())
      return failed(GatherFailure::CannotRead,
                    "Can't read tournament file " + request.tournamentFile + ": " + s.message());
  }
  // Values 0 and 1 fit both kinds of tournament. A larger number must be the count of directions:
  // 4 for an individual, 2 for pairs.
  if (request.lists > 1 && request.lists != (header.individual() ? 4 : 2))
    return failed(
        GatherFailure::WrongLists,
        header.individual()
            ? "Tournament " + request.tournamentFile +
                  " is an individual: --lists 2 (NS and EW) would leave out the players who sat South "
                  "and West, use --lists 4"
            : "Tournament " + request.tournamentFile +
                  " is a pairs tournament: --lists 4 (a list for each seat) is for individuals, use --lists 2");
  return std::nullopt;
}

}  // namespace

GatherOutcome gatherRound(const GatherRequest& request) {
  // From here on path is the name as it stands on disk, and the names of the companion files are
  // derived from it, while messages about the tournament keep the name the user gave.
  const std::string path = fileio::resolveExisting(request.tournamentFile);
  // A write the scorer did not finish leaves records the scorer's next
  // open puts right; until then the file is not what was scored.
  if (scorer::hasJournal(path))
    return failed(GatherFailure::CannotRead,
                  "Can't read tournament file " + request.tournamentFile + ": interrupted write; open it in rezudid");
  scorer::Header header;
  scorer::TravellerStore store;
  if (std::optional<GatherOutcome> failure = loadRequestedRound(request, path, header, store))
    return std::move(*failure);
  const int round = request.round;

  const std::string resultsName = fileio::resolveExisting(scorer::roundResultsFileName(path, round));
  std::string resultsText;
  fileio::Status s = fileio::readWholeFile(resultsName, resultsText);
  if (!s.ok()) {
    if (s.error == ENOENT)
      return failed(GatherFailure::NotScored, "Round " + std::to_string(round) + " is not scored yet: there is no " +
                                                  resultsName + " (score it in rezudid: Tisk, Vysledky)");
    return failed(GatherFailure::CannotRead, "Can't read round results file " + resultsName + ": " + s.readMessage());
  }
  const scorer::RoundResults results = scorer::parseRoundResults(resultsText);
  // An empty file is named as such before roundResultsDamage is asked. Damage is looked for before
  // the comparison further down, which would otherwise report it as a change to the round.
  if (std::optional<std::string> damage = resultsText.empty() ? std::optional<std::string>("it is empty")
                                                              : scorer::roundResultsDamage(results))
    return failed(GatherFailure::DamagedResults, "Round results file " + resultsName + " is damaged (" + *damage +
                                                     "): score round " + std::to_string(round) + " again in rezudid");

  const bool individual = header.individual();
  // Runs ahead of scoreRound so that the message can give section and line; a fault from the
  // scoring below is told with its board only.
  if (auto fault = firstFault(store, individual))
    return failed(GatherFailure::Unscorable,
                  "Round " + std::to_string(round) + " cannot be scored now: board " + std::to_string(fault->board) +
                      ", section " + sectionLetter(fault->section) + ", line " + std::to_string(fault->line) + ": " +
                      oneLine(fault->message) + " (correct it in rezudid and score the round again)");

  GatherOutcome out;
  scorer::Corrections corrections;
  std::string correctionsText;
  const std::string correctionsName = fileio::resolveExisting(scorer::correctionsFileName(path));
  s = fileio::readWholeFile(correctionsName, correctionsText);
  // Having no corrections file is normal. One that exists but can't be read stops the publication,
  // because totals reckoned without its corrections could be wrong.
  if (s.ok()) {
    scorer::CorrectionsParse parsed = scorer::parseCorrections(correctionsText);
    corrections = std::move(parsed.lists);
    // Left out of the scoring, as the scorer leaves them out: named, so
    // that the page is never taken for one with every correction.
    for (const scorer::CorrectionsProblem& p : parsed.problems)
      out.warnings.push_back("Corrections file " + correctionsName + ", line " + std::to_string(p.line) +
                             " cannot be read and is left out: " + text::withControlsShown(oneLine(p.text)));
  } else if (s.error != ENOENT)
    return failed(GatherFailure::CannotRead, "Can't read corrections file " + correctionsName + ": " + s.readMessage());
  scorer::ScoreOutcome scored = scorer::scoreRound(store, header.kind(), round, corrections);
  if (scored.fault)
    return failed(GatherFailure::Unscorable, "Round " + std::to_string(round) + " cannot be scored now: board " +
                                                 std::to_string(scored.fault->board) + ": " +
                                                 oneLine(scored.fault->message));
  // The ranking comes from the results file and the boards from the travellers, so a page built
  // from both is consistent only if they agree. Title and rounds are handed over from the file
  // itself and so can't cause a difference.
  if (auto diff = difference(results, scorer::roundResultsOf(scored.totals, results.title, results.rounds)))
    return failed(GatherFailure::ChangedSinceScoring, "Round " + std::to_string(round) + " was changed after " +
                                                          resultsName + " was written (" + *diff +
                                                          "): score it again in rezudid");

  // Only a split that was asked for is refused here. With 0, rankingLists falls back to one list
  // by itself when somebody would be left out.
  if (request.lists > 1) {
    if (int left = scorer::leftOutOfDirectionLists(results, request.lists); left > 0)
      return failed(GatherFailure::WrongLists,
                    text::concat({"Round ", std::to_string(round), " cannot be split into ",
                                  individual ? "a list for each seat" : "NS and EW lists", ": ", std::to_string(left),
                                  " of ", std::to_string(scorer::rankList(results, scorer::RankingList::All).size()),
                                  individual ? " players played under five sixths of their boards in one seat"
                                             : " pairs played under five sixths of their boards in one direction",
                                  " and would be left out of every list (publish it as one list: --lists 1)"}));
  }

  Publication& p = out.publication;
  p.title = text::decodedText(text::CodePage::Kamenicky, header.name());  // the scorer's own page
  p.round = round;
  p.rounds = header.rounds();
  p.sections = header.sections();
  p.individual = individual;
  // Published after midnight, a session keeps its own day.
  if (request.date)
    p.date = *request.date;
  else if (results.scored)
    p.date = Date{results.scored->year, results.scored->month, results.scored->day};
  else
    p.date = request.today;
  p.lists = rankingLists(results, round, individual, request.lists);
  p.boards = boardsOf(store);
  // Grouped by competitor, so several corrections for one competitor in this round are kept
  // together in the order they were listed.
  for (const scorer::Correction& c : corrections.round(round)) p.corrections[c.competitor].push_back(c);

  // attachNames looks up the competitors in p.lists and in the rows of p.boards, so both are
  // filled in before this call.
  attachNames(p, store, header.kind(), request, out);
  attachDeals(p, header, request, path, out);
  attachContracts(p, path, round, out);
  return out;
}

}  // namespace vyvesit
