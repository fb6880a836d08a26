// The editing rules of the creation and edit forms, the first-round editor
// and the successor tables, without a screen: each case is a state, what
// one field editor gave back, and the state and effect that follow.
#include <gtest/gtest.h>

#include <string>

#include "movement_builders.hpp"
#include "talvo/ui/first_round_grid.hpp"
#include "talvo/ui/movement_form.hpp"
#include "talvo/ui/successor_grid.hpp"

using namespace talvo;
using namespace talvo::ui;
using talvo::testing::buildMovement;
using talvo::testing::Shape;

namespace {

// An Enter that confirmed a value, and a key that left without one.
template <class T>
FieldResult<T> typed(T v) {
  // The members are filled by position: the value, whether one was entered, and the key that ended
  // the field. Only a result with entered set may change the movement.
  return {v, true, key::Enter};
}
// The shown number is what stood in the field and must not be taken as input. It defaults to 0,
// which several fields would refuse if it were typed, so the cases that leave without a value and
// expect no refusal also prove that it is not judged.
FieldResult<int> left(Key k, int shown = 0) { return {shown, false, k}; }

// Four tables, four rounds, four sets of two boards: NS 1-4, EW 101-104.
Movement fourTables() { return buildMovement(Shape{4, 4, 4, 2, true, 0}); }

}  // namespace

// Each case starts from a new four-table movement, so a limit that joins two fields is tested
// against the other field's starting value. With 2 boards a set, 33 sets make 66 boards and are
// refused, while 32 make 64 and pass.
TEST(FormMachine, NumberFields) {
  struct Case {
    FormKind kind;
    int current;
    FieldResult<int> entry;
    // The last member of the state, which says that the form is finished, is left out in most rows
    // and is then false. Only Esc and Ctrl+End expect it to be true.
    FormState want;
    std::string refusal;
    bool unknownKey;
  };
  using K = FormKind;
  // The order of checks shows in the row with 41 sets: 41 x 2 = 82 boards is also over the board
  // limit, but the field's own limit has to answer first. A refused value keeps the cursor on its
  // field, an accepted one moves it on by one.
  const Case cases[] = {
      // tables, rounds, sets, boards per set of the creation form are fields 1-4
      {K::Creation, 1, typed(5), {K::Creation, 2}, "", false},
      {K::Creation, 1, typed(0), {K::Creation, 1}, "Tak malo?", false},
      {K::Creation, 1, typed(30), {K::Creation, 2}, "", false},
      {K::Creation, 1, typed(31), {K::Creation, 1}, "To je prilis mnoho.", false},
      {K::Creation, 2, typed(40), {K::Creation, 3}, "", false},
      {K::Creation, 2, typed(41), {K::Creation, 2}, "To je prilis mnoho.", false},
      {K::Creation, 3, typed(41), {K::Creation, 3}, "To je prilis mnoho.", false},
      {K::Creation, 3, typed(33), {K::Creation, 3}, "Tolik rozdani?", false},  // 33 x 2 boards
      {K::Creation, 3, typed(32), {K::Creation, 4}, "", false},                // 32 x 2 = 64
      {K::Creation, 4, typed(17), {K::Creation, 4}, "Tolik rozdani?", false},  // 4 sets x 17
      {K::Creation, 4, typed(16), {K::Creation, 5}, "", false},
      // keys that left without a value
      {K::Creation, 2, left(key::Enter), {K::Creation, 2}, "", false},
      {K::Creation, 2, left(key::CtrlRight), {K::Creation, 3}, "", false},
      {K::Creation, 2, left(key::CtrlLeft), {K::Creation, 1}, "", false},
      {K::Creation, 2, left(key::Esc), {K::Creation, 2, true}, "", false},
      {K::Creation, 2, left(key::CtrlEnd), {K::Creation, 2, true}, "", false},
      {K::Creation, 2, left(key::Up), {K::Creation, 2}, "", true},
      {K::Creation, 2, left(key::Down), {K::Creation, 2}, "", true},
      // the edit form has rounds and boards per set only
      {K::Edit, 1, typed(7), {K::Edit, 2}, "", false},
      {K::Edit, 2, typed(17), {K::Edit, 2}, "Tolik rozdani?", false},
      {K::Edit, 2, typed(16), {K::Edit, 3}, "", false},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    // A copy from before the call, so that a refused or abandoned entry can be compared with the
    // value that stood there.
    const Movement before = m;
    FormState s{c.kind, c.current};
    // The field has to be looked up before apply runs, because apply may move the state on to
    // another field, and the check of the stored value would then read the wrong one.
    const FormField field = currentField(s);
    const FormEffect e = apply(s, m, c.entry);
    SCOPED_TRACE(::testing::Message() << "field " << c.current << " value " << c.entry.value << " key "
                                      << int(c.entry.key));
    EXPECT_EQ(s, c.want);
    EXPECT_EQ(e, (FormEffect{c.refusal, c.unknownKey}));
    // A value counts as stored only if it was entered and drew no refusal. In the other cases the
    // field must still hold its old value, even where a number such as 31 was typed.
    const bool stored = c.entry.entered && c.refusal.empty();
    EXPECT_EQ(fieldValue(m, field), stored ? c.entry.value : fieldValue(before, field));
    // The number of competitors has to follow the number of tables: 5 tables typed must give 10
    // pairs, and a refused 31 must leave the 8 pairs of the four tables.
    EXPECT_EQ(m.competitorCount, 2 * m.tableCount);
  }
}

