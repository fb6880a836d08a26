#pragma once
// Number parsing for command-line arguments and deal lines.  Values are
// kept wide and saturated so that a range check sees the true magnitude
// (65537 stays 65537, it never wraps to 1).

#include <optional>
#include <string_view>

namespace dealcore {

// The decimal value at the start of text: leading blanks and tabs, an
// optional sign, then digits; anything else ends the number.  No digits
// give 0.  Saturates at +-1e12.
long long leadingNumber(std::string_view text);

// The whole text as a decimal integer (optional sign, at least one digit,
// nothing else), or nothing.  Saturates like leadingNumber.
std::optional<long long> wholeNumber(std::string_view text);

}  // namespace dealcore
