#pragma once
// Numbers right-aligned in fixed columns, the way every printout and
// text file of the suite writes them.

#include <cstdio>
#include <string>
#include <string_view>

namespace text {

template <typename... Args>
std::string formatted(const char* fmt, Args... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}
// An integer right-aligned in width columns (wider when it needs more),
// as printf's "%*ld" writes it: a negative width left-aligns in -width.
std::string num(long v, int width);
// A real in fixed notation right-aligned in width columns with the given
// decimals, as printf's "%*.*f" writes it: rounded from the exact binary
// value (a tie on it to even), "-0.00" for a small negative value, "nan"
// and "inf" as words; a negative width left-aligns, negative decimals are 6.
std::string real(double v, int width, int decimals = 2);
// The same written at the end of out, for a line built piece by piece.
void appendNum(std::string& out, long v, int width);
void appendReal(std::string& out, double v, int width, int decimals = 2);
inline std::string rightAligned(std::string_view s, int width) {
  const size_t w = static_cast<size_t>(width);
  return std::string(s.size() < w ? w - s.size() : 0, ' ') + std::string(s);
}
inline std::string leftAligned(std::string_view s, int width) {
  const size_t w = static_cast<size_t>(width);
  return std::string(s) + std::string(s.size() < w ? w - s.size() : 0, ' ');
}

}  // namespace text
