#include <gtest/gtest.h>

#include <string>

#include "text/codepage.hpp"

using namespace text;

namespace {

// The page's bytes of a UTF-8 text, or "" when a character is missing.
std::string encode(CodePage page, const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    int b = fromUnicode(page, c);
    // The empty result cannot pass for a match, since the byte strings the tests compare it with
    // are all non-empty.
    if (b < 0) return "";
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::u32string decode(CodePage page, const std::string& bytes) {
  std::u32string out;
  for (char c : bytes) out.push_back(toUnicode(page, static_cast<uint8_t>(c)));
  return out;
}

}  // namespace

TEST(CodePage, BoxDrawingBytesOfBothPages) {
  struct Case {
    uint8_t byte;
    char32_t ch;
  };
  const Case cases[] = {{179, U'│'}, {186, U'║'}, {201, U'╔'}, {205, U'═'}, {187, U'╗'}, {200, U'╚'},
                        {188, U'╝'}, {196, U'─'}, {218, U'┌'}, {217, U'┘'}, {197, U'┼'}, {219, U'█'}};
  for (CodePage page : {CodePage::Cp437, CodePage::Kamenicky})
    for (const Case& c : cases) {
      EXPECT_EQ(toUnicode(page, c.byte), c.ch) << int(c.byte);
      EXPECT_EQ(fromUnicode(page, c.ch), c.byte) << int(c.byte);
    }
}

TEST(CodePage, PcGlyphsOfControlBytesAndLetters) {
  EXPECT_EQ(toUnicode(CodePage::Cp437, 3), U'♥');
  EXPECT_EQ(toUnicode(CodePage::Cp437, 6), U'♠');
  EXPECT_EQ(toUnicode(CodePage::Cp437, 0x7F), U'⌂');
  EXPECT_EQ(toUnicode(CodePage::Cp437, 0x82), U'é');
  EXPECT_EQ(toUnicode(CodePage::Cp437, 0xE1), U'ß');
  EXPECT_EQ(toUnicode(CodePage::Kamenicky, 0x87), U'č');
  EXPECT_EQ(toUnicode(CodePage::Kamenicky, 0xA9), U'ř');
  EXPECT_EQ(toUnicode(CodePage::Kamenicky, 0xE1), U'ß');
  // ř has a byte in Kamenicky (0xA9, above) but none in Cp437, so the answer depends on the page
  // asked.
  EXPECT_EQ(fromUnicode(CodePage::Cp437, U'ř'), -1);
  EXPECT_EQ(fromUnicode(CodePage::Kamenicky, U'ñ'), -1);
  EXPECT_EQ(fromUnicode(CodePage::Kamenicky, U'€'), -1);
}

TEST(CodePage, CzechTextsOfTheBoardTurnUtilityRoundTrip) {
  struct Case {
    std::u32string text;
    std::string bytes;
  };
  const Case cases[] = {
      {U"Provedení obratu krabic", "Proveden\xA1 obratu krabic"},
      {U"Jméno", "Jm\x82no"},
      {U"Počet stolů",
       "Po\x87"
       "et stol\x96"},
      {U"Špatné", "\x9Bpatn\x82"},
      {U"vytvořit", "vytvo\xA9it"},
      {U"Upravený", "Upraven\x98"},
      {U"ČĎŇŘŠŤŽÝÁÍÉÚŮ", "\x80\x85\xA5\x9E\x9B\x86\x92\x9D\x8F\x8B\x90\x97\xA6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(CodePage::Kamenicky, c.text), c.bytes);
    EXPECT_EQ(decode(CodePage::Kamenicky, c.bytes), c.text);
  }
}

TEST(CodePage, EveryByteMapsBackToItself) {
  for (CodePage page : {CodePage::Cp437, CodePage::Kamenicky, CodePage::Cp852})
    for (int b = 0; b < 256; ++b) {
      // CP852 has the glyph of control byte 0x15, "§", as a character of its own at 0xF5.
      const int back = page == CodePage::Cp852 && b == 0x15 ? 0xF5 : b;
      EXPECT_EQ(fromUnicode(page, toUnicode(page, static_cast<uint8_t>(b))), back) << b;
    }
}

// Names files come in CP852 too: its Czech letters, and whole texts as UTF-8.
TEST(CodePage, Cp852CzechLettersAndDecodedText) {
  EXPECT_EQ(encode(CodePage::Cp852, U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"),
            "\xB5\xAC\xD2\x90\xB7\xD6\xD5\xE0\xFC\xE6\x9B\xE9\xDE\xED\xA6"
            "\xA0\x9F\xD4\x82\xD8\xA1\xE5\xA2\xFD\xE7\x9C\xA3\x85\xEC\xA7");
  EXPECT_EQ(decodedText(CodePage::Cp852,
                        "1 R\x85\xA7i\x9F"
                        "ka\r\n"),
            "1 Růžička\r\n");
  EXPECT_EQ(decodedText(CodePage::Kamenicky,
                        "\x9B\x9F"
                        "astn\x98"),
            "Šťastný");
  EXPECT_EQ(decodedText(CodePage::Kamenicky, std::string("\x01\x7F", 2)), "\x01\x7F");  // the caller judges controls
}

// The screens of the scorer and the designer were drawn in code page 437:
// shown in Kamenicky they keep every box-drawing byte and the letters the
// two pages share, and the Czech letters come in below 172, where the
// designer's extended keys begin.
TEST(CodePage, KamenickyKeepsTheBoxDrawingAndSharedLettersOfCp437) {
  for (int b = 176; b <= 223; ++b)
    EXPECT_EQ(toUnicode(CodePage::Kamenicky, static_cast<uint8_t>(b)),
              toUnicode(CodePage::Cp437, static_cast<uint8_t>(b)))
        << b;
  for (char32_t c : std::u32string(U"áéíóúüäöÄÉÖÜô"))
    EXPECT_EQ(fromUnicode(CodePage::Kamenicky, c), fromUnicode(CodePage::Cp437, c)) << static_cast<int>(c);
  for (char32_t c : std::u32string(U"ěščřžýůťďňĚŠČŘŽÝŮŤĎŇ")) {
    const int b = fromUnicode(CodePage::Kamenicky, c);
    EXPECT_GE(b, 128) << static_cast<int>(c);
    EXPECT_LE(b, 171) << static_cast<int>(c);
  }
}

// A file name of the file system shown in a page: its letters where the
// page has them, "?" for the others and for bytes that are no UTF-8.
TEST(CodePage, Utf8TextInAPageMarksWhatThePageLacks) {
  struct Case {
    std::string utf8, kamenicky;
  } cases[] = {
      {"HOWELL9.MDF", "HOWELL9.MDF"},
      {"Ve\xC4\x8D"
       "er \xC3\xBA"
       "ter\xC3\xBD.MDF",
       "Ve\x87"
       "er \xA3ter\x98.MDF"},  // Večer úterý
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA.MDF",
       "?\xA2"
       "d?.MDF"},             // Łódź: Ł and ź lacking
      {"\xE2\x82\xAC", "?"},  // €
      {"A\xE8"
       "B.MDF",
       "A?B.MDF"},    // a Latin-2 byte alone
      {"\xC4", "?"},  // cut short at the end
  };
  for (const Case& c : cases) EXPECT_EQ(fromUtf8(CodePage::Kamenicky, c.utf8), c.kamenicky) << c.utf8;
}

// Well-formed UTF-8 only: what a names file is taken as, and what a form
// field from a phone must be.
TEST(CodePage, ValidUtf8RefusesEveryMalformedSequence) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"Novák - Dvořák", true},
      {"\xF0\x9F\x82\xA1", true},   // a playing card, four bytes
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong in three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xA0", false},              // a continuation byte alone
      {"R\x85\xA7i\x9F"
       "ka",
       false},  // Kamenicky bytes
  };
  for (const Case& c : cases) EXPECT_EQ(validUtf8(c.bytes), c.valid) << c.bytes;
}
