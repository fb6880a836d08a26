/*
 * Applies the result of one edited field to round 1 and decides where the cursor goes next,
 * without touching the screen. A confirmed value is turned into a movement key, so typed values
 * and plain cursor keys share the same path. Leaving is allowed only when no two seats of the
 * round have the same number; otherwise the cursor is sent to the clashing seat. The geometry
 * functions at the end map a table and column to the screen.
 */
#include "talvo/ui/first_round_grid.hpp"

namespace talvo::ui {

namespace {

// Stepping sideways adds or subtracts one, so the enumerators must stay consecutive in screen
// order.
int index(SeatColumn c) { return static_cast<int>(c); }
SeatColumn column(int i) { return static_cast<SeatColumn>(i); }

// Returns the competitor itself, so a change shows in every cell that refers to the same index.
Competitor& seated(Movement& m, const FirstRoundState& s) {
  const SeatingCell& cell = m.cell(s.table, 1);
  return m.competitor(s.column == SeatColumn::North ? cell.north : cell.east);
}

// Takes a confirmed value; the key the cursor then moves by, or none for a refusal.
Key take(const FirstRoundState& s, Movement& m, int v, FirstRoundEffect& e) {
  if (s.column != SeatColumn::Set) {
    Competitor& who = seated(m, s);
    // Zero keeps the number and only flips presence.
    if (v > 0)
      who.number = static_cast<int16_t>(v);
    else
      who.present = !who.present;
    return key::Down;
  }
  if (v < 1 || v > m.setCount) {
    e.refusal = "Cislo sady mimo meze";
    // Enter moves nothing, so the cursor stays on the refused cell.
    return key::Enter;
  }
  m.cell(s.table, 1).boardSet = static_cast<uint8_t>(v);
  return key::Down;
}

void moveUp(FirstRoundState& s, const Movement& m) {
  if (s.table > 1) {
    --s.table;
  } else if (s.column != SeatColumn::North) {
    s.column = column(index(s.column) - 1);
    s.table = m.tableCount;
  }
}

void moveDown(FirstRoundState& s, const Movement& m) {
  if (s.table < m.tableCount) {
    ++s.table;
  } else if (s.column != SeatColumn::Set) {
    s.column = column(index(s.column) + 1);
    s.table = 1;
  } else {
    // One past the last table is the sign to leave, which move() reports as false.
    s.table = m.tableCount + 1;
  }
}

// Moves the cursor; false when the key leaves the tables.
bool move(FirstRoundState& s, const Movement& m, Key k) {
  if (k == key::Esc || k == key::CtrlEnd) return false;
  if (k == key::Up) moveUp(s, m);
  if (k == key::Down) moveDown(s, m);
  if (k == key::CtrlLeft && s.column != SeatColumn::North) s.column = column(index(s.column) - 1);
  if (k == key::CtrlRight && s.column != SeatColumn::Set) s.column = column(index(s.column) + 1);
  return s.table <= m.tableCount;
}

struct Duplicate {
  int table = 0;  // 0: none
  SeatColumn column = SeatColumn::North;
};

// The first table (and seat) whose number an earlier seat of round 1 has.
Duplicate findDuplicate(const Movement& m) {
  auto numberAt = [&m](int t, bool north) {
    const SeatingCell& c = m.cell(t, 1);
    return m.competitor(north ? c.north : c.east).number;
  };
  // Starting j at i also compares the two seats of one table. With 1 and 2 at table 1 and 3 and 1
  // at table 2, the result is table 2, East.
  for (int i = 1; i <= m.tableCount; ++i)
    for (int j = i; j <= m.tableCount; ++j) {
      const int ni = numberAt(i, true), ei = numberAt(i, false);
      const int nj = numberAt(j, true), ej = numberAt(j, false);
      if (j > i && (nj == ni || nj == ei)) return {j, SeatColumn::North};
      if (ej == nj || (j > i && (ej == ni || ej == ei))) return {j, SeatColumn::East};
    }
  return {};
}

}  // namespace

int cellValue(const FirstRoundState& s, const Movement& m) {
  const SeatingCell& cell = m.cell(s.table, 1);
  if (s.column == SeatColumn::Set) return cell.boardSet;
  return m.competitor(s.column == SeatColumn::North ? cell.north : cell.east).number;
}

FirstRoundEffect apply(FirstRoundState& s, Movement& m, const FieldResult<int>& cell) {
  FirstRoundEffect e;
  e.redrawTable = s.table;
  const Key k = cell.entered ? take(s, m, cell.value, e) : cell.key;
  if (move(s, m, k)) return e;
  const Duplicate dup = findDuplicate(m);
  if (dup.table == 0) {
    s.done = true;
    return e;
  }
  e.duplicate = true;
  // The table may be one past the end here, so it must be set back before the next edit.
  s.table = dup.table;
  s.column = dup.column;
  return e;
}

// Fifteen tables fill a screen column: table 15 is at column 1, row 21, and table 16 at column 41,
// row 7. The division must come before the multiplication.
int tableLineColumn(int table) { return (table - 1) / 15 * 40 + 1; }
int tableLineRow(int table) { return (table - 1) % 15 + 7; }

int cellColumn(const FirstRoundState& s) {
  const int offset = s.column == SeatColumn::North ? 3 : s.column == SeatColumn::East ? 7 : 11;
  return tableLineColumn(s.table) + offset;
}

}  // namespace talvo::ui
