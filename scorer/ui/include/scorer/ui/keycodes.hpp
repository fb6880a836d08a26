#pragma once
// The keys the scorer acts on: a plain character of the code page, or a
// named key folded from the console's key events.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "console/key.hpp"
#include "console/keys.hpp"

namespace scorer {

// The suite's keys.  The scorer acts on Enter, Esc, the arrows, PgUp,
// PgDn, Home, End, Ins, Del, F1-F10, Ctrl+Left, Ctrl+Right, Ctrl+PgUp and
// Ctrl+PgDn; in its key tables they have the one-byte codes 13, 27, 23
// (Up), 24 (Down), 19 (Left), 4 (Right), 18, 3, 6, 1, 22, 25, 200-209,
// 215, 216, 217 and 218.
using Key = console::Key;

namespace key {

using console::key::ch;
using console::key::charOf;
using console::key::isChar;
using console::key::kKeyCount;

// Folds one console key event into the scorer's key.  Enter, Esc and
// Backspace become named keys, as do the control characters that share
// their codes with the cursor keys (Ctrl+W is Up, Ctrl+X Down, ...);
// every other character stays a character.  A named key the scorer does
// not act on gives Key::None.
Key fromEvent(const console::KeyEvent& event);
// The same fold over a key of the suite.
Key fold(Key k);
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
