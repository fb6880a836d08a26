// Every rule of the one-line editors as {state, key, expected state}:
// no screen, no key script.
#include <gtest/gtest.h>

#include "scorer/ui/line_edit.hpp"

using namespace scorer;
using line::Rules;
using line::State;
using line::Step;

namespace {

// The editor is checked as plain functions: start gives the first state, apply turns a state and a
// key into the next one, result and finish settle the value and the field once a key has ended it,
// and fieldText gives what is drawn. States are written out by hand, so no case depends on
// another. The cursor counts from 1, and one past the text's length means behind it.
const key::KeySet kEnterEsc{Key::Enter, Key::Esc};

// Text rules: the third value, false, lets letters in and makes the proposal the text to edit.
Rules text(const char* initial, int maxLength, key::KeySet exits = kEnterEsc) {
  return Rules{initial, maxLength, false, exits};
}
// Digits rules: only digits, minus and point are typed, and the proposal is not editable text.
Rules digits(const char* initial, int maxLength, key::KeySet exits = kEnterEsc) {
  return Rules{initial, maxLength, true, exits};
}
// An editor that has had its first key: text, cursor, columns drawn on.
State at(const char* t, size_t cursor, size_t shown) { return State{t, cursor, shown, false}; }

}  // namespace

namespace scorer::line {
// How gtest shows a state that differs (found by argument-dependent lookup).
void PrintTo(const State& s, std::ostream* os);
// Marks a fresh state, since the same text, cursor and width still behave differently before the
// first key.
void PrintTo(const State& s, std::ostream* os) {
  *os << "{\"" << s.text << "\", " << s.cursor << ", " << s.shown << (s.fresh ? ", fresh}" : "}");
}
}  // namespace scorer::line

// Both start fresh, on column 1, with as many columns drawn as the proposal is long. The digits
// text is empty, yet 2 columns count as shown because "12" is drawn there.
TEST(LineEdit, StartsWithTheProposal) {
  EXPECT_EQ(line::start(text("abc", 8)), (State{"abc", 1, 3, true}));
  EXPECT_EQ(line::start(digits("12", 4)), (State{"", 1, 2, true}));  // a digits proposal is only shown
}

// Before the first key some keys follow rules of their own: Enter ends the field even if it is not
// among the exits, and Right goes behind the text even if it is. The shown width grows to the full
// field when the text is replaced, emptied or brought back, so that old characters are drawn over;
// otherwise it grows only as typing passes it, as when d behind "abc" takes it from 3 to 4.
TEST(LineEdit, KeysTable) {
  const Rules abc = text("abc", 8);
  // As long as its text, so cursor 4 lies outside the field: typing there beeps, while on column 3
  // it still overwrites.
  const Rules full = text("abc", 3);
  // A character among the exits is both typed and ends the field, so "4" becomes "4*". Up and Down
  // listed here lose their editing meaning and leave the text alone.
  const Rules entryField = text("", 8, {Key::Enter, Key::Esc, key::ch('*'), key::ch(' '), Key::Up, Key::Down});
  // The text is empty from the start, so Left as first key wipes the shown proposal, finds nowhere
  // to move and beeps. In a text field the same key keeps the proposal.
  const Rules num = digits("12", 4);
  const Rules numArrows = digits("12", 4, {Key::Enter, Key::Esc, Key::Left, Key::Right});
  struct Case {
    const char* what;
    Rules rules;
    State state;
    Key key;
    // The state, then beep, then done; flags left out are false, so a lone state means the key
    // neither beeped nor ended the field.
    Step expected;
  } cases[] = {
      // The first key: Left, Right and Enter keep the proposal, anything else replaces it.
      {"typing first replaces", abc, line::start(abc), key::ch('x'), {at("x", 2, 8)}},
      {"Right first goes behind", abc, line::start(abc), Key::Right, {at("abc", 4, 3)}},
      {"Left first keeps", abc, line::start(abc), Key::Left, {at("abc", 1, 3)}},
      {"Enter first ends", abc, line::start(abc), Key::Enter, {at("abc", 1, 3), false, true}},
      {"Enter first ends unasked",
       text("abc", 8, {Key::Esc}),
       line::start(abc),
       Key::Enter,
       {at("abc", 1, 3), false, true}},
      {"Right first is no exit", text("abc", 8, {Key::Right}), line::start(abc), Key::Right, {at("abc", 4, 3)}},
      {"Esc first empties and ends", abc, line::start(abc), Key::Esc, {at("", 1, 8), false, true}},
      {"Del first empties and beeps", abc, line::start(abc), Key::Del, {at("", 1, 8), true}},
      // Typing.
      {"overwrites at the cursor", abc, at("abc", 2, 3), key::ch('Z'), {at("aZc", 3, 3)}},
      {"appends behind the text", abc, at("abc", 4, 3), key::ch('d'), {at("abcd", 5, 4)}},
      {"a full field beeps", full, at("abc", 4, 3), key::ch('d'), {at("abc", 4, 3), true}},
      {"the last column overwrites", full, at("abc", 3, 3), key::ch('Z'), {at("abZ", 4, 3)}},
      {"codes 128-199 are typed", abc, at("", 1, 8), key::ch(uint8_t{199}), {at("\xC7", 2, 8)}},
      {"200 is no character to type", abc, at("ab", 3, 8), key::ch(uint8_t{200}), {at("ab", 3, 8)}},
      {"218 is none either", abc, at("ab", 3, 8), key::ch(uint8_t{218}), {at("ab", 3, 8)}},
      {"127 is none", abc, at("ab", 3, 8), key::ch(uint8_t{127}), {at("ab", 3, 8)}},
      {"control codes are none", abc, at("ab", 3, 8), key::ch(uint8_t{2}), {at("ab", 3, 8)}},
      {"an exit character is typed, then ends", entryField, at("4", 2, 8), key::ch('*'), {at("4*", 3, 8), false, true}},
      {"a named key unknown is passed over", abc, at("ab", 3, 8), Key::F5, {at("ab", 3, 8)}},
      // Moving.
      {"Right moves on", abc, at("abc", 2, 3), Key::Right, {at("abc", 3, 3)}},
      {"Right behind the text beeps", abc, at("abc", 4, 3), Key::Right, {at("abc", 4, 3), true}},
      {"Left moves back", abc, at("abc", 3, 3), Key::Left, {at("abc", 2, 3)}},
      {"Left at the start beeps", abc, at("abc", 1, 3), Key::Left, {at("abc", 1, 3), true}},
      // Deleting and starting again.
      {"Del takes the character before", abc, at("abc", 3, 3), Key::Del, {at("ac", 2, 3)}},
      {"Del at the start beeps", abc, at("abc", 1, 3), Key::Del, {at("abc", 1, 3), true}},
      {"Up brings the proposal back", abc, at("q", 2, 8), Key::Up, {at("abc", 1, 8)}},
      {"Down empties the field", abc, at("abc", 3, 3), Key::Down, {at("", 1, 8)}},
      {"Up as an exit only ends", entryField, at("42", 3, 8), Key::Up, {at("42", 3, 8), false, true}},
      {"Down as an exit only ends", entryField, at("42", 3, 8), Key::Down, {at("42", 3, 8), false, true}},
      // Digits.
      {"digits: any first key blanks", num, line::start(num), Key::Left, {at("", 1, 4), true}},
      {"digits: Enter first ends", num, line::start(num), Key::Enter, {at("", 1, 4), false, true}},
      {"digits: a letter is passed over", num, at("7", 2, 4), key::ch('a'), {at("7", 2, 4)}},
      {"digits: digits, minus and point", num, at("-1", 3, 4), key::ch('.'), {at("-1.", 4, 4)}},
      {"digits: arrows that end do not move", numArrows, at("75", 3, 4), Key::Left, {at("75", 3, 4), false, true}},
      {"digits: arrows that do not end move", num, at("75", 3, 4), Key::Left, {at("75", 2, 4)}},
      {"digits: a full field beeps", num, at("1234", 5, 4), key::ch('5'), {at("1234", 5, 4), true}},
  };
  for (const Case& c : cases) {
    const Step got = line::apply(c.rules, c.state, c.key);
    // Compared one by one, so that a failure tells whether the state, the beep or the end of the
    // field is wrong.
    EXPECT_EQ(got.state, c.expected.state) << c.what;
    EXPECT_EQ(got.beep, c.expected.beep) << c.what;
    EXPECT_EQ(got.done, c.expected.done) << c.what;
  }
}

