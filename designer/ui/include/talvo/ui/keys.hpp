#pragma once
// The keys the designer acts on: the suite's keys (a plain character or a
// named key), with the two-key commands Ctrl+Q x and Ctrl+K x folded into
// the keys they stand for.

#include <array>
#include <cstdint>
#include <utility>

#include "console/key.hpp"
#include "console/keys.hpp"

namespace talvo::ui {

using Key = console::Key;

namespace key {

using console::key::ch;
using console::key::charOf;
using console::key::kKeyCount;

// Control characters the designer acts on, as plain keys.
constexpr Key Backspace = ch(uint8_t{8}), CtrlK = ch(uint8_t{11}), CtrlN = ch(uint8_t{14}), CtrlQ = ch(uint8_t{17}),
              CtrlW = ch(uint8_t{23}), CtrlX = ch(uint8_t{24}), CtrlY = ch(uint8_t{25}), CtrlZ = ch(uint8_t{26});
// The named keys under the short names the key tables use.
constexpr Key None = Key::None, Enter = Key::Enter, Esc = Key::Esc, F1 = Key::F1, F10 = Key::F10, Home = Key::Home,
              Up = Key::Up, PgUp = Key::PgUp, Left = Key::Left, Right = Key::Right, End = Key::End, Down = Key::Down,
              PgDn = Key::PgDn, Ins = Key::Ins, Del = Key::Del, CtrlLeft = Key::CtrlLeft, CtrlRight = Key::CtrlRight,
              CtrlEnd = Key::CtrlEnd, CtrlPgDn = Key::CtrlPgDn, CtrlHome = Key::CtrlHome, CtrlPgUp = Key::CtrlPgUp,
              CtrlQY = Key::CtrlQY, CtrlKX = Key::CtrlKX, CtrlKD = Key::CtrlKD;

// The codes of the keys no scan code gives.
inline constexpr std::array<std::pair<Key, uint8_t>, 5> kOtherCodes{{
    {Key::Enter, console::plain::Enter},
    {Key::Esc, console::plain::Esc},
    {Key::CtrlQY, 187},
    {Key::CtrlKX, 189},
    {Key::CtrlKD, 191},
}};

// The one-byte code a key has in the designer's key tables: its character
// (13 Enter, 27 Esc), scan code + 113 for a key without one, 187, 189 and
// 191 for the two-key commands, 0 for Key::None.  The editor commands
// carry these codes.
constexpr uint8_t codeOf(Key k) {
  constexpr int kScanOffset = 113;
  if (auto c = charOf(k)) return *c;
  if (auto scanCode = console::key::scanCodeOf(k)) return static_cast<uint8_t>(*scanCode + kScanOffset);
  for (const auto& [other, code] : kOtherCodes)
    if (other == k) return code;
  return 0;
}

}  // namespace key

// Waits for a key and folds it, with the two-key commands, into a designer key.
Key readCommandKey(console::Console& con);

}  // namespace talvo::ui
