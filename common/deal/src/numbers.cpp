/*
 * Both parsers share one digit scanner, which reports where it stopped; leadingNumber ignores the
 * rest of the text, wholeNumber insists there is none.
 */
#include "dealcore/numbers.hpp"

namespace dealcore {

namespace {
constexpr long long kSaturation = 1000000000000LL;

struct Parsed {
  long long value = 0;
  size_t end = 0;  // first position after the number
  bool digits = false;
};

Parsed parseSignedDigits(std::string_view text, size_t pos) {
  Parsed p;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long long v = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // At the limit the value stays put but digits are still consumed, so end is right;
    // 999999999999 times ten plus nine fits easily in 64 bits before the next line clamps it.
    if (v < kSaturation) v = v * 10 + (text[pos] - '0');
    if (v > kSaturation) v = kSaturation;
    p.digits = true;
    ++pos;
  }
  p.value = negative ? -v : v;
  p.end = pos;
  return p;
}
}  // namespace

long long leadingNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  return parseSignedDigits(text, pos).value;
}

std::optional<long long> wholeNumber(std::string_view text) {
  Parsed p = parseSignedDigits(text, 0);
  if (!p.digits || p.end != text.size()) return std::nullopt;
  return p.value;
}

}  // namespace dealcore
