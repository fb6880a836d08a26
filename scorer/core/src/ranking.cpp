#include "scorer/ranking.hpp"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdlib>

#include "text/columns.hpp"

namespace scorer {

namespace {

// Totals read from files written elsewhere may be anything: a sum too
// large for an int stays at the largest value rather than wrapping round.
void addSaturated(int& total, int value) {
  const long long sum = static_cast<long long>(total) + value;
  total =
      static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}


// Ranking keys in exact arithmetic.  A round's percentage counts to the
// four decimals its results file carries, as whole ten-thousandths; a
// combined total is the exact fraction of those.  Equal totals are then
// equal however binary floating point would have rounded their sums.
__extension__ typedef __int128 Wide;

// Far beyond any percentage scoring makes; keeps a hand-edited file's
// huge values from overflowing the sums.
constexpr double kPercentBound = 1e12;

long long tenThousandths(double percentage) {
  if (!(percentage > -kPercentBound)) return static_cast<long long>(-kPercentBound * 10000);
  if (!(percentage < kPercentBound)) return static_cast<long long>(kPercentBound * 10000);
  return std::llround(percentage * 10000);
}

struct ExactKey {
  Wide numerator = 0;
  Wide denominator = 1;  // above 0
};
// Compares the fractions a and b: negative, 0 or positive.
int compare(const ExactKey& a, const ExactKey& b) {
  const Wide l = a.numerator * b.denominator, r = b.numerator * a.denominator;
  return l < r ? -1 : l > r ? 1 : 0;
}

// Positions down the list, and the rank a tie group shares.
void numberPlaces(Ranking& list, const std::vector<ExactKey>& keys) {
  for (size_t i = 0; i < list.size(); ++i) {
    RankedCompetitor& r = list[i];
    r.position = static_cast<int>(i + 1);
    r.tiedWithAbove = i > 0 && compare(keys[i], keys[i - 1]) == 0;
    r.rank = r.tiedWithAbove ? list[i - 1].rank : r.position;
  }
}

bool inList(const RoundResultEntry& e, RankingList which) {
  if (e.boards <= 0) return false;
  // Five sixths of its boards in the list's direction.
  return which == RankingList::All || 1.2 * e.inDirection(static_cast<int>(which)) >= e.boards;
}

}  // namespace

Ranking rankList(const RoundResults& results, RankingList which) {
  Ranking list;
  std::vector<ExactKey> keys;
  for (const RoundResultEntry& e : results.entries) {
    if (!inList(e, which)) continue;
    // Before the first entry that is not better: equal percentages stand in reverse file order.
    const ExactKey key{tenThousandths(e.percentage), 1};
    auto at = std::find_if(keys.begin(), keys.end(), [&](const ExactKey& o) { return compare(o, key) <= 0; });
    RankedCompetitor r;
    r.number = e.number;
    r.matchpoints = e.matchpoints;
    r.percentage = e.percentage;
    r.boards = e.boards;
    list.insert(list.begin() + (at - keys.begin()), r);
    keys.insert(at, key);
  }
  numberPlaces(list, keys);
  return list;
}

int leftOutOfDirectionLists(const RoundResults& results, int lists) {
  int left = 0;
  for (const RoundResultEntry& e : results.entries) {
    if (e.boards <= 0) continue;
    bool listed = false;
    for (int j = 1; j <= lists && j <= 4; ++j) listed = listed || inList(e, static_cast<RankingList>(j));
    if (!listed) ++left;
  }
  return left;
}

RoundRanking rankRound(const RoundResults& results, int round, int lists) {
  RoundRanking out;
  out.title = results.title;
  out.round = round;
  out.rounds = results.rounds;
  if (lists > 1) out.leftOutOfLists = leftOutOfDirectionLists(results, lists);
  if (lists <= 1 || out.leftOutOfLists > 0) {
    out.lists.push_back(rankList(results, RankingList::All));
  } else {
    for (int j = 1; j <= lists && j <= 4; ++j) out.lists.push_back(rankList(results, static_cast<RankingList>(j)));
  }
  return out;
}

CombinedRanking rankCombined(const std::vector<std::optional<RoundResults>>& rounds, bool weightByBoards) {
  const size_t count = rounds.size();
  CombinedRanking out;
  out.rounds = static_cast<int>(count);
  Ranking& entries = out.ranking;
  int roundsRead = 0;
  for (size_t p = 0; p < count; ++p) {
    if (!rounds[p]) continue;
    ++roundsRead;
    out.title = rounds[p]->title;
    for (const RoundResultEntry& e : rounds[p]->entries) {
      // Every competitor that played is ranked, one with only bottoms too.
      if (e.boards <= 0) continue;
      auto it =
          std::find_if(entries.begin(), entries.end(), [&](const RankedCompetitor& r) { return r.number == e.number; });
      if (it == entries.end()) {
        RankedCompetitor r;
        r.number = e.number;
        r.roundPercent.assign(count, 0.0);
        r.roundBoards.assign(count, 0);
        entries.push_back(std::move(r));
        it = entries.end() - 1;
      }
      it->roundPercent[p] = e.percentage;
      it->roundBoards[p] = e.boards;
      addSaturated(it->matchpoints, e.matchpoints);
      addSaturated(it->boards, e.boards);
    }
  }
  // The printed total as before; the order and the ties from the exact one.
  std::vector<std::pair<ExactKey, RankedCompetitor>> keyed;
  for (RankedCompetitor& r : entries) {
    double sum = 0;
    long boards = 0;
    ExactKey key;
    for (size_t p = 0; p < count; ++p) {
      const Wide weight = weightByBoards ? r.roundBoards[p] : 1;
      sum += weightByBoards ? r.roundBoards[p] * r.roundPercent[p] : r.roundPercent[p];
      key.numerator += weight * tenThousandths(r.roundPercent[p]);
      boards += r.roundBoards[p];
    }
    const double divisor = weightByBoards ? static_cast<double>(boards) : roundsRead;
    r.percentage = divisor > 0 ? sum / divisor : 0;
    if (divisor > 0)
      key.denominator = weightByBoards ? static_cast<Wide>(boards) : roundsRead;
    else
      key.numerator = 0;
    keyed.emplace_back(key, std::move(r));
  }
  // Stable: equal totals keep the order in which they were first appended.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return compare(a.first, b.first) > 0; });
  std::vector<ExactKey> keys;
  entries.clear();
  for (auto& [key, r] : keyed) {
    keys.push_back(key);
    entries.push_back(std::move(r));
  }
  numberPlaces(entries, keys);
  return out;
}

RoundResults roundResultsOf(const RoundTotals& totals, const std::string& title, int rounds) {
  RoundResults out;
  out.title = title;
  out.rounds = rounds;
  for (int n = 1; n <= kMaxScoredCompetitor; ++n) {
    const CompetitorTotal& c = totals[n];
    if (!listedInRoundResults(c)) continue;
    RoundResultEntry e;
    e.number = n;
    e.matchpoints = c.matchpoints;
    // The file carries four decimals, rounded as its writer rounds them.
    e.percentage = std::strtod(text::formatted("%.4f", c.percentage).c_str(), nullptr);
    e.boards = c.boards;
    e.north = c.timesNorth;
    e.east = c.timesEast;
    e.south = c.timesSouth;
    e.west = c.timesWest;
    out.entries.push_back(e);
  }
  return out;
}

}  // namespace scorer
