#pragma once
// The keys the designer acts on: a plain character of the code page, or a
// named key folded from the console's keys.  The two-key commands Ctrl+Q x
// and Ctrl+K x give the keys they stand for.

#include <cstdint>
#include <optional>

namespace console {
class Console;
}

namespace talvo::ui {

// Values 0-255 are the plain character of that code; the named keys lie
// above them, so a character typed or pasted (a box-drawing byte of the
// code page, say) can never pass for a function key.
enum class Key : uint16_t {
  F1 = 256,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,
  CtrlLeft,
  CtrlRight,
  CtrlEnd,
  CtrlPgDn,
  CtrlHome,
  CtrlPgUp,
  CtrlQY,  // Ctrl+Q Y
  CtrlKX,  // Ctrl+K Ctrl+X
  CtrlKD,  // Ctrl+K D
  None,    // a key the designer does not know, or an unknown second key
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

// Control characters the designer acts on, as plain keys.
constexpr Key Backspace = ch(uint8_t{8}), CtrlK = ch(uint8_t{11}), Enter = ch(uint8_t{13}), CtrlN = ch(uint8_t{14}),
              CtrlQ = ch(uint8_t{17}), CtrlW = ch(uint8_t{23}), CtrlX = ch(uint8_t{24}), CtrlY = ch(uint8_t{25}),
              CtrlZ = ch(uint8_t{26}), Esc = ch(uint8_t{27});
// The named keys under the short names the key tables use.
constexpr Key None = Key::None, F1 = Key::F1, F10 = Key::F10, Home = Key::Home, Up = Key::Up, PgUp = Key::PgUp,
              Left = Key::Left, Right = Key::Right, End = Key::End, Down = Key::Down, PgDn = Key::PgDn, Ins = Key::Ins,
              Del = Key::Del, CtrlLeft = Key::CtrlLeft, CtrlRight = Key::CtrlRight, CtrlEnd = Key::CtrlEnd,
              CtrlPgDn = Key::CtrlPgDn, CtrlHome = Key::CtrlHome, CtrlPgUp = Key::CtrlPgUp, CtrlQY = Key::CtrlQY,
              CtrlKX = Key::CtrlKX, CtrlKD = Key::CtrlKD;

// The key of an extended key's scan code; Key::None for one the designer
// does not know.
Key fromScanCode(uint8_t scanCode);
// The one-byte code a key has in the designer's key tables: its character,
// scan code + 113 for a key without one, 187, 189 and 191 for the two-key
// commands, 0 for Key::None.  The editor commands carry these codes.
uint8_t codeOf(Key k);

}  // namespace key

// Waits for a key and folds it, with the two-key commands, into a designer key.
Key readCommandKey(console::Console& con);

}  // namespace talvo::ui
