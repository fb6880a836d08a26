/*
 * Measures how evenly a movement compares its competitors and words warnings about uneven ones.
 * compareBoards walks the seating once, then pairs up the plays of each set to fill symmetric
 * tables, which balanceOf and lineBalanceOf reduce to minimum and maximum. The repeat and
 * set-count checks work on the movement directly and feed movementNotes. Only North and East seats
 * are looked at, each standing for a whole pair.
 */
#include "talvo/comparisons.hpp"

#include <algorithm>

namespace talvo {

namespace {

struct Play {
  int north = 0;
  int east = 0;
};

// One row and column more than n, so competitor indexes from 1 can be used directly; index 0 means
// an empty seat.
std::vector<std::vector<int>> square(int n) {
  return std::vector<std::vector<int>>(static_cast<size_t>(n) + 1, std::vector<int>(static_cast<size_t>(n) + 1, 0));
}

void addBoth(std::vector<std::vector<int>>& table, int a, int b, int v) {
  table[static_cast<size_t>(a)][static_cast<size_t>(b)] += v;
  table[static_cast<size_t>(b)][static_cast<size_t>(a)] += v;
}

}  // namespace

// Results are counted in boards, except meetings, which counts encounters at a table. If pairs 1-5
// and 2-6 (North-East) both play a set of 3 boards, same gains 3 for 1 with 2 and for 5 with 6,
// and opp gains 3 for 1 with 6 and for 5 with 2.
Comparisons compareBoards(const Movement& m) {
  Comparisons c;
  c.count = m.competitorCount;
  c.same = square(c.count);
  c.opp = square(c.count);
  c.meetings = square(c.count);
  std::vector<std::vector<Play>> playsOfSet(static_cast<size_t>(kMaxSets) + 1);
  for (int r = 1; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& cell = m.cell(t, r);
      if (cell.north != 0 && cell.east != 0) addBoth(c.meetings, cell.north, cell.east, 1);
      if (cell.boardSet != 0) playsOfSet[static_cast<size_t>(cell.boardSet)].push_back({cell.north, cell.east});
    }
  for (int s = 1; s <= m.setCount; ++s) {
    const BoardSet& set = m.boardSet(s);
    const int boards = set.lastBoard - set.firstBoard + 1;
    const std::vector<Play>& plays = playsOfSet[static_cast<size_t>(s)];
    for (size_t i = 0; i < plays.size(); ++i)
      for (size_t j = i + 1; j < plays.size(); ++j) {
        const Play& x = plays[i];
        const Play& y = plays[j];
        auto count = [&](std::vector<std::vector<int>>& table, int a, int b) {
          // Empty seats compare with nobody, and a pair that plays a set twice is not compared
          // with itself.
          if (a != 0 && b != 0 && a != b) addBoth(table, a, b, boards);
        };
        count(c.same, x.north, y.north);
        count(c.same, x.east, y.east);
        count(c.opp, x.north, y.east);
        count(c.opp, x.east, y.north);
      }
  }
  return c;
}

void Spread::add(int v) {
  // The first value sets both ends, so the initial min and max never count as data.
  min = any ? std::min(min, v) : v;
  max = any ? std::max(max, v) : v;
  any = true;
}

Balance balanceOf(const Comparisons& c) {
  Balance b;
  // q starts above p, so each couple counts once and the diagonal stays out.
  for (int p = 1; p <= c.count; ++p)
    for (int q = p + 1; q <= c.count; ++q) {
      b.same.add(c.sameOf(p, q));
      b.net.add(c.netOf(p, q));
    }
  return b;
}

LineBalance lineBalanceOf(const Movement& m, const Comparisons& c) {
  std::vector<bool> northLine(static_cast<size_t>(c.count) + 1, false);
  // The line is fixed by who sits North in round 1, whatever happens later. An empty North seat
  // marks index 0, which the loops below do not visit. c must come from the same movement, as it
  // sizes this vector.
  for (int t = 1; t <= m.tableCount; ++t) northLine[m.cell(t, 1).north] = true;
  LineBalance b;
  for (int p = 1; p <= c.count; ++p)
    for (int q = p + 1; q <= c.count; ++q)
      (northLine[static_cast<size_t>(p)] == northLine[static_cast<size_t>(q)] ? b.withinLine : b.crossLine)
          .add(c.sameOf(p, q));
  return b;
}

// Rounds are the outer loop, so the earliest repeat is found. Both orders are recorded: 3 against
// 7 in round 2 and 7 against 3 in round 5 is a repeat in round 5. The result holds competitor
// numbers, not indexes, and round 0 stands for no repeat.
RepeatedMeeting firstRepeatedMeeting(const Movement& m) {
  std::vector<std::vector<int>> met = square(m.competitorCount);
  for (int r = 1; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& cell = m.cell(t, r);
      if (cell.north == 0 || cell.east == 0) continue;
      int& times = met[static_cast<size_t>(cell.north)][static_cast<size_t>(cell.east)];
      if (times > 0) return {m.competitor(cell.north).number, m.competitor(cell.east).number, r};
      ++times;
      ++met[static_cast<size_t>(cell.east)][static_cast<size_t>(cell.north)];
    }
  return {};
}

// Counts every table the set lies on, even one with an empty seat.
std::vector<int> timesEachSetIsPlayed(const Movement& m) {
  std::vector<int> times(static_cast<size_t>(m.setCount) + 1, 0);
  for (int r = 1; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const int s = m.cell(t, r).boardSet;
      if (s >= 1 && s <= m.setCount) ++times[static_cast<size_t>(s)];
    }
  return times;
}

std::vector<std::string> movementNotes(const Movement& m) {
  std::vector<std::string> notes;
  if (!m.pairs) return notes;
  if (const RepeatedMeeting rep = firstRepeatedMeeting(m); rep.round != 0)
    notes.push_back("Pozor: pary " + std::to_string(rep.first) + " a " + std::to_string(rep.second) + " se v kole " +
                    std::to_string(rep.round) + " potkaji podruhe.");
  const std::vector<int> times = timesEachSetIsPlayed(m);
  // The comparisons are strict, so among equal counts the lowest set index is the one named.
  int most = 1;
  int fewest = 1;
  for (int s = 2; s <= m.setCount; ++s) {
    if (times[static_cast<size_t>(s)] > times[static_cast<size_t>(most)]) most = s;
    if (times[static_cast<size_t>(s)] < times[static_cast<size_t>(fewest)]) fewest = s;
  }
  if (times[static_cast<size_t>(most)] != times[static_cast<size_t>(fewest)])
    notes.push_back("Pozor: rozdani " + std::to_string(m.boardSet(most).firstBoard) + " se hraje " +
                    std::to_string(times[static_cast<size_t>(most)]) + "krat, rozdani " +
                    std::to_string(m.boardSet(fewest).firstBoard) + " jen " +
                    std::to_string(times[static_cast<size_t>(fewest)]) + "krat.");
  return notes;
}

}  // namespace talvo
