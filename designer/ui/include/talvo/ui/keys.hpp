#pragma once
// The designer's one-byte key codes.  A plain key gives its character; a
// key without a character gives its scan code + 113; the two-key commands
// Ctrl+Q x and Ctrl+K x give the codes of the keys they stand for.

#include <cstdint>

namespace console {
class Console;
}

namespace talvo::ui {

namespace key {
constexpr uint8_t None = 0;
constexpr uint8_t Backspace = 8, CtrlK = 11, Enter = 13, CtrlN = 14, CtrlQ = 17, CtrlW = 23, CtrlX = 24,
                  CtrlY = 25, CtrlZ = 26, Esc = 27;
constexpr uint8_t F1 = 172, F10 = 181;
constexpr uint8_t Home = 184, Up = 185, PgUp = 186, CtrlQY = 187, Left = 188, CtrlKX = 189, Right = 190,
                  CtrlKD = 191, End = 192, Down = 193, PgDn = 194, Ins = 195, Del = 196;
constexpr uint8_t CtrlLeft = 228, CtrlRight = 229, CtrlEnd = 230, CtrlPgDn = 231, CtrlHome = 232, CtrlPgUp = 245;
}  // namespace key

constexpr int kScanOffset = 113;

// Waits for a key and folds it into a designer key code.
uint8_t readCommandKey(console::Console& con);

}  // namespace talvo::ui