// The creation form has fields 0 to 5 and the edit form 0 to 3, so stepping back from the first or
// on from the last has to use the form's own count. One shared count would send one of the two
// forms to a wrong field.
TEST(FormMachine, FieldsGoRoundBothWays) {
  struct Case {
    FormKind kind;
    int current;
    Key key;
    int want;
  };
  const Case cases[] = {
      {FormKind::Creation, 0, key::CtrlLeft, 5},
      {FormKind::Creation, 5, key::CtrlRight, 0},
      {FormKind::Edit, 0, key::CtrlLeft, 3},
      {FormKind::Edit, 3, key::CtrlRight, 0},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    FormState s{c.kind, c.current};
    // Each overload of apply takes the result type of its field. The two ends of the ring are the
    // title, which gives a string, and the section, which gives a char, so the current field
    // decides which result is built.
    if (currentField(s) == FormField::Title)
      apply(s, m, FieldResult<std::string>{"", false, c.key});
    else
      apply(s, m, FieldResult<char>{'A', false, c.key});
    EXPECT_EQ(s.current, c.want) << int(c.key);
  }
}

// The title is field 0 and accepts any text here, the empty one included, so no case expects a
// refusal.
TEST(FormMachine, Title) {
  struct Case {
    const char* typed;  // null: left without a value
    Key key;
    FormState want;
    const char* wantTitle;
  };
  using K = FormKind;
  const Case cases[] = {
      {"Howell", key::Enter, {K::Creation, 1}, "Howell"},
      {"", key::Enter, {K::Creation, 1}, ""},  // an emptied field empties the title
      // Enter moves on even when the title was left as it stood
      {nullptr, key::Enter, {K::Creation, 1}, "Test movement"},
      {nullptr, key::Esc, {K::Creation, 0, true}, "Test movement"},
      {nullptr, key::CtrlEnd, {K::Creation, 0, true}, "Test movement"},
      {nullptr, key::CtrlLeft, {K::Creation, 5}, "Test movement"},
      {nullptr, key::CtrlRight, {K::Creation, 1}, "Test movement"},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    FieldResult<std::string> entry;
    // Without typed text the value repeats the present title, as an untouched field would show it.
    entry.value = c.typed ? c.typed : m.title;
    // The null pointer decides this and not the length of the text. An empty string is a value
    // that was entered and clears the title, while null leaves it alone.
    entry.entered = c.typed != nullptr;
    entry.key = c.key;
    FormState s{K::Creation, 0};
    const FormEffect e = apply(s, m, entry);
    SCOPED_TRACE(::testing::Message() << entry.value << " key " << int(c.key));
    EXPECT_EQ(s, c.want);
    EXPECT_EQ(e, FormEffect{});
    EXPECT_EQ(m.title, c.wantTitle);
  }
}

