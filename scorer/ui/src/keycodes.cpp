/*
 * Two stateless byte translations serve keyboard input: console scan codes become this program's
 * one-byte key codes, and a block of letter keys becomes digits and signs.
 */
#include "scorer/ui/keycodes.hpp"

#include <cctype>

#include "console/keys.hpp"

namespace scorer::key {

uint8_t foldExtended(uint8_t s) {
  namespace sc = console::scan;
  switch (s) {
    case sc::Up: return Up;
    case sc::Down: return Down;
    case sc::Left: return Left;
    case sc::Right: return Right;
    case sc::PgUp: return PgUp;
    case sc::PgDn: return PgDn;
    case sc::Home: return Home;
    case sc::End: return End;
    case sc::Ins: return Ins;
    case sc::Del: return Del;
    case sc::CtrlLeft: return CtrlLeft;
    case sc::CtrlRight: return CtrlRight;
    case sc::CtrlPgUp: return CtrlPgUp;
    case sc::CtrlPgDn: return CtrlPgDn;
    default:
      // Both code sets must number F1 to F10 consecutively: scan F3 gives F1 + 2. Any other
      // unmatched scan code gives 0.
      if (s >= sc::F1 && s <= sc::F10) return static_cast<uint8_t>(F1 + (s - sc::F1));
      return 0;
  }
}

uint8_t entryPad(uint8_t code) {
  // Case is folded only for matching, so 'u' gives '4' while an unmapped 'x' comes back unchanged.
  switch (std::toupper(code)) {
    case 'U': return '4';
    case 'I': return '5';
    case 'O': return '6';
    case 'J': return '1';
    case 'K': return '2';
    case 'L': return '3';
    case 'M': return '0';
    case 'P': return '-';
    case ';': return '+';
    default: return code;
  }
}

}  // namespace scorer::key
