#include "howell_search.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "talvo/generate.hpp"

namespace talvo::library {

namespace {

// splitmix64: the same numbers from the same seed with every compiler and
// library (the standard distributions are not portable).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  void shuffle(std::vector<int>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
  }

 private:
  uint64_t state_;
};

size_t at(int i) { return static_cast<size_t>(i); }

int places(int tables) { return 2 * tables - 1; }

// The pair on a place of the circle in a round (both from 0).
int pairAt(int tables, int place, int round) { return (place + round) % places(tables) + 1; }

// The two pairs of table t in round r: the lower place first (pair 2n at table 0).
std::pair<int, int> pairsAt(int tables, int table, int round) {
  if (table == 0) return {2 * tables, pairAt(tables, 0, round)};
  return {pairAt(tables, table, round), pairAt(tables, places(tables) - table, round)};
}

// Set order: table t plays set offset[t] + round.  Every pair plays every
// set once exactly when offset[table of place q] - q differs for every
// place q.  At most `repeats` tables share a set with a table before them
// (they then share its boards in each round).
class SetOrder {
 public:
  SetOrder(int tables, Random& rnd) : n_(tables), m_(places(tables)), rnd_(rnd) {}

  // A set order with as few shared sets as the tables allow.
  std::vector<int> draw() {
    for (int repeats = 0; repeats < n_; ++repeats) {
      offset_.assign(at(n_), 0);
      used_.assign(at(m_), false);
      used_[0] = true;  // table 0's pair 2n: offset 0 - place 0
      if (place(1, repeats)) return offset_;
    }
    return {};
  }

 private:
  bool place(int table, int repeats) {
    if (table == n_) return true;
    std::vector<int> values(at(m_));
    for (int v = 0; v < m_; ++v) values[at(v)] = v;
    rnd_.shuffle(values);
    for (int v : values) {
      const bool repeated = std::find(offset_.begin(), offset_.begin() + table, v) != offset_.begin() + table;
      if (repeated && repeats == 0) continue;
      const int lo = ((v - table) % m_ + m_) % m_;
      const int hi = (v + table) % m_;
      if (lo == hi || used_[at(lo)] || used_[at(hi)]) continue;
      used_[at(lo)] = used_[at(hi)] = true;
      offset_[at(table)] = v;
      if (place(table + 1, repeats - (repeated ? 1 : 0))) return true;
      used_[at(lo)] = used_[at(hi)] = false;
    }
    return false;
  }

  int n_, m_;
  Random& rnd_;
  std::vector<int> offset_;
  std::vector<bool> used_;
};

// Who sits North in each set (+1 North, -1 East, by pair), and the sum
// over sets of dir(p) * dir(q) for every two pairs.  Two pairs' net, in
// boards of one set, is that sum + 1: their own meeting counts -1 in the
// sum and is no comparison.
class Orientation {
 public:
  Orientation(int tables, const std::vector<int>& offset) : n_(tables), m_(places(tables)), offset_(offset) {
    const size_t p = at(2 * n_ + 1);
    dir_.assign(at(m_), std::vector<int>(p, 0));
    sum_.assign(p, std::vector<int>(p, 0));
    for (int t = 0; t < n_; ++t)
      for (int r = 0; r < m_; ++r) {
        const auto [a, b] = pairsAt(n_, t, r);
        dir_[at(setAt(t, r))][at(a)] = 1;
        dir_[at(setAt(t, r))][at(b)] = -1;
      }
    for (int a = 1; a <= 2 * n_; ++a)
      for (int b = 1; b <= 2 * n_; ++b)
        for (const std::vector<int>& d : dir_) sum_[at(a)][at(b)] += d[at(a)] * d[at(b)];
  }

  // A North/East exchange at table t in every round.
  void exchange(int t) {
    for (int r = 0; r < m_; ++r) {
      const auto [a, b] = pairsAt(n_, t, r);
      std::vector<int>& d = dir_[at(setAt(t, r))];
      for (int x : {a, b})
        for (int q = 1; q <= 2 * n_; ++q) {
          if (q == a || q == b) continue;
          const int s = sum_[at(x)][at(q)] - 2 * d[at(x)] * d[at(q)];
          sum_[at(x)][at(q)] = sum_[at(q)][at(x)] = s;
        }
      d[at(a)] = -d[at(a)];
      d[at(b)] = -d[at(b)];
    }
  }

  // The widest net (in boards of one set), then the sum of the nets'
  // squares: among plans equally wide, the one with fewer wide nets.
  std::pair<int, long> score() const {
    int wide = 0;
    long squares = 0;
    for (int a = 1; a <= 2 * n_; ++a)
      for (int b = a + 1; b <= 2 * n_; ++b) {
        const int net = sum_[at(a)][at(b)] + 1;
        wide = std::max(wide, std::abs(net));
        squares += static_cast<long>(net) * net;
      }
    return {wide, squares};
  }

  std::pair<int, int> netRange() const {
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    for (int a = 1; a <= 2 * n_; ++a)
      for (int b = a + 1; b <= 2 * n_; ++b) {
        lo = std::min(lo, sum_[at(a)][at(b)] + 1);
        hi = std::max(hi, sum_[at(a)][at(b)] + 1);
      }
    return {lo, hi};
  }

