#include "scorer/ui/keycodes.hpp"

#include <array>
#include <utility>

namespace scorer::key {

namespace {

namespace sc = console::scan;
namespace pl = console::plain;

constexpr std::array<std::pair<uint8_t, Key>, 14> kExtended{{
    {sc::Up, Key::Up},
    {sc::Down, Key::Down},
    {sc::Left, Key::Left},
    {sc::Right, Key::Right},
    {sc::PgUp, Key::PgUp},
    {sc::PgDn, Key::PgDn},
    {sc::Home, Key::Home},
    {sc::End, Key::End},
    {sc::Ins, Key::Ins},
    {sc::Del, Key::Del},
    {sc::CtrlLeft, Key::CtrlLeft},
    {sc::CtrlRight, Key::CtrlRight},
    {sc::CtrlPgUp, Key::CtrlPgUp},
    {sc::CtrlPgDn, Key::CtrlPgDn},
}};

// Control characters that act as named keys; their codes are those of
// the keys in the scorer's key tables.
constexpr std::array<std::pair<uint8_t, Key>, 13> kControl{{
    {pl::Enter, Key::Enter},
    {pl::Esc, Key::Esc},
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

template <size_t N>
Key lookUp(const std::array<std::pair<uint8_t, Key>, N>& table, uint8_t code, Key otherwise) {
  for (const auto& [c, k] : table)
    if (c == code) return k;
  return otherwise;
}

}  // namespace

Key fromEvent(const console::KeyEvent& event) {
  if (event.kind == console::KeyEvent::Kind::Char) return lookUp(kControl, event.code, ch(event.code));
  if (event.kind != console::KeyEvent::Kind::Extended) return Key::None;
  if (event.code >= sc::F1 && event.code <= sc::F10)
    return static_cast<Key>(static_cast<int>(Key::F1) + (event.code - sc::F1));
  return lookUp(kExtended, event.code, Key::None);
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
