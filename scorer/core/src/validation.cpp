#include "scorer/validation.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "scorer/corrections.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

std::string num3(int v) { return text::num(v, 3); }

std::array<int, 4> seats(const ResultLine& l) { return {l.ns, l.south, l.ew, l.west}; }
bool bothResults(const ResultLine& l) { return l.kindNS != ResultKind::None && l.kindEW != ResultKind::None; }

// Calls f(section, line, resultLine) for every line of the board until f returns a fault.
template <typename F>
std::optional<CheckFault> eachLine(const TravellerStore& store, int board, F f) {
  for (int s = 1; s <= store.sections(); ++s)
    for (int j = 1; j <= kLinesPerTraveller; ++j)
      if (auto fault = f(s, j, store.at(board, s).lines[static_cast<size_t>(j - 1)])) {
        // For a number repeated on two lines, this is the position of the earlier one, since the
        // search runs forward from it.
        fault->board = board;
        fault->section = s;
        fault->line = j;
        return fault;
      }
  return std::nullopt;
}

CheckFault fault(std::string message, int boxBottom) {
  CheckFault f;
  f.message = std::move(message);
  f.boxBottom = boxBottom;
  return f;
}

// Whether a competitor number other than 0 stands twice among the board's
// lines with both results (on one line or on two): one pass over the
// board, so the search for where exactly runs only on a faulty board.
// Numbers up to kMaxScoredCompetitor (all a scored round holds) are
// marked in a small set; any other is looked for among the few seen.
bool anyNumberTwice(const TravellerStore& store, int board) {
  std::bitset<kMaxScoredCompetitor + 1> seen;
  std::vector<int> others;
  for (int s = 1; s <= store.sections(); ++s)
    for (const ResultLine& l : store.at(board, s).lines) {
      if (!bothResults(l)) continue;
      for (int x : seats(l)) {
        if (x == 0) continue;
        if (x > 0 && x <= kMaxScoredCompetitor) {
          if (seen[static_cast<size_t>(x)]) return true;
          seen[static_cast<size_t>(x)] = true;
        } else {
          if (std::find(others.begin(), others.end(), x) != others.end()) return true;
          others.push_back(x);
        }
      }
    }
  return false;
}

using Seats = std::array<int, 4>;

// The first competitor seated twice on one line, or 0.
int numberTwiceOnOneLine(const Seats& mine) {
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 4; ++b)
      if (mine[a] != 0 && mine[a] == mine[b]) return mine[a];
  return 0;
}

// The first competitor of mine also seated on theirs, or 0.
int numberOnBothLines(const Seats& mine, const Seats& theirs) {
  for (int x : mine) {
    if (x == 0) continue;
    for (int y : theirs)
      if (x == y) return x;
  }
  return 0;
}

}  // namespace

std::optional<CheckFault> duplicatePlayerCheck(const TravellerStore& store, int board, bool) {
  if (!anyNumberTwice(store, board)) return std::nullopt;
  const std::string head = "Chyba - na krabici " + num3(board) + " je hrac cislo ";
  const int sections = store.sections();
  return eachLine(store, board, [&](int i, int j, const ResultLine& l) -> std::optional<CheckFault> {
    if (!bothResults(l)) return std::nullopt;
    const Seats mine = seats(l);
    if (const int x = numberTwiceOnOneLine(mine); x != 0)
      return fault(head + num3(x) + " dvakrat: \r\n sekce " + num3(i) + " radek " + num3(j) + "  Stisknete ESC.", 8);
    for (int m = i; m <= sections; ++m)
      for (int n = (m == i ? j + 1 : 1); n <= kLinesPerTraveller; ++n) {
        const ResultLine& other = store.at(board, m).lines[static_cast<size_t>(n - 1)];
        if (!bothResults(other)) continue;
        if (const int x = numberOnBothLines(mine, seats(other)); x != 0)
          return fault(head + num3(x) + " dvakrat : \r\n sekce " + num3(i) + " radek " + num3(j) + " a sekce " +
                           num3(m) + " radek " + num3(n) + "  Stisknete ESC.",
                       8);
      }
    return std::nullopt;
  });
}

std::optional<CheckFault> completenessCheck(const TravellerStore& store, int board, bool individual) {
  return eachLine(store, board, [&](int, int, const ResultLine& l) -> std::optional<CheckFault> {
    // Seat by seat from North: a filled seat without both results comes
    // first, then a result without its competitors.
    const bool nsMissing = l.ns == 0 || (individual && l.south == 0);
    const bool ewMissing = l.ew == 0 || (individual && l.west == 0);
    const bool playerMissing = (l.kindNS != ResultKind::None && nsMissing) ||
                               (l.kindEW != ResultKind::None && ewMissing);
    for (int seat : seats(l)) {
      if (seat != 0 && (l.kindNS == ResultKind::None || l.kindEW == ResultKind::None))
        return fault("Chybi vysledek.  Stiskente ESC ", 7);
      if (playerMissing) return fault("Chybi hrac.  Stiskente ESC ", 7);
    }
    return std::nullopt;
  });
}

std::optional<CheckFault> competitorRangeCheck(const TravellerStore& store, int board, bool) {
  return eachLine(store, board, [&](int i, int j, const ResultLine& l) -> std::optional<CheckFault> {
    if (!l.holdsResult()) return std::nullopt;
    // Zero is let through here, as missing competitors are left to completenessCheck.
    for (int seat : seats(l))
      if (seat < 0 || seat > kMaxScoredCompetitor)
        return fault("Chyba - na krabici " + num3(board) + " je soutezici cislo " + std::to_string(seat) +
                         ", vysledky se pocitaji jen pro cisla 1 az " + std::to_string(kMaxScoredCompetitor) +
                         ": \r\n sekce " + num3(i) + " radek " + num3(j) + "  Stisknete ESC.",
                     8);
    return std::nullopt;
  });
}

}  // namespace scorer
