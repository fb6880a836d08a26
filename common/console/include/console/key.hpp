#pragma once
// Keys as the programs act on them: a plain character of the code page,
// or a named key folded from the console's key events.  Each program folds
// further what its own key tables give other meanings (the scorer's Ctrl+W
// is Up, the designer's Ctrl+Q Y one command).

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace console {

// Values 0-255 are the plain character of that code; the named keys lie
// above them, so a character typed or pasted (a box-drawing byte of the
// code page, say) can never pass for a function key.
enum class Key : uint16_t {
  Enter = 256,
  Esc,
  Up,
  Down,
  Left,
  Right,
  PgUp,
  PgDn,
  Home,
  End,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  CtrlLeft,
  CtrlRight,
  CtrlPgUp,
  CtrlPgDn,
  CtrlHome,
  CtrlEnd,
  // The designer's two-key commands, which no terminal sends as one key:
  // its key reader folds Ctrl+Q Y, Ctrl+K Ctrl+X and Ctrl+K D into these.
  CtrlQY,
  CtrlKX,
  CtrlKD,
  None,  // a key the program does not act on
};

namespace key {

constexpr int kKeyCount = static_cast<int>(Key::None) + 1;

// The key of a plain character.
constexpr Key ch(uint8_t c) { return static_cast<Key>(c); }
constexpr Key ch(char c) { return ch(static_cast<uint8_t>(c)); }
// The character of a plain key; nothing for a named key.
constexpr std::optional<uint8_t> charOf(Key k) {
  if (static_cast<uint16_t>(k) > 255) return std::nullopt;
  return static_cast<uint8_t>(k);
}
constexpr bool isChar(Key k, char c) { return k == ch(c); }

// The named keys of the extended keys' scan codes.
inline constexpr std::array<std::pair<uint8_t, Key>, 26> kScanCodes{{
    {scan::F1, Key::F1},
    {scan::F2, Key::F2},
    {scan::F3, Key::F3},
    {scan::F4, Key::F4},
    {scan::F5, Key::F5},
    {scan::F6, Key::F6},
    {scan::F7, Key::F7},
    {scan::F8, Key::F8},
    {scan::F9, Key::F9},
    {scan::F10, Key::F10},
    {scan::Home, Key::Home},
    {scan::Up, Key::Up},
    {scan::PgUp, Key::PgUp},
    {scan::Left, Key::Left},
    {scan::Right, Key::Right},
    {scan::End, Key::End},
    {scan::Down, Key::Down},
    {scan::PgDn, Key::PgDn},
    {scan::Ins, Key::Ins},
    {scan::Del, Key::Del},
    {scan::CtrlLeft, Key::CtrlLeft},
    {scan::CtrlRight, Key::CtrlRight},
    {scan::CtrlEnd, Key::CtrlEnd},
    {scan::CtrlPgDn, Key::CtrlPgDn},
    {scan::CtrlHome, Key::CtrlHome},
    {scan::CtrlPgUp, Key::CtrlPgUp},
}};

// The scan code of a named key; nothing for a character or a key no
// scan code gives.
constexpr std::optional<uint8_t> scanCodeOf(Key k) {
  for (const auto& [code, named] : kScanCodes)
    if (named == k) return code;
  return std::nullopt;
}

// Folds one key event: Enter and Esc become named keys, every other
// character stays a character, an extended key becomes its named key
// (Key::None for a scan code no key has).
constexpr Key fromEvent(const KeyEvent& event) {
  if (event.kind == KeyEvent::Kind::Char) {
    if (event.code == plain::Enter) return Key::Enter;
    if (event.code == plain::Esc) return Key::Esc;
    return ch(event.code);
  }
  if (event.kind != KeyEvent::Kind::Extended) return Key::None;
  for (const auto& [code, named] : kScanCodes)
    if (code == event.code) return named;
  return Key::None;
}

// Waits for one key (both reads of an extended key) and folds it.
inline Key readKey(Console& con) {
  const uint8_t first = con.readKey();
  return fromEvent(first == 0 ? KeyEvent::extended(con.readKey()) : KeyEvent::character(first));
}

}  // namespace key
}  // namespace console
