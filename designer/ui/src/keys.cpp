#include "talvo/ui/keys.hpp"

#include <array>
#include <utility>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace talvo::ui {

namespace key {

namespace {

namespace sc = console::scan;

constexpr int kScanOffset = 113;

constexpr std::array<uint8_t, 26> kScanCodes{
    sc::F1,       sc::F2,        sc::F3,      sc::F4,       sc::F5,       sc::F6,      sc::F7,  sc::F8,   sc::F9,
    sc::F10,      sc::Home,      sc::Up,      sc::PgUp,     sc::Left,     sc::Right,   sc::End, sc::Down, sc::PgDn,
    sc::Ins,      sc::Del,       sc::CtrlLeft, sc::CtrlRight, sc::CtrlEnd, sc::CtrlPgDn, sc::CtrlHome, sc::CtrlPgUp,
};

// The codes of the two-key commands, which no scan code gives.
constexpr std::array<std::pair<Key, uint8_t>, 3> kTwoKeyCodes{{
    {Key::CtrlQY, 187},
    {Key::CtrlKX, 189},
    {Key::CtrlKD, 191},
}};

}  // namespace

Key fromScanCode(uint8_t scanCode) {
  for (size_t i = 0; i < kScanCodes.size(); ++i)
    if (kScanCodes[i] == scanCode) return static_cast<Key>(static_cast<size_t>(Key::F1) + i);
  return Key::None;
}

uint8_t codeOf(Key k) {
  if (auto c = charOf(k)) return *c;
  const auto index = static_cast<size_t>(k) - static_cast<size_t>(Key::F1);
  if (index < kScanCodes.size()) return static_cast<uint8_t>(kScanCodes[index] + kScanOffset);
  for (const auto& [twoKey, code] : kTwoKeyCodes)
    if (twoKey == k) return code;
  return 0;
}

}  // namespace key

namespace {

// Reads one key: a plain character, or the named key of an extended one.
Key readFoldedKey(console::Console& con) {
  uint8_t k = con.readKey();
  if (k != 0) return key::ch(k);
  return key::fromScanCode(con.readKey());
}

// The letter a second key stands for, counting upper case, lower case and
// the Ctrl form alike; 0 for anything else.
char letterOf(Key k) {
  const uint8_t c = key::charOf(k).value_or(0);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 1 && c <= 26) return static_cast<char>(c - 1 + 'A');
  return 0;
}

struct SecondKey {
  char letter;
  Key key;
};

constexpr SecondKey kCtrlQCommands[] = {
    {'C', key::CtrlPgDn}, {'D', key::End},    {'E', key::CtrlHome}, {'R', key::CtrlPgUp},
    {'S', key::Home},     {'X', key::CtrlEnd}, {'Y', key::CtrlQY},
};

}  // namespace

Key readCommandKey(console::Console& con) {
  Key k = readFoldedKey(con);
  if (k == key::CtrlQ) {
    char letter = letterOf(readFoldedKey(con));
    for (const auto& c : kCtrlQCommands)
      if (c.letter == letter) return c.key;
    return key::None;
  }
  if (k == key::CtrlK) {
    Key second = readFoldedKey(con);
    if (letterOf(second) == 'D') return key::CtrlKD;
    if (second == key::CtrlX) return key::CtrlKX;  // only the Ctrl form
    return key::None;
  }
  return k;
}

}  // namespace talvo::ui