// In the creation form the section is the last field, 5, so an accepted letter wraps round to the
// title at 0. A refused one stays on 5 and keeps the fixture's section A.
TEST(FormMachine, Section) {
  struct Case {
    FieldResult<char> entry;
    FormState want;
    std::string refusal;
    char wantSection;
  };
  using K = FormKind;
  // In the last two rows an x stands in the field but was not entered. It must neither become
  // section X nor be refused, and only the key takes effect.
  const Case cases[] = {
      {typed('c'), {K::Creation, 0}, "", 'C'},  // lower case is taken as upper case
      {typed('Z'), {K::Creation, 0}, "", 'Z'},
      {typed('1'), {K::Creation, 5}, "Ma to byt A..Z", 'A'},
      {typed('\r'), {K::Creation, 5}, "Ma to byt A..Z", 'A'},  // an untouched field
      {{'x', false, key::Esc}, {K::Creation, 5, true}, "", 'A'},
      {{'x', false, key::CtrlLeft}, {K::Creation, 4}, "", 'A'},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    FormState s{K::Creation, 5};
    const FormEffect e = apply(s, m, c.entry);
    SCOPED_TRACE(::testing::Message() << c.entry.value << " key " << int(c.entry.key));
    EXPECT_EQ(s, c.want);
    EXPECT_EQ(e, (FormEffect{c.refusal, false}));
    EXPECT_EQ(m.sectionLetter, c.wantSection);
  }
  // The loop expects no unknown key in any of its rows, so the key that this overload does not
  // know is checked on its own.
  Movement m = fourTables();
  FormState s{K::Creation, 5};
  EXPECT_TRUE(apply(s, m, FieldResult<char>{'A', false, key::Down}).unknownKey);
}

// The second hint depends on the place in the form. In the edit form the first field offers only
// the way forward and the last only the way back, although Ctrl+Left and Ctrl+Right do wrap there.
// The strings are compared exactly, double spaces included.
TEST(FormMachine, Hints) {
  EXPECT_EQ(formHints({FormKind::Creation, 0}).hint, "Uvedte nazev stridani");
  EXPECT_EQ(formHints({FormKind::Creation, 0}).hint2, "^ <-  predchozi; ^ ->  dalsi, ESC  vyskok");
  EXPECT_EQ(formHints({FormKind::Edit, 0}).hint2, "^ ->  dalsi,  ESC vyskok");
  EXPECT_EQ(formHints({FormKind::Edit, 1}).hint, "Uvedte pozadovany udaj.");
  EXPECT_EQ(formHints({FormKind::Edit, 1}).hint2, "^ <-  predchozi; ^ ->  dalsi,  ESC  vyskok");
  EXPECT_EQ(formHints({FormKind::Edit, 3}).hint, "Uvedte oznaceni sekce (A..Z)");
  EXPECT_EQ(formHints({FormKind::Edit, 3}).hint2, "^ <-  predchozi,  ESC vyskok");
}

TEST(FirstRoundMachine, CursorAndValues) {
  using C = SeatColumn;
  struct Case {
    FirstRoundState from;
    FieldResult<int> entry;
    // The third member of the wanted state marks the end of editing. Running past the last cell
    // gives table 5 together with that mark, so the table number of a finished state need not be a
    // real table.
    FirstRoundState want;
    std::string_view refusal;
  };
  // The cursor walks the twelve cells column by column: North 1-4, East 1-4, then Set 1-4. Down
  // from North at table 4 therefore lands on East at table 1, and Up from there goes back to North
  // at table 4. A value that is taken uses the same step as Down, and so the last Set cell also
  // ends the editing.
  const Case cases[] = {
      // Up and Down run through a column and on to the next
      {{2, C::North}, left(key::Up), {1, C::North}, ""},
      {{1, C::North}, left(key::Up), {1, C::North}, ""},
      {{1, C::East}, left(key::Up), {4, C::North}, ""},
      {{1, C::Set}, left(key::Up), {4, C::East}, ""},
      {{2, C::East}, left(key::Down), {3, C::East}, ""},
      {{4, C::North}, left(key::Down), {1, C::East}, ""},
      {{4, C::East}, left(key::Down), {1, C::Set}, ""},
      {{4, C::Set}, left(key::Down), {5, C::Set, true}, ""},  // past the end
      // Ctrl+Left and Ctrl+Right change column without wrapping
      {{3, C::North}, left(key::CtrlLeft), {3, C::North}, ""},
      {{3, C::North}, left(key::CtrlRight), {3, C::East}, ""},
      {{3, C::Set}, left(key::CtrlRight), {3, C::Set}, ""},
      {{3, C::Set}, left(key::CtrlLeft), {3, C::East}, ""},
      // Enter without a value and keys the editor does not know stay
      {{3, C::East}, left(key::Enter), {3, C::East}, ""},
      {{3, C::East}, left(key::Home), {3, C::East}, ""},
      {{3, C::East}, left(key::Esc), {3, C::East, true}, ""},
      {{3, C::East}, left(key::CtrlEnd), {3, C::East, true}, ""},
      // a value taken moves down; a set outside the sets is refused
      {{2, C::North}, typed(7), {3, C::North}, ""},
      {{2, C::Set}, typed(4), {3, C::Set}, ""},
      {{4, C::Set}, typed(1), {5, C::Set, true}, ""},
      {{2, C::Set}, typed(0), {2, C::Set}, "Cislo sady mimo meze"},
      {{2, C::Set}, typed(5), {2, C::Set}, "Cislo sady mimo meze"},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    FirstRoundState s = c.from;
    const FirstRoundEffect e = apply(s, m, c.entry);
    SCOPED_TRACE(::testing::Message() << "table " << c.from.table << " column " << int(c.from.column) << " key "
                                      << int(c.entry.key) << " value " << c.entry.value);
    EXPECT_EQ(s, c.want);
    // The effect names the table the cursor came from, not the one it moved to: Down from North at
    // table 4 leaves the state on table 1 and the effect on 4. No duplicate is expected even for
    // Esc, since the pair numbers of the fixture all differ.
    EXPECT_EQ(e, (FirstRoundEffect{c.refusal, c.from.table, false}));
  }
}

