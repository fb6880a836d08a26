// JMENA.TXT lookups: the first matching line wins, and odd files read
// without failing.
#include "scorer/names_file.hpp"

#include <gtest/gtest.h>

using namespace scorer;

// A number must stand as an item of its own, so "9Spojeno" gives 9 no name. A number that is
// absent (44) and one with nothing after it (8) both give the empty string, so a caller cannot
// tell them apart.
TEST(NamesFile, LookupRules) {
  NamesFile f(
      "   12   Jan Novak a Petr Dvorak   \r\n"
      "3 Prvni\r\n"
      "3 Druhy\r\n"
      "x 7 Po slove\r\n"
      "\r\n"
      "8\r\n"
      "9Spojeno\r\n");
  EXPECT_EQ(f.nameOf(12), "Jan Novak a Petr Dvorak");
  EXPECT_EQ(f.nameOf(3), "Prvni");
  EXPECT_EQ(f.nameOf(7), "Po slove");  // an item that is no number is passed over
  EXPECT_EQ(f.nameOf(8), "");
  EXPECT_EQ(f.nameOf(9), "");
  EXPECT_EQ(f.nameOf(44), "");
}

// The literals are split after some \x escapes because the B, or the 1 after the byte-order mark,
// would otherwise be read as further hex digits. Each byte that is not UTF-8 becomes one question
// mark.
TEST(NamesFile, AwkwardFilesReadAsWellAsTheyCan) {
  struct Case {
    const char* name;
    std::string content;
    int number;
    std::string expected;
  } cases[] = {
      {"CrOnly", "1 Prvni\r2 Druhy\r3 Treti", 2, "Druhy"},
      {"LfOnly", "1 Prvni\n2 Druhy\n", 2, "Druhy"},
      {"NoLineEnd", "5 Posledni", 5, "Posledni"},
      {"Overlong", "4 " + std::string(60, 'x'), 4, std::string(39, 'x')},
      {"Utf8Accents", "6 Ji\xC5\x99\xC3\xAD \xC5\xBDi\xC5\xBEka\r\n", 6, "Jiri Zizka"},
      {"Latin2Bytes", "6 Ji\xF8\xED\r\n", 6, "Ji??"},
      {"ControlsAndTabs", "7\tA\x01" "B\tC\r\n", 7, "A?B C"},
      {"Empty", "", 1, ""},
      // Editors saving UTF-8 (Notepad) put a byte-order mark before the first number.
      {"ByteOrderMark", "\xEF\xBB\xBF" "1 Nov\xC3\xA1k\r\n2 Druhy\r\n", 1, "Novak"},
      {"ByteOrderMarkOnly", "\xEF\xBB\xBF", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesFile(c.content).nameOf(c.number), c.expected) << c.name;
}

// The limit is 39 characters: 38 x and two accented letters are 40 characters, so one accented
// letter goes and 40 bytes remain. A cut at 39 bytes would split the first accented letter.
TEST(NamesFile, WrittenNamesKeepTheirLettersAndCountCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  } cases[] = {
      {"Utf8Accents", "6  Ji\xC5\x99\xC3\xAD \xC5\xBDi\xC5\xBEka  \r\n", "Ji\xC5\x99\xC3\xAD \xC5\xBDi\xC5\xBEka"},
      {"Latin2Bytes", "6 Ji\xF8\xED\r\n", "Ji??"},
      {"CutInsideAccents", "6 " + std::string(38, 'x') + "\xC5\x99\xC5\x99", std::string(38, 'x') + "\xC5\x99"},
      {"ControlsAndTabs", "6\tA\x01" "B\tC", "A?B C"},
  };
  for (const Case& c : cases) {
    NamesFile f(c.content);
    EXPECT_EQ(f.writtenNameOf(6), c.expected) << c.name;
    // Ties the two lookups together: the plain name must be the printable form of the written one.
    EXPECT_EQ(f.nameOf(6), printableText(c.expected)) << c.name;
  }
}
