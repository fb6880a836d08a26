#include "boardturn/typed.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/codepage.hpp"
#include "text/whole_number.hpp"

namespace boardturn {

namespace {

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view typed) {
  std::optional<long long> value =
      text::wholeNumber(typed, {.blanksBefore = text::kSpaceAndTab, .blanksAfter = text::kSpaceAndTab});
  if (!value) return std::nullopt;
  return static_cast<int>(std::clamp<long long>(*value, INT_MIN, INT_MAX));
}

std::string_view withoutExtension(std::string_view typed) { return typed.substr(0, typed.find('.')); }

std::string toFileSystemName(std::string_view kamenicky) {
  std::string out;
  for (char c : kamenicky) {
    auto byte = static_cast<uint8_t>(c);
    appendUtf8(out, byte < 0x80 ? char32_t{byte} : text::toUnicode(text::CodePage::Kamenicky, byte));
  }
  return out;
}

std::string toConsoleText(std::string_view utf8) { return text::fromUtf8(text::CodePage::Kamenicky, utf8); }

}  // namespace boardturn