// A seat holds the index of a competitor, and its number is kept with the competitor. Typing in
// the North or East column therefore changes the pair's number or presence and not who sits at the
// table.
TEST(FirstRoundMachine, NumbersPresenceAndSets) {
  Movement m = fourTables();
  FirstRoundState s{2, SeatColumn::North};
  EXPECT_EQ(cellValue(s, m), 2);
  apply(s, m, typed(7));
  EXPECT_EQ(m.competitor(m.cell(2, 1).north).number, 7);

  // The state is set anew before each entry, because an accepted value has already moved the
  // cursor down a table.
  s = {3, SeatColumn::East};
  EXPECT_EQ(cellValue(s, m), 103);
  apply(s, m, typed(0));  // 0 marks the pair absent, and 0 again present
  EXPECT_FALSE(m.competitor(m.cell(3, 1).east).present);
  // Marking a pair absent must not overwrite its number with the 0 that was typed, or 103 could
  // not come back with the second 0.
  EXPECT_EQ(m.competitor(m.cell(3, 1).east).number, 103);
  s = {3, SeatColumn::East};
  apply(s, m, typed(0));
  EXPECT_TRUE(m.competitor(m.cell(3, 1).east).present);

  s = {1, SeatColumn::Set};
  apply(s, m, typed(3));
  EXPECT_EQ(m.cell(1, 1).boardSet, 3);
  s = {1, SeatColumn::Set};
  apply(s, m, typed(9));
  EXPECT_EQ(m.cell(1, 1).boardSet, 3);  // refused: unchanged
}

// Seats are compared table by table, with North before East, and not column by column. Number 101
// given to North of table 3 clashes with East of table 1, and table 3 is reported. A walk down the
// columns would have met that East seat last.
TEST(FirstRoundMachine, LeavingWithADuplicateGoesBackToIt) {
  struct Case {
    int table;
    bool north;
    int number;  // given to that seat before leaving
    FirstRoundState want;
  };
  using C = SeatColumn;
  const Case cases[] = {
      {1, false, 1, {1, C::East}},    // North and East of one table
      {3, true, 101, {3, C::North}},  // an East number of an earlier table
      {2, false, 104, {4, C::East}},  // the later of the two is reported
      {4, true, 2, {4, C::North}},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    const SeatingCell& cell = m.cell(c.table, 1);
    // The number is written straight to the competitor, so the clash exists before the editor is
    // asked to leave.
    m.competitor(c.north ? cell.north : cell.east).number = static_cast<int16_t>(c.number);
    // Leaving starts from a cell that is in none of the clashes, so the wanted state shows that
    // the cursor was really moved. It also has no end mark: Esc does not finish the editor while a
    // number is given twice.
    FirstRoundState s{2, C::Set};
    const FirstRoundEffect e = apply(s, m, left(key::Esc));
    EXPECT_TRUE(e.duplicate) << c.table << " " << c.number;
    EXPECT_EQ(s, c.want) << c.table << " " << c.number;
  }
  Movement m = fourTables();
  FirstRoundState s{2, C::Set};
  EXPECT_FALSE(apply(s, m, left(key::Esc)).duplicate);
  EXPECT_TRUE(s.done);
}