 private:
  int setAt(int table, int round) const { return (offset_[at(table)] + round) % m_; }

  int n_, m_;
  std::vector<int> offset_;
  std::vector<std::vector<int>> dir_;
  std::vector<std::vector<int>> sum_;
};

bool reached(int tables, int wide) { return tables % 2 == 0 ? wide == 0 : wide <= 2; }

// Whether every pair plays every set once under this set order.
bool isSetOrder(int tables, const std::vector<int>& offset) {
  const int m = places(tables);
  if (static_cast<int>(offset.size()) != tables) return false;
  std::vector<bool> used(at(m), false);
  for (int q = 0; q < m; ++q) {
    const int table = std::min(q, m - q);
    const int o = offset[at(table)];
    if (o < 0 || o >= m) return false;
    const int g = ((o - q) % m + m) % m;
    if (used[at(g)]) return false;
    used[at(g)] = true;
  }
  return true;
}

// What makes one plan better than another: the widest net, then the sum
// of the nets' squares, then the fewest exchanged tables.
struct Score {
  int wide = std::numeric_limits<int>::max();
  long squares = 0;
  int exchanges = 0;
  bool operator<(const Score& o) const {
    return std::tie(wide, squares, exchanges) < std::tie(o.wide, o.squares, o.exchanges);
  }
};

}  // namespace

bool balancedAsFarAsPossible(const HowellPlan& plan) {
  const int wide = std::max(std::abs(plan.minNet), std::abs(plan.maxNet)) / plan.boardsPerSet;
  return reached(plan.tables, wide);
}

HowellPlan searchHowell(int tables, int boardsPerSet, const Budget& budget) {
  const int n = tables;
  Random rnd(budget.seed);
  SetOrder orders(n, rnd);
  HowellPlan plan;
  plan.tables = n;
  plan.boardsPerSet = boardsPerSet;
  Score best;
  for (int restart = 0; restart < budget.restarts && !reached(n, best.wide); ++restart) {
    ++plan.restartsUsed;
    const std::vector<int> offset = restart == 0 && isSetOrder(n, budget.firstSetOrder) ? budget.firstSetOrder
                                                                                        : orders.draw();
    Orientation o(n, offset);
    // Every exchange pattern in Gray-code order, one table exchanged a step.
    std::vector<bool> exchanged(at(n), false);
    int count = 0;
    for (unsigned step = 0;; ++step) {
      const auto [wide, squares] = o.score();
      const Score s{wide, squares, count};
      if (s < best) {
        best = s;
        plan.setOffset = offset;
        plan.exchanged = exchanged;
      }
      if (step + 1 == 1u << n) break;
      const int t = std::countr_zero(step + 1);
      o.exchange(t);
      exchanged[at(t)] = !exchanged[at(t)];
      count += exchanged[at(t)] ? 1 : -1;
    }
  }
  Orientation check(n, plan.setOffset);
  for (int t = 0; t < n; ++t)
    if (plan.exchanged[at(t)]) check.exchange(t);
  const auto [lo, hi] = check.netRange();
  plan.minNet = lo * boardsPerSet;
  plan.maxNet = hi * boardsPerSet;
  return plan;
}

Movement howellMovement(const HowellPlan& plan, const std::string& title) {
  const int n = plan.tables;
  const int m = places(n);
  Movement mv = startUpMovement();
  mv.exists = true;
  mv.title = title;
  setTableCount(mv, n);
  mv.roundCount = static_cast<int16_t>(m);
  mv.setCount = static_cast<int16_t>(m);
  mv.boardsPerSet = static_cast<int16_t>(plan.boardsPerSet);
  mv.boardsPerRound = mv.boardsPerSet;
  initBoardSets(mv);  // set s + 1 follows set s
  clearSouthWest(mv);
  // Each pair takes the seat of the next higher number; pair 2n stays.
  for (int i = 1; i <= 2 * n; ++i) {
    Competitor& c = mv.competitor(i);
    c.number = static_cast<int16_t>(i);
    c.present = true;
    c.successor = static_cast<uint16_t>(i == 2 * n ? i : i % m + 1);
    c.predecessor = static_cast<uint16_t>(i == 2 * n ? i : (i + m - 2) % m + 1);
  }
  for (int t = 0; t < n; ++t) {
    auto [north, east] = pairsAt(n, t, 0);
    if (plan.exchanged[at(t)]) std::swap(north, east);
    SeatingCell& c = mv.cell(t + 1, 1);
    c.north = static_cast<uint8_t>(north);
    c.east = static_cast<uint8_t>(east);
    c.boardSet = static_cast<uint8_t>(plan.setOffset[at(t)] + 1);
    mv.competitor(north).tableInRound[0] = static_cast<uint8_t>(t + 1);
    mv.competitor(east).tableInRound[0] = static_cast<uint8_t>(t + 1);
  }
  deriveRounds(mv);
  return mv;
}

}  // namespace talvo::library
