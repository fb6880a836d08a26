#include "boardturn/typed.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/codepage.hpp"
#include "text/whole_number.hpp"

namespace boardturn {

namespace {

// Decodes one UTF-8 character at text[i] and moves i past it; a byte that
// does not start a well-formed character gives U+FFFD and is skipped alone.
char32_t nextUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra > 3 || i + extra >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  char32_t ch = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    ch = (ch << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return ch;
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
  return text::decodedText(text::CodePage::Kamenicky, kamenicky);
}

std::string toConsoleText(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t ch = nextUtf8(utf8, i);
    int byte = ch < 0x80 ? static_cast<int>(ch) : text::fromUnicode(text::CodePage::Kamenicky, ch);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace boardturn
