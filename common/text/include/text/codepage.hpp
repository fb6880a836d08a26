#pragma once
// Single-byte code pages of the programs and their Unicode equivalents.

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

enum class CodePage : uint8_t {
  Cp437,      // the PC character set: ASCII, Western letters, box drawing
  Kamenicky,  // the programs' page: Czech letters with diacritics, the same box drawing
  Cp852,      // DOS Latin 2: Central European letters (names files from elsewhere)
};

// The Unicode character shown for a byte (control bytes 1-31 get the PC glyphs).
char32_t toUnicode(CodePage page, uint8_t byte);
// The byte for a typed Unicode character, or -1 when the page has none.
int fromUnicode(CodePage page, char32_t ch);

// UTF-8 text (a file name, say) in the page's bytes: "?" for a character
// the page lacks and for a byte that starts no well-formed character.
std::string fromUtf8(CodePage page, std::string_view utf8);
// Appends the character as UTF-8.
void appendUtf8(std::string& out, char32_t ch);
// Whether the bytes are well-formed UTF-8: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no character cut short.
bool validUtf8(std::string_view bytes);

// Single-byte text as UTF-8: bytes below 128 as they are (control bytes
// too, for the caller to judge), the others as the page's characters.
std::string decodedText(CodePage page, std::string_view bytes);

}  // namespace text
