// The scorer's keys as folded from the console's key events.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/ui/forms.hpp"

using namespace scorer;
using console::KeyEvent;

TEST(Keys, FoldedFromTheConsolesEvents) {
  namespace sc = console::scan;
  struct Case {
    KeyEvent event;
    Key key;
  } cases[] = {
      {KeyEvent::character('a'), key::ch('a')},
      {KeyEvent::character(13), Key::Enter},
      {KeyEvent::character(27), Key::Esc},
      {KeyEvent::character(8), Key::Del},  // Backspace deletes as Del does
      {KeyEvent::character(23), Key::Up},  // control codes shared with the cursor keys
      {KeyEvent::character(24), Key::Down},
      {KeyEvent::character(199), key::ch(uint8_t{199})},
      {KeyEvent::character(200), key::ch(uint8_t{200})},  // a pasted box character, never F1
      {KeyEvent::character(209), key::ch(uint8_t{209})},
      {KeyEvent::character(218), key::ch(uint8_t{218})},
      {KeyEvent::extended(sc::F1), Key::F1},
      {KeyEvent::extended(sc::F10), Key::F10},
      {KeyEvent::extended(sc::Del), Key::Del},
      {KeyEvent::extended(sc::CtrlLeft), Key::CtrlLeft},
      {KeyEvent::extended(sc::CtrlPgDn), Key::CtrlPgDn},
      {KeyEvent::extended(sc::CtrlEnd), Key::None},  // the scorer does not act on it
      {KeyEvent::extended(sc::CtrlHome), Key::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(key::fromEvent(c.event), c.key) << int(c.event.kind) << " " << int(c.event.code);
}

TEST(Keys, EntryPadTurnsLettersOnly) {
  EXPECT_EQ(key::entryPad(key::ch('u')), key::ch('4'));
  EXPECT_EQ(key::entryPad(key::ch('M')), key::ch('0'));
  EXPECT_EQ(key::entryPad(key::ch(';')), key::ch('+'));
  EXPECT_EQ(key::entryPad(key::ch('a')), key::ch('a'));
  EXPECT_EQ(key::entryPad(Key::F5), Key::F5);
}

// A byte 200-218 typed or pasted is a character of the code page: the
// editors take only 32-126 and 128-199, so it is passed over, and it never
// ends a field as the function key of the same one-byte code would.
TEST(Keys, PastedBytes200To218AreIgnoredCharactersNotFunctionKeys) {
  const key::KeySet exits{Key::Enter,    Key::Esc,       Key::F1,       Key::F2,      Key::F3, Key::F4,
                          Key::F5,       Key::F6,        Key::F7,       Key::F8,      Key::F9, Key::F10,
                          Key::CtrlLeft, Key::CtrlRight, Key::CtrlPgUp, Key::CtrlPgDn};
  for (int b = 200; b <= 218; ++b) {
    char pasted[8];
    std::snprintf(pasted, sizeof pasted, "<x%02X>", b);
    console::HeadlessBackend backend(std::string("a") + pasted + "b<Enter>");
    console::Console con(backend);
    Forms forms(con);
    const Edited<std::string> got = forms.editText("", "", 8, exits);
    EXPECT_EQ(got.value, "ab") << b;
    EXPECT_EQ(got.key, Key::Enter) << b;
    EXPECT_EQ(backend.beeps(), 0) << b;
  }
}
