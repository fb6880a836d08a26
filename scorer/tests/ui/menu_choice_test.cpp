// The menus' rules as {current item, key, expected item and effect}.
#include <gtest/gtest.h>

#include "scorer/ui/menu_choice.hpp"

using namespace scorer;
using menu::Effect;
using menu::Step;

// Items count from 1 in the order of the string, and a Step pairs the item current after the key
// with the effect. A key that does nothing gives back the same item with Effect::None, so the
// caller can store the result unconditionally.
TEST(MenuChoice, KeysTable) {
  // The flag picks the keys that move: with true Left and Right do, with false Up and Down, and
  // the other pair is passed over. A letter is searched from the front of the menu and not from
  // the current item: 'k' at item 3 gives Kolo, 1, although Korekce, 4, is nearer.
  const menu::Menu bar = menu::make("Kolo/Stridani/Zapisovani/Korekce/Tisk/Nastaveni", true);
  const menu::Menu column = menu::make("Nacteni/Export", false);
  struct Case {
    const char* what;
    const menu::Menu& menu;
    int current;
    Key key;
    Step expected;
  } cases[] = {
      {"bar: Left before the first wraps", bar, 1, Key::Left, {6, Effect::None}},
      {"bar: Right past the last wraps", bar, 6, Key::Right, {1, Effect::None}},
      {"bar: Right moves on", bar, 2, Key::Right, {3, Effect::None}},
      {"bar: Up is passed over", bar, 3, Key::Up, {3, Effect::None}},
      {"column: Up before the first wraps", column, 1, Key::Up, {2, Effect::None}},
      {"column: Down past the last wraps", column, 2, Key::Down, {1, Effect::None}},
      {"column: Left is passed over", column, 2, Key::Left, {2, Effect::None}},
      {"a letter chooses", bar, 1, key::ch('t'), {5, Effect::Chosen}},
      {"in either case", bar, 1, key::ch('T'), {5, Effect::Chosen}},
      {"the first item with it", bar, 3, key::ch('k'), {1, Effect::Chosen}},
      {"a letter no item has", bar, 2, key::ch('x'), {2, Effect::None}},
      {"a digit is no letter", bar, 2, key::ch('1'), {2, Effect::None}},
      {"a pasted byte 200", bar, 2, key::ch(uint8_t{200}), {2, Effect::None}},
      {"a function key", bar, 2, Key::F1, {2, Effect::None}},
      {"Enter chooses the current", bar, 4, Key::Enter, {4, Effect::Chosen}},
      {"Esc leaves", bar, 3, Key::Esc, {3, Effect::Cancelled}},
  };
  for (const Case& c : cases) EXPECT_EQ(menu::apply(c.menu, c.current, c.key), c.expected) << c.what;
}

TEST(MenuChoice, OpensOnTheCurrentItemOrTheFirst) {
  const menu::Menu m = menu::make("Ano/Ne", true);
  EXPECT_EQ(menu::opening(m, 2), 2);
  // Both 0 and 3 lie outside 1..2 and fall back to the first item.
  EXPECT_EQ(menu::opening(m, 0), 1);
  EXPECT_EQ(menu::opening(m, 3), 1);
}

TEST(MenuChoice, ItemsSplitAtSlashesTwentyAtMost) {
  std::string many;
  for (int i = 0; i < 25; ++i) {
    if (i > 0) many += '/';
    many += std::to_string(i);
  }
  EXPECT_EQ(menu::make(many, false).items.size(), 20u);
  // Nothing between two slashes is still an item, so "B" keeps number 3.
  EXPECT_EQ(menu::make("A//B", true).items, (std::vector<std::string>{"A", "", "B"}));
}