// Any key but Enter gives the proposal back, even an exit character such as '*' that has just been
// typed. A caller that ends fields with other keys must not expect the typed text from here. This
// is also why Esc as first key may empty the state without harm: the value returned is still the
// proposal.
TEST(LineEdit, ResultIsTheTextOnlyForEnter) {
  const Rules abc = text("abc", 8);
  const Rules num = digits("12", 4);
  EXPECT_EQ(line::result(abc, at("xy", 3, 8), Key::Enter), "xy");
  EXPECT_EQ(line::result(abc, at("", 1, 8), Key::Enter), "");  // a text field may be emptied
  EXPECT_EQ(line::result(abc, at("xy", 3, 8), Key::Esc), "abc");
  EXPECT_EQ(line::result(abc, at("xy", 3, 8), key::ch('*')), "abc");
  EXPECT_EQ(line::result(num, at("7", 2, 4), Key::Enter), "7");
  EXPECT_EQ(line::result(num, at("", 1, 4), Key::Enter), "12");  // Enter alone takes the proposal
  EXPECT_EQ(line::result(num, at("7", 2, 4), Key::Up), "12");
}

// The text is padded with blanks to the shown width, which wipes what stood there before: "ab"
// over 3 columns covers the old third character.
TEST(LineEdit, FieldShowsTheProposalThenTheTextOverEveryColumnDrawn) {
  const Rules abc = text("abc", 8);
  const Rules num = digits("12", 4);
  EXPECT_EQ(line::fieldText(num, line::start(num)), "12");
  EXPECT_EQ(line::fieldText(abc, at("ab", 3, 3)), "ab ");  // Del leaves a blank behind
  EXPECT_EQ(line::fieldText(abc, at("x", 2, 8)), "x       ");
  // Once ended a digits field shows the value that counts, the cursor at its start.
  EXPECT_EQ(line::finish(num, at("", 1, 4), Key::Enter), at("12", 1, 4));
  // The two kinds part here. After Esc a digits field replaces the typed 7 by the proposal it
  // returns, while a text field goes on showing "xy" although its result is "abc". Both put the
  // cursor back on column 1 and keep the width.
  EXPECT_EQ(line::finish(num, at("7", 2, 4), Key::Esc), at("12", 1, 4));
  EXPECT_EQ(line::finish(abc, at("xy", 3, 8), Key::Esc), at("xy", 1, 8));
}
