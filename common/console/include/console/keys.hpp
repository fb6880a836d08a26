#pragma once
// Keys as the programs see them: a plain character, or an extended key
// delivered as 0 followed by its PC scan code.

#include <cstdint>

namespace console {

// Scan codes of the extended keys the programs act upon.
namespace scan {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr uint8_t Ins = 82, Del = 83;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119;
constexpr uint8_t CtrlPgUp = 132;
}  // namespace scan

// Plain codes of keys that are not printable.
namespace plain {
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
constexpr uint8_t CtrlK = 11, CtrlN = 14, CtrlQ = 17, CtrlS = 19, CtrlW = 23, CtrlY = 25, CtrlZ = 26;
}  // namespace plain

// One input event from a backend.
struct KeyEvent {
  enum class Kind : uint8_t {
    Char,       // code is the single-byte character (in the program's code page)
    Extended,   // code is the scan code
    Terminate,  // the program was asked to end (SIGTERM, SIGHUP, SIGINT, end of a test script); signal says which
    None,       // nothing (used by decoders that need more bytes)
  };
  Kind kind = Kind::None;
  uint8_t code = 0;
  int signal = 0;

  static KeyEvent character(uint8_t c) { return {Kind::Char, c, 0}; }
  static KeyEvent extended(uint8_t s) { return {Kind::Extended, s, 0}; }
  static KeyEvent terminate(int sig) { return {Kind::Terminate, 0, sig}; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace console
