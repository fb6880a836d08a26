/*
 * Checks how typed text becomes numbers and file names, and how file names come back as console
 * text. Names are typed in a one-byte code page and turned into UTF-8 for the file system. On the
 * way back, what cannot be shown becomes a question mark.
 */
#include "boardturn/typed.hpp"

#include <gtest/gtest.h>

#include <climits>


namespace boardturn {
namespace {

TEST(ParseWholeNumber, TakesOneWholeNumberWithBlanksAround) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // An empty want means refused, which is not the same as a typed 0. Numbers beyond the range of
  // int are clamped to its limits, not refused.
  const Case cases[] = {
      {"12", 12},
      {"  7 ", 7},
      {"-3", -3},
      {"+4", 4},
      {"0", 0},
      {"", {}},
      {"   ", {}},
      {"abc", {}},
      {"12a", {}},
      {"1 2", {}},
      {"-", {}},
      {"3.5", {}},
      {"99999999999999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.want) << '"' << c.text << '"';
}

TEST(WithoutExtension, KeepsThePartBeforeTheFirstDot) {
  EXPECT_EQ(withoutExtension("TURNAJ"), "TURNAJ");
  EXPECT_EQ(withoutExtension("turnaj.pnu"), "turnaj");
  EXPECT_EQ(withoutExtension("A.B.C"), "A");
  EXPECT_EQ(withoutExtension(".PNU"), "");
}

TEST(FileNames, AsciiPassesBothWaysAndBrokenUtf8ShowsAsQuestionMarks) {
  EXPECT_EQ(toFileSystemName("TURNAJ_1"), "TURNAJ_1");
  EXPECT_EQ(toConsoleText("TURNAJ_1.PNV"), "TURNAJ_1.PNV");
  EXPECT_EQ(toConsoleText("a\xC3"), "a?");  // cut in the middle of a character
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(toConsoleText("a\x80"
                          "b"),
            "a?b");                               // a stray continuation byte
  EXPECT_EQ(toConsoleText("\xE2\x82\xAC"), "?");  // the euro sign: not in the code page
}

TEST(FileNames, CzechLettersTypedInKamenickyNameUtf8Files) {
  // "Kolín Žďár" typed as Kamenicky bytes
  const std::string typed = "Kol\xA1n \x92\x83\xA0r";
  EXPECT_EQ(toFileSystemName(typed), "Kol\u00EDn \u017D\u010F\u00E1r");
  EXPECT_EQ(toConsoleText(toFileSystemName(typed)), typed);
}

}  // namespace
}  // namespace boardturn
