#pragma once
// Control bytes read from a file never reach a terminal or a printer as
// they are: an ESC sequence in a damaged file would drive the device.

#include <string>
#include <string_view>

namespace text {

// Bytes 0-31 and 127.
constexpr bool isControlByte(char c) { return static_cast<unsigned char>(c) < 32 || c == '\x7f'; }

// A control byte as one cell of fixed-width text: "?".
constexpr char shownByte(char c) { return isControlByte(c) ? '?' : c; }

// Text with its line layout kept: TAB, CR and LF stay, every other
// control byte becomes "?"; all other bytes are copied.
inline std::string withControlsShown(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c != '\t' && c != '\r' && c != '\n') c = shownByte(c);
  return out;
}

}  // namespace text
