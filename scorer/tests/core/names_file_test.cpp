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
      {"ControlsAndTabs",
       "7\tA\x01"
       "B\tC\r\n",
       7, "A?B C"},
      {"Empty", "", 1, ""},
      // Editors saving UTF-8 (Notepad) put a byte-order mark before the first number.
      {"ByteOrderMark",
       "\xEF\xBB\xBF"
       "1 Nov\xC3\xA1k\r\n2 Druhy\r\n",
       1, "Novak"},
      {"ByteOrderMarkOnly", "\xEF\xBB\xBF", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesFile(c.content).nameOf(c.number), c.expected) << c.name;
}

TEST(NamesFile, WrittenNamesKeepTheirLettersAndCountCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  } cases[] = {
      {"Utf8Accents", "6  Ji\xC5\x99\xC3\xAD \xC5\xBDi\xC5\xBEka  \r\n", "Ji\xC5\x99\xC3\xAD \xC5\xBDi\xC5\xBEka"},
      // ISO 8859-2 is no DOS page: read as Kamenicky, its name told unreadable.
      {"Latin2Bytes", "6 Ji\xF8\xED\r\n", "Ji\xC2\xB0\xCF\x86"},
      {"CutInsideAccents", "6 " + std::string(38, 'x') + "\xC5\x99\xC5\x99", std::string(38, 'x') + "\xC5\x99"},
      {"ControlsAndTabs",
       "6\tA\x01"
       "B\tC",
       "A?B C"},
  };
  for (const Case& c : cases) {
    NamesFile f(c.content);
    EXPECT_EQ(f.writtenNameOf(6), c.expected) << c.name;
    EXPECT_EQ(f.nameOf(6), printableText(c.expected)) << c.name;
  }
}

// "Růžička - Dvořák", "Šťastný - Čermáková" and "Müller - Ťapák", each
// in the two DOS pages a club's old names file can be in.
const char* const kKamenickyFile =
    "1 R\x96\x91i\x87ka - Dvo\xA9\xA0k\r\n2 \x9B\x9F"
    "astn\x98 - \x80"
    "erm\xA0kov\xA0\r\n3 M\x81ller - \x86"
    "ap\xA0k\r\n";
const char* const kCp852File =
    "1 R\x85\xA7i\x9Fka - Dvo\xFD\xA0k\r\n2 \xE6\x9C"
    "astn\xEC - \xAC"
    "erm\xA0kov\xA0\r\n3 M\x81ller - \x9B"
    "ap\xA0k\r\n";

TEST(NamesFile, DosFilesAreReadInThePageWithFewerCharactersOutOfPlace) {
  for (const char* file : {kKamenickyFile, kCp852File}) {
    const NamesFile f(file);
    EXPECT_EQ(f.encoding(), file == kCp852File ? NamesEncoding::Cp852 : NamesEncoding::Kamenicky);
    EXPECT_EQ(f.writtenNameOf(1), "Růžička - Dvořák");
    EXPECT_EQ(f.writtenNameOf(2), "Šťastný - Čermáková");
    EXPECT_EQ(f.writtenNameOf(3), "Müller - Ťapák");
    // Printouts get them as they get UTF-8 names.
    EXPECT_EQ(f.nameOf(1), "Ruzicka - Dvorak");
    EXPECT_EQ(f.nameOf(2), "Stastny - Cermakova");
    EXPECT_TRUE(f.unreadable().empty());
  }
  // One name alone: "Růžička" in CP852 has only bytes that Kamenicky reads
  // as letters ("RĎÔiťka"); capitals inside a word tell them apart.
  EXPECT_EQ(likelyEncoding("5 R\x85\xA7i\x9Fka\r\n"), NamesEncoding::Cp852);
  EXPECT_EQ(likelyEncoding("5 R\x96\x91i\x87ka\r\n"), NamesEncoding::Kamenicky);
  // A name in capitals has no small letters to judge capitals by.
  EXPECT_EQ(likelyEncoding("5 R\xDEZI\xACKA\r\n"), NamesEncoding::Cp852);  // RŮZIČKA
  EXPECT_EQ(likelyEncoding("5 R\xA6ZI\x80KA\r\n"), NamesEncoding::Kamenicky);
}

TEST(NamesFile, TheEncodingCanBeGivenAndUtf8FilesStayAsTheyWere) {
  const NamesFile forced(kCp852File, NamesEncoding::Kamenicky);
  EXPECT_EQ(forced.encoding(), NamesEncoding::Kamenicky);
  EXPECT_EQ(forced.writtenNameOf(3), "Müller - Šapák");  // CP852 Ť is Kamenicky Š
  EXPECT_NE(forced.writtenNameOf(1), "Růžička - Dvořák");
  const std::string utf8 = "1 Růžička - Dvořák\r\n";
  const NamesFile u(utf8);
  EXPECT_EQ(u.encoding(), NamesEncoding::Utf8);
  EXPECT_EQ(u.writtenNameOf(1), "Růžička - Dvořák");
  EXPECT_EQ(u.nameOf(1), "Ruzicka - Dvorak");
  EXPECT_STREQ(encodingName(NamesEncoding::Cp852), "CP852");
}

TEST(NamesFile, NamesThatCannotBeReadAreListed) {
  // A control byte, a box-drawing character in a DOS file, bytes that are
  // no UTF-8 read as UTF-8; a later line of a number does not count.
  EXPECT_EQ(NamesFile("1 Dobr\xA0\r\n2 A\x01"
                      "B\r\n3 X\xC4Y\r\n2 Jiny\r\n")
                .unreadable(),
            (std::vector<int>{2, 3}));
  EXPECT_EQ(NamesFile("4 Ji\xF8\xED\r\n", NamesEncoding::Utf8).unreadable(), std::vector<int>{4});
  EXPECT_EQ(NamesFile("4 Ji\xF8\xED\r\n", NamesEncoding::Utf8).writtenNameOf(4), "Ji??");
  EXPECT_TRUE(NamesFile("1 Nov\xC3\xA1k \xE2\x80\x93 Kr\xC3\xA1l\r\n").unreadable().empty());  // an en dash is text
}
