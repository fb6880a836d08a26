#pragma once
// The rules of the scorer's menus, apart from the screen: the current
// item and what one key does to it.  Forms draws the items and reads keys.

#include <string>
#include <string_view>
#include <vector>

#include "scorer/ui/keycodes.hpp"

namespace scorer {

// Splits menu items at "/" (at most 20).
std::vector<std::string> splitMenuItems(std::string_view items);

namespace menu {

struct Menu {
  std::vector<std::string> items;
  bool bar = false;  // a bar moves with Left and Right, a column with Up and Down
};

enum class Effect { None, Chosen, Cancelled };

struct Step {
  int current = 1;  // 1 is the first item
  Effect effect = Effect::None;
  friend bool operator==(const Step&, const Step&) = default;
};

Menu make(std::string_view items, bool bar);
// The item a menu opens on: current, or the first when it names none.
int opening(const Menu& menu, int current);
// Moving past either end wraps round; a letter chooses the first item
// that begins with it (in either case), a letter no item has is ignored;
// Enter chooses the current item, Esc leaves the menu.
Step apply(const Menu& menu, int current, Key key);

}  // namespace menu
}  // namespace scorer
