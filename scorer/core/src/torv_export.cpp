/*
 * Exports a round as tab-separated tables and lists the lines whose two sides disagree. torvExport
 * puts consecutive boards with the same layout into one table, with a column per board, then moves
 * on to the next board that has a result. The grouping lets a table take its pair numbers from its
 * first board alone. Boards, sections and lines are numbered from 1.
 */
#include "scorer/torv_export.hpp"

#include "text/columns.hpp"
#include "text/concat.hpp"

namespace scorer {

namespace {

const ResultLine& lineOf(const TravellerStore& store, int board, int section, int k) {
  return store.at(board, section).lines[static_cast<size_t>(k - 1)];
}

bool boardHasResult(const TravellerStore& store, int board) {
  for (int s = 1; s <= store.sections(); ++s)
    for (int k = 1; k <= kLinesPerTraveller; ++k)
      if (lineOf(store, board, s, k).kindNS != ResultKind::None) return true;
  return false;
}

std::string column(const ResultLine& l) {
  switch (l.kindNS) {
    case ResultKind::Played: return text::concat({"\t", std::to_string(l.scoreNS * 10L)});
    case ResultKind::Adjusted40: return "\t40%";
    case ResultKind::Adjusted50: return "\t50%";
    case ResultKind::Adjusted60: return "\t60%";
    // In a table this is reached only by a kind beyond 4: empty lines are skipped, and sameLayout
    // keeps empty and filled lines apart.
    default: return text::rightAligned("---", 10);
  }
}

void appendTable(const TravellerStore& store, int first, int last, std::string& out) {
  for (int b = first; b <= last; ++b) out += text::concat({"\tboard ", std::to_string(b)});
  out += "\r\n";
  for (int s = 1; s <= store.sections(); ++s)
    for (int k = 1; k <= kLinesPerTraveller; ++k) {
      const ResultLine& head = lineOf(store, first, s, k);
      // Within a group a line empty on the first board is empty on the others too, so one test is
      // enough.
      if (head.kindNS == ResultKind::None) continue;
      out += text::concat({std::to_string(head.ns), "\t", std::to_string(head.ew)});
      for (int b = first; b <= last; ++b) out += column(lineOf(store, b, s, k));
      out += "\r\n";
    }
}

bool mirrors(const ResultLine& l) {
  switch (l.kindNS) {
    case ResultKind::None: return l.kindEW == ResultKind::None;
    // The negation is done in int, so -32768 gives 32768, which no int16_t score can equal.
    case ResultKind::Played: return l.kindEW == ResultKind::Played && l.scoreEW == -l.scoreNS;
    case ResultKind::Adjusted60: return l.kindEW == ResultKind::Adjusted40;
    case ResultKind::Adjusted50: return l.kindEW == ResultKind::Adjusted50;
    case ResultKind::Adjusted40: return l.kindEW == ResultKind::Adjusted60;
  }
  return false;  // a kind beyond 4
}

}  // namespace

bool sameLayout(const TravellerStore& store, int a, int b) {
  for (int s = 1; s <= store.sections(); ++s)
    for (int k = 1; k <= kLinesPerTraveller; ++k) {
      const ResultLine& x = lineOf(store, a, s, k);
      const ResultLine& y = lineOf(store, b, s, k);
      // Pair numbers must agree even on empty lines; of the kinds only empty or not matters, so
      // 60% and a played score can share a table.
      if (x.ns != y.ns || x.ew != y.ew || (x.kindNS == ResultKind::None) != (y.kindNS == ResultKind::None))
        return false;
    }
  return true;
}

// The result is at least first, so the loop in torvExport moves on.
int lastOfGroup(const TravellerStore& store, int first) {
  int last = first;
  while (last < kBoardsPerRound && sameLayout(store, first, last + 1)) ++last;
  return last;
}

int nextStart(const TravellerStore& store, int last) {
  for (int b = last + 1; b <= kBoardsPerRound; ++b)
    if (boardHasResult(store, b)) return b;
  return kBoardsPerRound + 1;
}

std::string torvExport(const TravellerStore& store) {
  std::string out;
  // Board 1 opens a table even without results; later starts come from nextStart, whose
  // kBoardsPerRound + 1 ends the loop.
  for (int first = 1; first <= kBoardsPerRound;) {
    const int last = lastOfGroup(store, first);
    appendTable(store, first, last, out);
    first = nextStart(store, last);
  }
  return out;
}

std::vector<UnmirroredLine> unmirroredLines(const TravellerStore& store) {
  std::vector<UnmirroredLine> out;
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s)
      for (int k = 1; k <= kLinesPerTraveller; ++k)
        if (!mirrors(lineOf(store, b, s, k))) out.push_back({b, s, k});
  return out;
}

}  // namespace scorer
