// The engine's rules without a screen: a state, one command (with its
// key), and the state and effect that follow.
#include "talvo/ui/field_engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"

using namespace talvo::ui;

namespace {

// A one-row field: the number field is field(4, 4, 4), three digits and the line end.
EngineLimits field(int width, int lineLength, int capacity) {
  // The capacity counts line ends as well as characters, so the text 123 with its one line end
  // already makes the 4 of the number field.
  EngineLimits l;
  l.width = width;
  l.height = 1;
  l.lineLengthLimit = lineLength;
  // Far above the one or two lines of any state here, so the count of lines is not what refuses a
  // command; the height or another limit has to.
  l.lineLimit = 32767;
  l.capacity = capacity;
  return l;
}
// Takes the limits by value, so the number and wide limits that the cases share stay without flags
// for the other rows. The order of the flags is full, start, end.
EngineLimits withFlags(EngineLimits l, bool full, bool atStart, bool atEnd) {
  l.leaveWhenFull = full;
  l.leaveAtStart = atStart;
  l.leaveAtEnd = atEnd;
  return l;
}
// A menu whose line limit equals its width, so its text fits without scrolling. The capacity of
// 100 stays out of play too: the longest menu text here, the bar of three items, has 28
// characters.
EngineLimits menuOf(int width, int height, bool list = false) {
  EngineLimits l = field(width, width, 100);
  l.height = height;
  l.menu = true;
  l.list = list;
  return l;
}

// Most cases have one line and an unscrolled window, so cur and f have defaults and are spelled
// out where they matter. cur counts from 0, unlike the line number in chose.
EngineState at(std::vector<std::string> lines, int c, int cur = 0, int f = 1) {
  EngineState s;
  s.lines = std::move(lines);
  s.c = c;
  s.cur = cur;
  s.f = f;
  return s;
}

// Each of these helpers names only the fields it expects and leaves the rest at their defaults.
// The whole effect is compared, so redrawn(0) also demands no beep and no leaving.
EngineEffect redrawn(int line) { return {.redrawLine = line}; }
EngineEffect redrawnFrom(int line) { return {.redrawFrom = line}; }
EngineEffect beeped() { return {.beep = true}; }
EngineEffect left(uint8_t error) { return {.leave = true, .error = error}; }
// Lines and items count from 1 in the choice code: Ano, the line with cur 1, is chosen as chose(2,
// 1).
EngineEffect chose(int line, int item) {
  return {.leave = true, .error = werr::MenuReturn, .chosen = true, .choice = makeChoiceCode(line, item)};
}

// One rule as a row: the start, one command, and everything that may differ afterwards. A new rule
// needs only a new row.
struct Case {
  const char* name;
  EngineLimits limits;
  EngineState from;
  // A typed character is its own command code, as '5' is; editing and leaving use the cmd
  // constants.
  uint8_t command;
  // Passed beside the command because one command can depend on it: Choose with the letter a looks
  // for an item starting with it, ignoring case, while Choose with Enter takes the current item.
  Key key;
  EngineState want;
  EngineEffect effect;
};

}  // namespace

