// The corrections file: its exact bytes, reading back, spacing, refused
// lines kept for the director, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "scorer/corrections_file.hpp"

using namespace scorer;

namespace {

// Corrections are carried between memory and text by formatCorrections and parseCorrections, and
// the tests compare the bytes, the lists of each round and the problems reported. A line that
// can't be accepted goes unchanged into the unread list, with a problem naming its line, and
// saving puts it back into the file. Text that has been written once must therefore survive any
// further reading and saving byte for byte.
Correction corr(int competitor, int round, int board, int points, int top, double pct, std::string reason) {
  return Correction{competitor, round, board, points, top, pct, std::move(reason)};
}

// Numbers that fill their column (-32768, -12345.67) still get a blank
// before them, so the numbers always read apart.
const char* kGolden =
    "Pair Sess  Board Points TScore %       Reason\r\n"
    "  7     1     3    -2    12   -16.67  Nedovolene vypujcovani krabic\r\n"
    "500     1     0     0     0    15.00  # Average plus(es) ... result > 60%\r\n"
    " 12     3    40 32767 -32768 -12345.67  \r\n";

// Covers what the written form must cope with: a percentage to be rounded (-16.666 becomes
// -16.67), a reason holding "#" and "%", values as wide as their columns, and an empty reason.
Corrections goldenLists() {
  Corrections c;
  c.add(corr(7, 1, 3, -2, 12, -16.666, "Nedovolene vypujcovani krabic"));
  c.add(corr(500, 1, 0, 0, 0, 15, "# Average plus(es) ... result > 60%"));
  c.add(corr(12, 3, 40, 32767, -32768, -12345.67, ""));
  return c;
}

// The name beside the tournament file: the scorer writes it and the
// publisher reads it, so both take it from here.
TEST(CorrectionsFile, NameBesideTheTournamentFile) {
  // The name is cut at the first dot after the last slash, so KLUB.ZIMA.LIS gives KLUB.kor while
  // the dots in a folder's name don't count. Without a dot the ending is simply added.
  const std::pair<const char*, const char*> cases[] = {
      {"T.LIS", "T.kor"},
      {"ZIMA", "ZIMA.kor"},
      {"../turnaje.2026/ZIMA.LIS", "../turnaje.2026/ZIMA.kor"},
      {"/a/KLUB.ZIMA.LIS", "/a/KLUB.kor"},
  };
  for (auto [tournament, corrections] : cases) EXPECT_EQ(correctionsFileName(tournament), corrections) << tournament;
}

TEST(CorrectionsFile, GoldenBytesAndReadBack) {
  const std::string text = formatCorrections(goldenLists());
  EXPECT_EQ(text, kGolden);

  CorrectionsParse back = parseCorrections(text);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_TRUE(back.lists.unread.empty());
  ASSERT_EQ(back.lists.round(1).size(), 2u);
  EXPECT_DOUBLE_EQ(back.lists.round(1)[0].percentage, -16.67);  // two decimals once written
  // Whole records can be compared here because 15 loses nothing at two decimals; the first record
  // would differ, -16.67 against -16.666.
  EXPECT_EQ(back.lists.round(1)[1], goldenLists().round(1)[1]);
  EXPECT_EQ(back.lists.round(3), goldenLists().round(3));
  EXPECT_EQ(formatCorrections(back.lists), text) << "a written file reads back to the same bytes";
}

TEST(CorrectionsFile, AnySpacingLineEndsAndReasons) {
  const std::string reason40 = "0123456789012345678901234567890123456789";
  // Fields may be parted by tabs or any number of blanks, lines may end in LF or CRLF, and blank
  // lines and the final 0x1A pass without a problem. The percentage may have an exponent: 1e1 is
  // read as 10.
  const std::string text = std::string(kCorrectionsTitle) +
                           "\n"
                           "\t3 2  1 4 12\t12.347      leading blanks go\n"
                           "\n"
                           "   \r\n"
                           "4 2 0 0 0 0  " +
                           reason40 +
                           "more than forty\n"
                           "5 2 0 0 0 1e1\r\n"  // no reason
                           "\x1a";              // the old end-of-file mark
  CorrectionsParse p = parseCorrections(text);
  EXPECT_TRUE(p.problems.empty());
  const Corrections::List& l = p.lists.round(2);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], corr(3, 2, 1, 4, 12, 12.347, "leading blanks go"));
  EXPECT_EQ(l[1].reason, reason40) << "a full 40-character reason comes back whole";
  EXPECT_EQ(l[2], corr(5, 2, 0, 0, 0, 10, ""));
  // 12.347 is kept as typed in memory and comes back as 12.35 from the file.
  EXPECT_DOUBLE_EQ(parseCorrections(formatCorrections(p.lists)).lists.round(2)[0].percentage, 12.35);
}

