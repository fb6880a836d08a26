#include "text/columns.hpp"

#include <charconv>
#include <limits>

namespace text {

namespace {

// The digits padded to |width| columns: spaces before them, or after
// them when the width is negative.
void appendPadded(std::string& out, std::string_view digits, int width) {
  const size_t columns = width < 0 ? static_cast<size_t>(-static_cast<long>(width)) : static_cast<size_t>(width);
  const size_t pad = digits.size() < columns ? columns - digits.size() : 0;
  if (width >= 0) out.append(pad, ' ');
  out.append(digits);
  if (width < 0) out.append(pad, ' ');
}

// The longest fixed-notation double: a sign, 309 digits before the point, the point.
constexpr int kFixedIntegerPart = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1;

}  // namespace

void appendNum(std::string& out, long v, int width) {
  char buf[std::numeric_limits<long>::digits10 + 2];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  appendPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

void appendReal(std::string& out, double v, int width, int decimals) {
  if (decimals < 0) decimals = 6;  // printf's reading of a negative precision: none given
  // std::to_chars with a precision gives what printf gives for "%.*f" in the C locale.
  char small[kFixedIntegerPart + 32];
  std::string large;
  char* first = small;
  char* last = small + sizeof small;
  if (decimals > 32) {
    large.resize(static_cast<size_t>(kFixedIntegerPart + decimals));
    first = large.data();
    last = first + large.size();
  }
  const auto r = std::to_chars(first, last, v, std::chars_format::fixed, decimals);
  appendPadded(out, std::string_view(first, static_cast<size_t>(r.ptr - first)), width);
}

std::string num(long v, int width) {
  std::string out;
  appendNum(out, v, width);
  return out;
}

std::string real(double v, int width, int decimals) {
  std::string out;
  appendReal(out, v, width, decimals);
  return out;
}

}  // namespace text
