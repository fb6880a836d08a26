#pragma once
// The scorer's one-byte key codes: the console's extended keys folded
// into single bytes.

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace scorer::key {

constexpr uint8_t End = 1, PgDn = 3, Right = 4, Home = 6, Enter = 13, PgUp = 18, Left = 19, Ins = 22, Up = 23,
                  Down = 24, Del = 25, Esc = 27;
constexpr uint8_t F1 = 200, F2 = 201, F3 = 202, F4 = 203, F5 = 204, F6 = 205, F7 = 206, F8 = 207, F9 = 208,
                  F10 = 209;
constexpr uint8_t CtrlLeft = 215, CtrlRight = 216, CtrlPgUp = 217, CtrlPgDn = 218;

// Folds an extended key (the scan code that follows a 0) into a key code; 0 for keys the scorer ignores.
uint8_t foldExtended(uint8_t scanCode);
// The entry screen's letter keypad (U I O / J K L / M P ;): the mapped code, or the code unchanged.
uint8_t entryPad(uint8_t code);

// A set of key codes that ends an editor or closes a message box.
using KeySet = std::bitset<256>;
inline KeySet keys(std::initializer_list<uint8_t> codes) {
  KeySet s;
  for (auto c : codes) s.set(c);
  return s;
}
inline KeySet anyKey() { return KeySet().set(); }

}  // namespace scorer::key
