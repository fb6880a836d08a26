#pragma once
// The one parser for whole decimal numbers.  Each reader and typed field
// states what it takes around the digits; the value is saturated, so that
// a range check sees the true magnitude (65537 never wraps round to 1).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

// Blank characters for WholeNumberRules.
inline constexpr std::string_view kSpace = " ";
inline constexpr std::string_view kSpaceAndTab = " \t";
// What the C library skips before a number (strtol).
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Larger magnitudes read as this, with their sign.
inline constexpr long long kWholeNumberLimit = 1'000'000'000'000'000'000LL;

struct WholeNumberRules {
  std::string_view blanksBefore = {};  // skipped before the sign or digits
  std::string_view blanksAfter = {};   // allowed after the digits
  bool sign = true;                    // an optional '+' or '-' before the digits
  size_t mostDigits = 0;               // more digits make it no number; 0: no limit
  bool restIgnored = false;            // the number ends at the first non-digit, whatever follows
  // Kept in 16 bits instead of saturated: value x 10 + digit wraps round
  // and the result is read as a signed 16-bit number, the way the
  // designer's window fields have always read numbers.
  bool wrapsAt16Bits = false;
};

// A number at the start of a text and how many characters it took
// (blanks before and sign included, up to its last digit).
struct LeadingWholeNumber {
  long long value = 0;
  size_t length = 0;
};

// The number text starts with under the rules' blanks before, sign, digit
// limit and 16-bit wrap, or nothing; whatever follows its digits is left
// to the caller (a reader that goes on after the number).
inline std::optional<LeadingWholeNumber> leadingWholeNumber(std::string_view text, const WholeNumberRules& rules = {}) {
  size_t i = 0;
  while (i < text.size() && rules.blanksBefore.find(text[i]) != std::string_view::npos) ++i;
  bool negative = false;
  if (rules.sign && i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t firstDigit = i;
  long long value = 0;
  uint16_t wrapped = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value > (kWholeNumberLimit - digit) / 10 ? kWholeNumberLimit : value * 10 + digit;
    wrapped = static_cast<uint16_t>(wrapped * 10 + digit);
  }
  const size_t digits = i - firstDigit;
  if (digits == 0 || (rules.mostDigits != 0 && digits > rules.mostDigits)) return std::nullopt;
  if (rules.wrapsAt16Bits)
    return LeadingWholeNumber{static_cast<int16_t>(negative ? static_cast<uint16_t>(-wrapped) : wrapped), i};
  return LeadingWholeNumber{negative ? -value : value, i};
}

// The number text holds under the rules, or nothing: at least one digit,
// and (unless the rest is ignored) nothing but blanksAfter after them.
inline std::optional<long long> wholeNumber(std::string_view text, const WholeNumberRules& rules = {}) {
  const std::optional<LeadingWholeNumber> n = leadingWholeNumber(text, rules);
  if (!n) return std::nullopt;
  if (!rules.restIgnored) {
    size_t i = n->length;
    while (i < text.size() && rules.blanksAfter.find(text[i]) != std::string_view::npos) ++i;
    if (i != text.size()) return std::nullopt;
  }
  return n->value;
}

}  // namespace text