TEST(FieldEngine, Rules) {
  // Full at three digits: 3 characters and 1 line end reach the capacity of 4. With room in the
  // line still nominally left, it is the capacity that refuses the fourth digit.
  const EngineLimits number = field(4, 4, 4);
  // Twice as wide as its longest line, so no case scrolls, and roomy enough that a full line of 10
  // drops its last character instead of meeting the capacity.
  const EngineLimits wide = field(20, 10, 100);
  // Window and line limit are both 3, so the place behind a full line lies one column outside the
  // window. Typing c after ab, or End on abc, must therefore scroll by one.
  const EngineLimits three = field(3, 3, 100);
  // Two rows with one item each, the smallest menu in which moving up or down can wrap.
  const EngineLimits yesNo = menuOf(3, 2);
  const Case cases[] = {
      // insertion
      {"first digit", number, at({""}, 1), '5', key::ch('5'), at({"5"}, 2), redrawn(0)},
      {"inserts before the cursor's character", number, at({"13"}, 2), '2', key::ch('2'), at({"123"}, 3), redrawn(0)},
      {"a full field refuses", number, at({"123"}, 4), '4', key::ch('4'), at({"123"}, 4), beeped()},
      {"a full field left when full", withFlags(number, true, false, false), at({"123"}, 4), '4', key::ch('4'),
       at({"123"}, 4), left(werr::BufferFull)},
      {"a line at its limit pushes its last character out", wide, at({"abcdefghij"}, 2), 'X', key::ch('X'),
       at({"aXbcdefghi"}, 3), redrawn(0)},
      {"beyond the line's limit", three, at({"abc"}, 4, 0, 2), 'x', key::ch('x'), at({"abc"}, 4, 0, 2), beeped()},
      {"a space after the end only moves", wide, at({"ab"}, 3), ' ', key::ch(' '), at({"ab"}, 4), redrawn(0)},
      {"a character after the end fills the gap", wide, at({"ab"}, 5), 'x', key::ch('x'), at({"ab  x"}, 6), redrawn(0)},
      {"typing into the last column scrolls", three, at({"ab"}, 3), 'c', key::ch('c'), at({"abc"}, 4, 0, 2),
       redrawn(0)},
      {"other control codes beep", wide, at({"ab"}, 1), 5, key::ch(uint8_t{5}), at({"ab"}, 1), beeped()},
      {"a refused key beeps", wide, at({"ab"}, 1), cmd::Refuse, key::ch('q'), at({"ab"}, 1), beeped()},
      // deleting
      {"backspace", wide, at({"abc"}, 3), cmd::Backspace, key::Backspace, at({"ac"}, 2), redrawn(0)},
      {"backspace at the start", wide, at({"abc"}, 1), cmd::Backspace, key::Backspace, at({"abc"}, 1), {}},
      {"del", wide, at({"abc"}, 2), cmd::Del, key::Del, at({"ac"}, 2), redrawn(0)},
      {"ctrl+y empties the only line", wide, at({"abc"}, 3), cmd::CtrlY, key::CtrlY, at({""}, 1), redrawnFrom(0)},
      {"ctrl+q y", wide, at({"abcd"}, 2), cmd::CtrlQY, key::CtrlQY, at({"a"}, 2), redrawn(0)},
      {"a one-row field takes no second line", wide, at({"ab"}, 2), cmd::Enter, key::Enter, at({"ab"}, 2), beeped()},
      // cursor moves
      {"left", wide, at({"abc"}, 3), cmd::Left, key::Left, at({"abc"}, 2), {}},
      {"left at the start stays", wide, at({"abc"}, 1), cmd::Left, key::Left, at({"abc"}, 1), {}},
      {"right past the end", wide, at({"ab"}, 3), cmd::Right, key::Right, at({"ab"}, 4), {}},
      {"right stops at the line's limit", three, at({"ab"}, 3), cmd::Right, key::Right, at({"ab"}, 3), {}},
      {"home", three, at({"abc"}, 4, 0, 2), cmd::Home, key::Home, at({"abc"}, 1), {}},
      {"end", wide, at({"ab"}, 1), cmd::End, key::End, at({"ab"}, 3), redrawn(0)},
      {"end scrolls a long line", three, at({"abc"}, 1), cmd::End, key::End, at({"abc"}, 4, 0, 2), redrawn(0)},
      // leaving
      {"leave key", wide, at({"ab"}, 2), cmd::Leave, key::Esc, at({"ab"}, 2), left(werr::None)},
      {"ctrl+k d", wide, at({"ab"}, 2), cmd::CtrlKD, key::CtrlKD, at({"ab"}, 2), left(werr::None)},
      {"left at the start leaves backward", withFlags(wide, false, true, false), at({"ab"}, 1), cmd::Left, key::Left,
       at({"ab"}, 1), left(werr::ReturnBackward)},
      {"up on the first line leaves backward", withFlags(wide, false, true, false), at({"ab"}, 2), cmd::Up, key::Up,
       at({"ab"}, 2), left(werr::ReturnBackward)},
      {"right at the end leaves forward", withFlags(wide, false, false, true), at({"ab"}, 3), cmd::Right, key::Right,
       at({"ab"}, 3), left(werr::ReturnForward)},
      {"down on the last line leaves forward", withFlags(wide, false, false, true), at({"ab"}, 1), cmd::Down, key::Down,
       at({"ab"}, 1), left(werr::ReturnForward)},
      // menus
      {"a letter chooses its item", yesNo, at({"Ne", "Ano"}, 1), cmd::Choose, key::ch('a'), at({"Ne", "Ano"}, 1, 1),
       chose(2, 1)},
      {"enter chooses the current item", yesNo, at({"Ne", "Ano"}, 1, 1), cmd::Choose, key::Enter,
       at({"Ne", "Ano"}, 1, 1), chose(2, 1)},
      {"a letter no item starts with", yesNo, at({"Ne", "Ano"}, 1), cmd::Choose, key::ch('x'), at({"Ne", "Ano"}, 1),
       beeped()},
      {"below the last item wraps to the top",
       yesNo,
       at({"Ne", "Ano"}, 1, 1),
       cmd::ItemBelow,
       key::Down,
       at({"Ne", "Ano"}, 1, 0),
       {}},
      {"above the first item wraps to the bottom",
       yesNo,
       at({"Ne", "Ano"}, 1, 0),
       cmd::ItemAbove,
       key::Up,
       at({"Ne", "Ano"}, 1, 1),
       {}},
      {"next item in a menu bar",
       menuOf(30, 1),
       at({"Nacteni    Vytvoreni   Konec"}, 1),
       cmd::NextItem,
       key::Right,
       at({"Nacteni    Vytvoreni   Konec"}, 12),
       {}},
      {"previous item wraps round",
       menuOf(30, 1),
       at({"Nacteni    Vytvoreni   Konec"}, 1),
       cmd::PreviousItem,
       key::Left,
       at({"Nacteni    Vytvoreni   Konec"}, 24),
       {}},
      {"a list does not wrap",
       menuOf(10, 2, true),
       at({"a b", "c d"}, 1, 1),
       cmd::ItemBelow,
       key::Down,
       at({"a b", "c d"}, 1, 1),
       {}},
  };
  // The rows are independent and use EXPECT, so one broken rule does not hide the others.
  for (const Case& c : cases) {
    // applyCommand changes the state in place, so it works on a copy and the row keeps its start.
    EngineState s = c.from;
    const EngineEffect e = applyCommand(s, c.limits, c.command, c.key);
    // The message reads lines[0], which relies on the engine keeping one line even when Ctrl+Y
    // empties the text.
    EXPECT_EQ(s, c.want) << c.name << ": now \"" << s.lines[0] << "\" c " << s.c << " f " << s.f << " cur " << s.cur;
    // The error is turned into an int because a one-byte value would be printed as a character.
    EXPECT_EQ(e, c.effect) << c.name << ": beep " << e.beep << " leave " << e.leave << " error " << int(e.error)
                           << " line " << e.redrawLine << " from " << e.redrawFrom;
  }
}

// This is the count that the capacity limits are measured in: an empty text is already 1, for its
// single line end.
TEST(FieldEngine, CountsCharactersWithTheirLineEnds) {
  EXPECT_EQ(engineCharCount(at({""}, 1)), 1);
  // 2 and 3 characters and two line ends make 7.
  EXPECT_EQ(engineCharCount(at({"12", "345"}, 1)), 7);
  EngineState open = at({"12"}, 1);
  // Without the closing line end only the two characters count, so the result drops from 3 to 2.
  open.endsWithLineEnd = false;
  EXPECT_EQ(engineCharCount(open), 2);
}
