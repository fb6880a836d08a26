#include "talvo/export.hpp"

#include <algorithm>

#include "talvo/generate.hpp"

namespace talvo {

namespace {

// A seat that takes part in a seating line: a real competitor who is
// present.  An empty North or East seat means nobody plays at that table.
bool plays(const Movement& m, int c) { return c != 0 && m.competitor(c).present; }

bool cellPlays(const Movement& m, const SeatingCell& c) {
  if (!plays(m, c.north) || !plays(m, c.east)) return false;
  return m.pairs || (plays(m, c.south) && plays(m, c.west));
}

// A relay: another table plays the same set in the same round.  A table
// whose pair is absent plays nothing, so it shares no boards.
bool setSharedInRound(const Movement& m, int set, int table, int round) {
  for (int t = 1; t <= m.tableCount; ++t)
    if (t != table && m.cell(t, round).boardSet == set && cellPlays(m, m.cell(t, round))) return true;
  return false;
}

int sortKey(const movefile::SeatingLine& l, RowOrder order) {
  switch (order) {
    case RowOrder::FromTop: return l.round * kMaxTables + l.table;
    case RowOrder::North: return l.north;
    case RowOrder::Table: return l.table;
  }
  return 0;
}

}  // namespace

std::vector<movefile::Block> exportBlocks(const Movement& m, RowOrder order) {
  std::vector<movefile::Block> blocks;
  const int section = m.sectionLetter - 'A' + 1;
  for (int board = 1; board <= movefile::kMaxBoard; ++board) {
    const int set = findSetByBoard(m, board);
    if (set == 0) continue;
    movefile::Block block{section, board, {}};
    for (int r = 1; r <= m.roundCount; ++r)
      for (int t = 1; t <= m.tableCount; ++t) {
        const SeatingCell& c = m.cell(t, r);
        if (c.boardSet != set || !cellPlays(m, c)) continue;
        auto number = [&m](int who) { return int(m.competitor(who).number); };
        movefile::SeatingLine line;
        line.north = number(c.north);
        line.east = number(c.east);
        line.south = m.pairs ? 0 : number(c.south);
        line.west = m.pairs ? 0 : number(c.west);
        line.relay = order == RowOrder::FromTop && setSharedInRound(m, set, t, r) ? 1 : 0;
        line.table = t;
        line.round = r;
        block.lines.push_back(line);
      }
    // Lines of equal keys keep their order: rounds outer, tables inner.
    std::stable_sort(block.lines.begin(), block.lines.end(),
                     [order](const auto& a, const auto& b) { return sortKey(a, order) < sortKey(b, order); });
    blocks.push_back(std::move(block));
  }
  return blocks;
}

std::string exportMovementText(const Movement& m, RowOrder order) {
  return movefile::formatMovement(exportBlocks(m, order));
}

BoardRange boardsBeyondMovementFile(const Movement& m) {
  BoardRange beyond;
  for (int r = 1; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const int s = m.cell(t, r).boardSet;
      if (s == 0 || m.boardSet(s).lastBoard <= movefile::kMaxBoard) continue;
      const BoardSet& set = m.boardSet(s);
      const int first = std::max<int>(set.firstBoard, movefile::kMaxBoard + 1);
      beyond.first = beyond.first == 0 ? first : std::min(beyond.first, first);
      beyond.last = std::max<int>(beyond.last, set.lastBoard);
    }
  return beyond;
}

OverfullBoard firstOverfullBoard(const std::vector<movefile::Block>& blocks) {
  for (const movefile::Block& b : blocks)
    if (b.lines.size() > static_cast<size_t>(movefile::kMaxSeatingLines))
      return {b.board, static_cast<int>(b.lines.size())};
  return {};
}

AppendProblem appendProblem(const Movement& m, std::string_view existing) {
  if (existing.empty()) return {};
  // Every section letter a movement may carry is read, A to Z, and the
  // blocks may be as long as this export makes them.
  const movefile::ReadOptions options{'Z' - 'A' + 1, !m.pairs, false, kMaxExportLines};
  const movefile::ReadResult old = movefile::readMovement(existing, options);
  if (old.outcome != movefile::ReadOutcome::Loaded) return {AppendProblem::Kind::NotMovementFile, 0};
  const int section = m.sectionLetter - 'A' + 1;
  for (int board = 1; board <= movefile::kMaxBoard; ++board) {
    if (findSetByBoard(m, board) == 0) continue;
    for (const movefile::Block& b : old.blocks)
      if (b.section == section && b.board == board) return {AppendProblem::Kind::BoardTaken, board};
  }
  return {};
}

}  // namespace talvo
