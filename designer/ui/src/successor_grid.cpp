/*
 * Works out what one finished cell of a successor table does to the movement and the cursor,
 * without drawing. apply passes a confirmed value to take, which exchanges successors or refuses,
 * then moves the cursor, and its SuccessorEffect tells the caller which entries to draw again.
 */
#include "talvo/ui/successor_grid.hpp"

#include "talvo/generate.hpp"

namespace talvo::ui {

namespace {

// Takes a confirmed value; the key the cursor then moves by.
Key take(const SuccessorState& s, Movement& m, int v, SuccessorEffect& e) {
  // A refusal returns Enter, which apply doesn't act on, so the cursor stays on the refused cell.
  if (s.table == SuccessorTable::Sets) {
    if (v < 1 || v > m.setCount) {
      e.refusal = "Cislo sady mimo meze";
      return key::Enter;
    }
    e.exchanged = exchangeSetSuccessor(m, s.current, v);
    return key::Down;
  }
  // The typed number is looked up because successors are stored as indexes, not numbers.
  const int f = findCompetitorByNumber(m, v);
  if (f == 0) {
    e.refusal = "Nezname cislo paru";
    return key::Enter;
  }
  e.exchanged = exchangeCompetitorSuccessor(m, s.current, f);
  return key::Down;
}

int entries(const SuccessorState& s, const Movement& m) {
  return s.table == SuccessorTable::Sets ? m.setCount : m.competitorCount;
}

}  // namespace

int cellValue(const SuccessorState& s, const Movement& m) {
  if (s.table == SuccessorTable::Sets) return m.boardSet(s.current).successor;
  return m.competitor(m.competitor(s.current).successor).number;
}

SuccessorEffect apply(SuccessorState& s, Movement& m, const FieldResult<int>& cell) {
  SuccessorEffect e;
  e.edited = s.current;
  const Key k = cell.entered ? take(s, m, cell.value, e) : cell.key;
  if (k == key::Up && s.current > 1) --s.current;
  if (k == key::Down && s.current < entries(s, m)) ++s.current;
  if (k != key::Esc && k != key::CtrlEnd) return e;
  // Leaving the set table opens the pair table; leaving that one ends the editing.
  if (s.table == SuccessorTable::Sets) {
    s = SuccessorState{SuccessorTable::Pairs};
    e.pairsBegin = true;
  } else {
    s.done = true;
  }
  return e;
}

}  // namespace talvo::ui
