#include "talvo/ui/keys.hpp"

#include "console/console.hpp"

namespace talvo::ui {

namespace {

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
    {'C', key::CtrlPgDn}, {'D', key::End},     {'E', key::CtrlHome}, {'R', key::CtrlPgUp},
    {'S', key::Home},     {'X', key::CtrlEnd}, {'Y', key::CtrlQY},
};

}  // namespace

Key readCommandKey(console::Console& con) {
  Key k = console::key::readKey(con);
  if (k == key::CtrlQ) {
    char letter = letterOf(console::key::readKey(con));
    for (const auto& c : kCtrlQCommands)
      if (c.letter == letter) return c.key;
    return key::None;
  }
  if (k == key::CtrlK) {
    Key second = console::key::readKey(con);
    if (letterOf(second) == 'D') return key::CtrlKD;
    if (second == key::CtrlX) return key::CtrlKX;  // only the Ctrl form
    return key::None;
  }
  return k;
}

}  // namespace talvo::ui