// The effect lists the refusal, the set whose successor was exchanged or 0, the set that was
// edited, and whether the set table was left. Esc and Ctrl+End do not end the editor here but lead
// on to the first pair.
TEST(SuccessorMachine, SetTable) {
  struct Case {
    int current;
    FieldResult<int> entry;
    SuccessorState want;
    SuccessorEffect effect;
  };
  using T = SuccessorTable;
  const Case cases[] = {
      {2, left(key::Up), {T::Sets, 1}, {"", 0, 2, false}},
      {1, left(key::Up), {T::Sets, 1}, {"", 0, 1, false}},
      {3, left(key::Down), {T::Sets, 4}, {"", 0, 3, false}},
      {4, left(key::Down), {T::Sets, 4}, {"", 0, 4, false}},  // not below the last set
      {3, left(key::Enter), {T::Sets, 3}, {"", 0, 3, false}},
      {3, left(key::CtrlRight), {T::Sets, 3}, {"", 0, 3, false}},
      {3, left(key::Esc), {T::Pairs, 1}, {"", 0, 3, true}},
      {3, left(key::CtrlEnd), {T::Pairs, 1}, {"", 0, 3, true}},
      {1, typed(3), {T::Sets, 2}, {"", 2, 1, false}},  // set 2 had 3 and gets set 1's old 2
      {4, typed(3), {T::Sets, 4}, {"", 2, 4, false}},
      {1, typed(0), {T::Sets, 1}, {"Cislo sady mimo meze", 0, 1, false}},
      {1, typed(5), {T::Sets, 1}, {"Cislo sady mimo meze", 0, 1, false}},
  };
  for (const auto& c : cases) {
    Movement m = fourTables();
    SuccessorState s{T::Sets, c.current};
    const SuccessorEffect e = apply(s, m, c.entry);
    SCOPED_TRACE(::testing::Message() << "set " << c.current << " key " << int(c.entry.key) << " value "
                                      << c.entry.value);
    EXPECT_EQ(s, c.want);
    EXPECT_EQ(e, c.effect);
  }
  // Set 1 is followed by 2 at first, and set 2 by 3. Giving 3 to set 1 hands its old 2 to set 2,
  // which then follows itself. The exchange leaves 3 with one predecessor only, and the link back
  // from 3 has to be renewed as well.
  Movement m = fourTables();
  SuccessorState s{T::Sets, 1};
  EXPECT_EQ(cellValue(s, m), 2);
  apply(s, m, typed(3));
  EXPECT_EQ(m.boardSet(1).successor, 3);
  EXPECT_EQ(m.boardSet(2).successor, 2);
  EXPECT_EQ(m.boardSet(3).predecessor, 1);
}

// The cursor and the successor links use indexes 1 to 8, while the user sees and types pair
// numbers. Index 8 is number 104, so each entry has to be looked up, and a number that no pair has
// is refused without moving the cursor.
TEST(SuccessorMachine, PairTable) {
  using T = SuccessorTable;
  Movement m = fourTables();
  // EW pair 1 (index 5, number 101) is followed by EW pair 4 (number 104).
  SuccessorState s{T::Pairs, 5};
  EXPECT_EQ(cellValue(s, m), 104);
  EXPECT_EQ(apply(s, m, typed(999)), (SuccessorEffect{"Nezname cislo paru", 0, 5, false}));
  EXPECT_EQ(s, (SuccessorState{T::Pairs, 5}));
  const SuccessorEffect e = apply(s, m, typed(102));
  EXPECT_EQ(s, (SuccessorState{T::Pairs, 6}));
  // The state already stands on pair 6, so the effect has to say which row was changed.
  EXPECT_EQ(e.edited, 5);
  EXPECT_EQ(m.competitor(m.competitor(5).successor).number, 102);
  EXPECT_EQ(m.competitor(e.exchanged).successor, 8);  // the pair that had 102 gets 104
  s = {T::Pairs, 8};
  apply(s, m, left(key::Down));
  EXPECT_EQ(s, (SuccessorState{T::Pairs, 8}));  // not below the last pair
  // The pair table is the second of the two, so here Esc does end the editor.
  apply(s, m, left(key::Esc));
  EXPECT_TRUE(s.done);
}
