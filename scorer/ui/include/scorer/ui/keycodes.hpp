#pragma once
// The keys the scorer acts on: a plain character of the code page, or a
// named key folded from the console's key events.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "console/keys.hpp"

namespace scorer {

// Values 0-255 are the plain character of that code; the named keys lie
// above them, so a character typed or pasted (a box-drawing byte of the
// code page, say) can never pass for a function key.  The comments give
// the one-byte code each key has in the scorer's key tables.
enum class Key : uint16_t {
  Enter = 256,  // 13
  Esc,          // 27
  Up,           // 23
  Down,         // 24
  Left,         // 19
  Right,        // 4
  PgUp,         // 18
  PgDn,         // 3
  Home,         // 6
  End,          // 1
  Ins,          // 22
  Del,          // 25, Backspace too
  F1,           // 200 ... F10 209
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  CtrlLeft,   // 215
  CtrlRight,  // 216
  CtrlPgUp,   // 217
  CtrlPgDn,   // 218
  None,       // an extended key the scorer does not act on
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

// Folds one console key event into the scorer's key.  Enter, Esc and
// Backspace become named keys, as do the control characters that share
// their codes with the cursor keys (Ctrl+W is Up, Ctrl+X Down, ...);
// every other character stays a character.  An extended key the scorer
// does not know gives Key::None.
Key fromEvent(const console::KeyEvent& event);
// The entry screen's letter keypad (U I O / J K L / M P ;) in either
// case: the digit or sign, or the key unchanged.
Key entryPad(Key k);
// A letter in upper case; every other key unchanged.
Key upper(Key k);

// A set of keys that ends an editor or closes a message box.
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<Key> keys) {
    for (Key k : keys) bits_.set(static_cast<size_t>(k));
  }
  static KeySet any() {
    KeySet s;
    s.bits_.set();
    return s;
  }
  bool contains(Key k) const { return bits_.test(static_cast<size_t>(k)); }

 private:
  std::bitset<kKeyCount> bits_;
};

}  // namespace key
}  // namespace scorer