TEST(CorrectionsFile, FirstLineIsTheTitleUnlessItHoldsACorrection) {
  // The first line is not skipped blindly: a file lacking the title would otherwise lose its first
  // correction.
  CorrectionsParse p = parseCorrections("  9 1 0 5 10 50.00  hand-made file without a title\r\n");
  ASSERT_EQ(p.lists.round(1).size(), 1u);
  EXPECT_EQ(p.lists.round(1)[0].competitor, 9);
  EXPECT_TRUE(parseCorrections("Pair Sess\r\n").lists.round(1).empty());
}

TEST(CorrectionsFile, RefusedLinesAreNamedAndKept) {
  const std::string text = std::string(kCorrectionsTitle) +
                           "\r\n"
                           "  1     1     0      3    12    25.00  good\r\n"
                           "  2    11     0      3    12    25.00  round eleven\r\n"
                           "  3     0     0      3    12    25.00  round zero\r\n"
                           "501     1     0      0     0     0.00  competitor\r\n"
                           "  0     1     0      0     0     0.00  nobody\r\n"
                           "  4     1    41      0     0     0.00  board\r\n"
                           "  5     1     0  40000     0     0.00  points\r\n"
                           "  6     1     0      0     0      abc  percentage\r\n"
                           "  7     1     0      0     0      nan  not a number\r\n"
                           "  8     1\r\n"
                           "\x01\xff\x80 junk\r\n"
                           "  9     2     1      1     2    50.00  also good\r\n";
  CorrectionsParse p = parseCorrections(text);
  EXPECT_EQ(p.lists.round(1).size(), 1u);
  EXPECT_EQ(p.lists.round(2).size(), 1u);
  // Line numbers count from 1 with the title included, so the good line is 2 and the first refused
  // one 3. A value out of range is named with its interval; a line that can't be read as a
  // correction gets one common message, and so does "nan", though C's strtod would take it for a
  // number.
  const std::vector<CorrectionsProblem> expected = {
      {3, "kolo 11 mimo interval <1,10>"},
      {4, "kolo 0 mimo interval <1,10>"},
      {5, "hrac 501 mimo interval <1,500>"},
      {6, "hrac 0 mimo interval <1,500>"},
      {7, "rozdani 41 mimo interval <0,40>"},
      {8, "body 40000 mimo interval <-32768,32767>"},
      {9, "chybny zapis korekce"},
      {10, "chybny zapis korekce"},
      {11, "chybny zapis korekce"},
      {12, "chybny zapis korekce"},
  };
  EXPECT_EQ(p.problems, expected);
  ASSERT_EQ(p.lists.unread.size(), expected.size());
  EXPECT_EQ(p.lists.unread[0], "  2    11     0      3    12    25.00  round eleven");
  EXPECT_EQ(p.lists.unread[9], "\x01\xff\x80 junk");

  // Saving writes the refused lines back after the lists, unchanged.
  const std::string saved = formatCorrections(p.lists);
  // The line ends on both sides show that the refused line stands alone and whole, with nothing
  // put before or after it.
  EXPECT_NE(saved.find("\r\n  2    11     0      3    12    25.00  round eleven\r\n"), std::string::npos);
  CorrectionsParse again = parseCorrections(saved);
  EXPECT_EQ(again.lists.unread, p.lists.unread);
  EXPECT_EQ(again.problems.size(), expected.size());
  EXPECT_EQ(formatCorrections(again.lists), saved);
}

TEST(CorrectionsFile, DamagedFilesNeverCrash) {
  // The case with zero bytes gives its length, 7, because a string built from the bare literal
  // would end at the first zero and be empty.
  const std::string cases[] = {
      "",
      std::string(10000, '7'),
      std::string("\0\0\0\n\r\r\r", 7),
      "Pair\r1 1 0 0 0 0 x\r2 1 0 0 0 0 y\r",  // lone CRs: one line, the title
      std::string(kCorrectionsTitle) + "\r\n" + "1 1 0 0 0 " + std::string(5000, '9') + "\r\n",
      "1 1 0 0 0 0 " + std::string(10000, 'r'),
  };
  for (const std::string& text : cases) {
    CorrectionsParse p = parseCorrections(text);
    for (int r = 1; r <= kCorrectionRounds; ++r)
      for (const Correction& c : p.lists.round(r)) EXPECT_LE(c.reason.size(), kReasonMax);
    // Each refused line has exactly one problem, even in damaged input, so the two lists can be
    // matched by index.
    EXPECT_EQ(p.problems.size(), p.lists.unread.size());
    // The text is not looked at; formatting whatever was parsed must merely finish.
    formatCorrections(p.lists);
  }
}

}  // namespace
