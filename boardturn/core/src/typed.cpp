/*
 * Thin layer over the shared text library that turns typed answers into numbers and file names,
 * and converts names between Kamenicky and UTF-8.
 */
#include "boardturn/typed.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/codepage.hpp"
#include "text/whole_number.hpp"

namespace boardturn {

std::optional<int> parseWholeNumber(std::string_view typed) {
  std::optional<long long> value =
      text::wholeNumber(typed, {.blanksBefore = text::kSpaceAndTab, .blanksAfter = text::kSpaceAndTab});
  if (!value) return std::nullopt;
  // Clamped before the narrowing cast: 3000000000 becomes INT_MAX instead of wrapping to a
  // negative number.
  return static_cast<int>(std::clamp<long long>(*value, INT_MIN, INT_MAX));
}

// Without a '.' find gives npos, and substr then keeps the whole text.
std::string_view withoutExtension(std::string_view typed) { return typed.substr(0, typed.find('.')); }

std::string toFileSystemName(std::string_view kamenicky) {
  return text::decodedText(text::CodePage::Kamenicky, kamenicky);
}

std::string toConsoleText(std::string_view utf8) { return text::fromUtf8(text::CodePage::Kamenicky, utf8); }

}  // namespace boardturn
