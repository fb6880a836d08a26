/*
 * Splits a slash-separated string into menu items and moves a 1-based choice among them one key at
 * a time; no state is kept here, so each step takes the current item and returns the next.
 */
#include "scorer/ui/menu_choice.hpp"

namespace scorer {

std::vector<std::string> splitMenuItems(std::string_view items) {
  std::vector<std::string> out;
  size_t start = 0;
  // Items past the twentieth are dropped, while an empty string still yields one empty item.
  while (out.size() < 20) {
    size_t slash = items.find('/', start);
    out.emplace_back(items.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

namespace menu {

namespace {

// The first item that begins with the letter; 0 for none.
int hotItem(const Menu& m, Key letter) {
  if (letter < key::ch('A') || letter > key::ch('Z')) return 0;
  // The key arrives in upper case but the item is compared as written, so an item starting in
  // lower case has no hot letter.
  for (size_t i = 0; i < m.items.size(); ++i)
    if (!m.items[i].empty() && key::ch(m.items[i][0]) == letter) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

Menu make(std::string_view items, bool bar) { return Menu{splitMenuItems(items), bar}; }

int opening(const Menu& m, int current) {
  return current < 1 || current > static_cast<int>(m.items.size()) ? 1 : current;
}

Step apply(const Menu& m, int current, Key key) {
  const int n = static_cast<int>(m.items.size());
  const Key k = key::upper(key);
  // Wraps at the ends: with 3 items, Up from 1 gives 3.
  if (k == (m.bar ? Key::Left : Key::Up)) return {current == 1 ? n : current - 1, Effect::None};
  if (k == (m.bar ? Key::Right : Key::Down)) return {current == n ? 1 : current + 1, Effect::None};
  if (k == Key::Esc) return {current, Effect::Cancelled};
  if (k == Key::Enter) return {current, Effect::Chosen};
  if (const int hot = hotItem(m, k)) return {hot, Effect::Chosen};
  return {current, Effect::None};
}

}  // namespace menu
}  // namespace scorer
