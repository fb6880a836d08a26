#include "talvo/ui/keys.hpp"

#include "console/console.hpp"

namespace talvo::ui {

namespace {

// Reads one key as a plain code, or as the extended code for a key without
// a character.  An extended key whose code would not fit a byte gives 0.
uint8_t readFoldedKey(console::Console& con) {
  uint8_t k = con.readKey();
  if (k != 0) return k;
  int scanCode = con.readKey();
  if (scanCode == 3) return key::None;
  int code = scanCode + kScanOffset;
  return code > 255 ? key::None : static_cast<uint8_t>(code);
}

// The letter a second key stands for, counting upper case, lower case and
// the Ctrl form alike; 0 for anything else.
char letterOf(uint8_t k) {
  if (k >= 'A' && k <= 'Z') return static_cast<char>(k);
  if (k >= 'a' && k <= 'z') return static_cast<char>(k - 'a' + 'A');
  if (k >= 1 && k <= 26) return static_cast<char>(k - 1 + 'A');
  return 0;
}

struct SecondKey {
  char letter;
  uint8_t code;
};

constexpr SecondKey kCtrlQCommands[] = {
    {'C', key::CtrlPgDn}, {'D', key::End},    {'E', key::CtrlHome}, {'R', key::CtrlPgUp},
    {'S', key::Home},     {'X', key::CtrlEnd}, {'Y', key::CtrlQY},
};

}  // namespace

uint8_t readCommandKey(console::Console& con) {
  uint8_t k = readFoldedKey(con);
  if (k == key::CtrlQ) {
    char letter = letterOf(readFoldedKey(con));
    for (const auto& c : kCtrlQCommands)
      if (c.letter == letter) return c.code;
    return key::None;
  }
  if (k == key::CtrlK) {
    uint8_t second = readFoldedKey(con);
    if (letterOf(second) == 'D') return key::CtrlKD;
    if (second == key::CtrlX) return key::CtrlKX;  // only the Ctrl form
    return key::None;
  }
  return k;
}

}  // namespace talvo::ui
