// The single-byte code pages of the programs.  CP437 and Kamenicky share
// ASCII, the PC glyphs of the control bytes, the box-drawing block and the
// mathematical symbols and differ in the letters of 0x80-0xAF; CP852, in
// which some clubs' names files come, has letters all over 0x80-0xFF.
#include "text/codepage.hpp"

#include <array>
#include <string>

namespace text {

namespace {

// Glyphs the PC shows for bytes 0x00-0x1F (0 is shown blank).
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};
constexpr char32_t kHouse = 0x2302;  // byte 0x7F

// 0x80-0xAF: the letters, different in each page.
constexpr std::array<char32_t, 48> kCp437Letters = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
};
constexpr std::array<char32_t, 48> kKamenickyLetters = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // 80-87 Č ü é ď ä Ď Ť č
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,  // 88-8F ě Ě Ĺ Í ľ ĺ Ä Á
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // 90-97 É ž Ž ô ö Ó ů Ú
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // 98-9F ý Ö Ü Š Ľ Ý Ř ť
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // A0-A7 á í ó ú ň Ň Ů Ô
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF š ř ŕ Ŕ ¼ ¡ « »
};

// 0xB0-0xFF: shades, box drawing, blocks, Greek and mathematical signs.
constexpr std::array<char32_t, 80> kCommonUpper = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

using Table = std::array<char32_t, 256>;

constexpr Table buildTable(const std::array<char32_t, 48>& letters) {
  Table t{};
  for (int b = 0; b < 256; ++b) {
    if (b < 0x20)
      t[b] = kControlGlyphs[b];
    else if (b < 0x7F)
      t[b] = static_cast<char32_t>(b);
    else if (b == 0x7F)
      t[b] = kHouse;
    else if (b < 0xB0)
      t[b] = letters[b - 0x80];
    else
      t[b] = kCommonUpper[b - 0xB0];
  }
  return t;
}

constexpr std::array<char32_t, 128> kCp852High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80-87
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88-8F
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90-97
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0-A7
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0-B7
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8-CF
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0-D7
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8-DF
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0-E7
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8-EF
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0-F7
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8-FF
};

constexpr Table kCp437 = buildTable(kCp437Letters);
constexpr Table kKamenicky = buildTable(kKamenickyLetters);
constexpr Table kCp852 = [] {
  Table t = buildTable(kCp437Letters);
  for (int b = 0x80; b < 0x100; ++b) t[b] = kCp852High[b - 0x80];
  return t;
}();

const Table& tableOf(CodePage page) {
  switch (page) {
    case CodePage::Kamenicky: return kKamenicky;
    case CodePage::Cp852: return kCp852;
    default: return kCp437;
  }
}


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

char32_t toUnicode(CodePage page, uint8_t byte) { return tableOf(page)[byte]; }

int fromUnicode(CodePage page, char32_t ch) {
  // ASCII and the C0 controls stand for themselves in both pages.
  if (ch < 0x80) return static_cast<int>(ch);
  const Table& t = tableOf(page);
  // The high half first: CP852 has "§" both there and among the glyphs of the controls.
  for (int i = 0; i < 256; ++i)
    if (const int b = (i + 0x80) % 256; t[b] == ch) return b;
  return -1;
}

std::string fromUtf8(CodePage page, std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    int byte = fromUnicode(page, nextUtf8(utf8, i));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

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

bool validUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // n continuation bytes after the lead byte.
    const size_t n = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    if (n == 0 || b == 0xC0 || b == 0xC1 || b > 0xF4 || bytes.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90))
      return false;  // overlong forms, surrogates, beyond U+10FFFF
    i += n + 1;
  }
  return true;
}

std::string decodedText(CodePage page, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    appendUtf8(out, byte < 0x80 ? char32_t{byte} : toUnicode(page, byte));
  }
  return out;
}

}  // namespace text
