#include "scorer/ui/keycodes.hpp"

#include <array>
#include <utility>

namespace scorer::key {

namespace {

namespace pl = console::plain;

// Control characters that act as named keys; their codes are those of
// the keys in the scorer's key tables.
constexpr std::array<std::pair<uint8_t, Key>, 11> kControl{{
    {pl::Backspace, Key::Del},
    {1, Key::End},
    {3, Key::PgDn},
    {4, Key::Right},
    {6, Key::Home},
    {18, Key::PgUp},
    {19, Key::Left},
    {22, Key::Ins},
    {23, Key::Up},
    {24, Key::Down},
    {25, Key::Del},
}};

// Every character and the named keys up to Ctrl+PgDn; Ctrl+Home, Ctrl+End
// and the designer's two-key commands are none of the scorer's keys.
constexpr bool actsOn(Key k) { return k < Key::CtrlHome; }

}  // namespace

Key fromEvent(const console::KeyEvent& event) { return fold(console::key::fromEvent(event)); }

Key fold(Key k) {
  if (auto c = charOf(k))
    for (const auto& [code, named] : kControl)
      if (code == *c) return named;
  return actsOn(k) ? k : Key::None;
}

Key upper(Key k) {
  if (k >= ch('a') && k <= ch('z')) return static_cast<Key>(static_cast<int>(k) - 'a' + 'A');
  return k;
}

Key entryPad(Key k) {
  switch (static_cast<int>(upper(k))) {
    case 'U': return ch('4');
    case 'I': return ch('5');
    case 'O': return ch('6');
    case 'J': return ch('1');
    case 'K': return ch('2');
    case 'L': return ch('3');
    case 'M': return ch('0');
    case 'P': return ch('-');
    case ';': return ch('+');
    default: return k;
  }
}

}  // namespace scorer::key
