#pragma once
// The virtual 80x25 text screen: one single-byte character and one
// attribute per cell.  Everything the programs draw lands here; a backend
// only shows it.

#include <array>
#include <cstdint>
#include <string>

namespace console {

constexpr int kColumns = 80;
constexpr int kLines = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Rows top to bottom, 80 cells each; cell (column c, line l), both from 1,
// is at index (l-1)*80 + (c-1).
using ScreenImage = std::array<Cell, kColumns * kLines>;

inline Cell& cellAt(ScreenImage& s, int column, int line) { return s[(line - 1) * kColumns + (column - 1)]; }
inline const Cell& cellAt(const ScreenImage& s, int column, int line) {
  return s[(line - 1) * kColumns + (column - 1)];
}

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
inline uint8_t makeAttr(int fg, int bg) { return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4)); }

// Visible cursor: position in absolute screen coordinates and its shape
// (start/end scan lines; bit 5 of the start line hides it).
struct CursorState {
  int column = 1;
  int line = 1;
  uint8_t shapeStart = 6;
  uint8_t shapeEnd = 7;
  bool visible() const { return (shapeStart & 0x20) == 0; }
};

}  // namespace console
