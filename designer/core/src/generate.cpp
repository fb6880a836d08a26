/*
 * Fills a movement's board ranges, its first round and, from that, the later rounds. Competitors
 * and board sets carry successor and predecessor links, and deriveRounds replaces what was at a
 * table with its successor. The links and round 1 must therefore be in place before deriveRounds
 * runs, and after a link is exchanged the rounds show the old plan until it runs again. Index 0
 * stands for an empty seat or no set.
 */
#include "talvo/generate.hpp"

#include <algorithm>
#include <vector>

namespace talvo {

namespace {

uint8_t u8(int v) { return static_cast<uint8_t>(v); }
uint16_t u16(int v) { return static_cast<uint16_t>(v); }

// Makes f follow a and hands a's old successor to g, the entry that led to f, so the links stay a
// permutation. In the ring 1-2-3-4, a=1 and f=3 give the ring 1-3-4, leave 2 following itself and
// return 2. If f already follows a, g is a and nothing changes.
template <typename Entry, typename Get>
int exchangeSuccessor(Get entry, int a, int f) {
  using Index = decltype(Entry::successor);
  const int n = entry(a).successor;
  const int g = entry(f).predecessor;
  entry(a).successor = static_cast<Index>(f);
  entry(f).predecessor = static_cast<Index>(a);
  entry(g).successor = static_cast<Index>(n);
  entry(n).predecessor = static_cast<Index>(g);
  return g;
}

// Writes the seat and the competitor's own table record together so that they agree; competitor 0
// has no record.
void seat(Movement& m, uint8_t& place, int competitor, int table, int round) {
  place = u8(competitor);
  if (competitor > 0) m.competitor(competitor).tableInRound[static_cast<size_t>(round - 1)] = u8(table);
}

}  // namespace

void setBoardRanges(Movement& m) {
  for (int s = 1; s <= m.setCount; ++s) {
    BoardSet& set = m.boardSet(s);
    set.firstBoard = static_cast<int16_t>((s - 1) * m.boardsPerSet + 1);
    set.lastBoard = static_cast<int16_t>(s * m.boardsPerSet);
  }
}

void setBoardRangesInBoardOrder(Movement& m) {
  std::vector<int> order;
  for (int s = 1; s <= m.setCount; ++s) order.push_back(s);
  // Sets without a first board (0) go last and ties keep index order. First boards 5, 0, 1 with
  // two boards per round give set 3 boards 1-2, set 1 boards 3-4 and set 2 boards 5-6.
  std::stable_sort(order.begin(), order.end(), [&m](int a, int b) {
    const int fa = m.boardSet(a).firstBoard, fb = m.boardSet(b).firstBoard;
    return (fa == 0) != (fb == 0) ? fb == 0 : fa < fb;
  });
  int first = 1;
  for (int s : order) {
    BoardSet& set = m.boardSet(s);
    set.firstBoard = static_cast<int16_t>(first);
    set.lastBoard = static_cast<int16_t>(first + m.boardsPerRound - 1);
    first += m.boardsPerRound;
  }
}

void initBoardSets(Movement& m) {
  setBoardRanges(m);
  const int sets = m.setCount;
  for (int s = 1; s <= sets; ++s) {
    BoardSet& set = m.boardSet(s);
    set.predecessor = static_cast<int16_t>((s + sets - 2) % sets + 1);
    set.successor = static_cast<int16_t>(s % sets + 1);
  }
}

void clearSouthWest(Movement& m) {
  for (int t = 1; t <= m.tableCount; ++t)
    for (int r = 1; r <= m.roundCount; ++r) {
      m.cell(t, r).south = 0;
      m.cell(t, r).west = 0;
    }
}

void generateFirstRound(Movement& m, bool mitchell) {
  const int tables = m.tableCount;
  const int sets = m.setCount;
  const bool relayShift = mitchell && tables % 2 == 0 && m.skipRound == 1;
  for (int i = 1; i <= tables; ++i) {
    SeatingCell& c = m.cell(i, 1);
    c.north = u8(mitchell ? i : 2 * i - 1);
    c.east = u8(mitchell ? i + tables : 2 * i);
    // With 4 tables and 4 sets the shift gives tables 1 to 4 the sets 1, 2, 4, 1, so tables 1 and
    // 4 share a set.
    c.boardSet = u8(relayShift && i > tables / 2 ? i % sets + 1 : (i - 1) % sets + 1);
  }
  if (mitchell) {
    for (int i = 1; i <= tables; ++i) {
      Competitor& ns = m.competitor(i);
      ns.number = static_cast<int16_t>(i);
      ns.predecessor = ns.successor = u16(i);
      ns.tableInRound[0] = u8(i);
      ns.present = true;
      Competitor& ew = m.competitor(tables + i);
      ew.number = static_cast<int16_t>(100 + i);
      ew.predecessor = u16(tables + i % tables + 1);
      // The successor comes from one table lower, so these pairs move up a table each round: with
      // 4 tables entry 5 is followed by 8, which goes from table 4 to table 1.
      ew.successor = u16(tables + (i + tables - 2) % tables + 1);
      ew.tableInRound[0] = u8(i);
      ew.present = true;
    }
    return;
  }
  const int count = m.competitorCount;
  for (int i = 1; i <= count; ++i) {
    Competitor& c = m.competitor(i);
    c.number = static_cast<int16_t>(i);
    c.predecessor = u16((i + count - 2) % count + 1);
    c.successor = u16(i % count + 1);
    c.tableInRound[0] = u8((i + 1) / 2);
    c.present = true;
  }
}

void deriveRounds(Movement& m) {
  auto next = [&m](int c) { return c == 0 ? 0 : static_cast<int>(m.competitor(c).successor); };
  for (int r = 2; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell p = m.cell(t, r - 1);
      SeatingCell& q = m.cell(t, r);
      seat(m, q.north, next(p.north), t, r);
      int east = next(p.east);
      // Later rounds build on this one, so the extra step carries on into them. A skipRound of 1
      // never matches here, as r starts at 2.
      if (r == m.skipRound) east = next(east);
      seat(m, q.east, east, t, r);
      if (!m.pairs) {
        seat(m, q.south, next(p.south), t, r);
        seat(m, q.west, next(p.west), t, r);
      }
      q.boardSet = p.boardSet == 0 ? 0 : u8(m.boardSet(p.boardSet).successor);
    }
}

int exchangeSetSuccessor(Movement& m, int a, int f) {
  return exchangeSuccessor<BoardSet>([&m](int s) -> BoardSet& { return m.boardSet(s); }, a, f);
}

int exchangeCompetitorSuccessor(Movement& m, int a, int f) {
  return exchangeSuccessor<Competitor>([&m](int c) -> Competitor& { return m.competitor(c); }, a, f);
}

int findCompetitorByNumber(const Movement& m, int number) {
  for (int i = 1; i <= m.competitorCount; ++i)
    if (m.competitor(i).number == number) return i;
  return 0;
}

int findSetByBoard(const Movement& m, int board) {
  for (int s = 1; s <= m.setCount; ++s)
    if (m.boardSet(s).firstBoard <= board && board <= m.boardSet(s).lastBoard) return s;
  return 0;
}

}  // namespace talvo
