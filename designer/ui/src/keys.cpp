#include "talvo/ui/keys.hpp"

#include <array>
#include <utility>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace talvo::ui {

namespace key {

namespace {

constexpr int kScanOffset = 113;

// The codes of the keys no scan code gives.
constexpr std::array<std::pair<Key, uint8_t>, 5> kOtherCodes{{
    {Key::Enter, console::plain::Enter},
    {Key::Esc, console::plain::Esc},
    {Key::CtrlQY, 187},
    {Key::CtrlKX, 189},
    {Key::CtrlKD, 191},
}};

}  // namespace

uint8_t codeOf(Key k) {
  if (auto c = charOf(k)) return *c;
  if (auto scanCode = console::key::scanCodeOf(k)) return static_cast<uint8_t>(*scanCode + kScanOffset);
  for (const auto& [other, code] : kOtherCodes)
    if (other == k) return code;
  return 0;
}

}  // namespace key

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
    {'C', key::CtrlPgDn}, {'D', key::End},    {'E', key::CtrlHome}, {'R', key::CtrlPgUp},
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
