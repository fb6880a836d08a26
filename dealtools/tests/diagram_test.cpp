// The deal diagram, the deal checks and the printer's rows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "dealcore/diagram.hpp"
#include "dealtools/deal_printer.hpp"

using namespace dealcore;
using namespace dealtools;

namespace {

// Checks the way from a deal line to the printed page: readLenientDeal fills a deal, drawDiagram
// makes its rows, checkDeal lists what is wrong with its cards, and printDeals joins these for a
// whole file. The first tests call the single steps, the later ones go through print and compare
// the output file with the console text. This board has 78 columns and no line end, so tests that
// build files from it add CR LF themselves.
const std::string kBoard1 = " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;";

// Board 9: North's spades hold eleven cards, the vulnerability is unknown.
const std::string kCrazyBoard = " 9 X N AKQJT987654;;;;   4;;;;             ;;;;              ;;;;             \r\n";

// Opened in binary so that CR LF is compared byte for byte. A file that can't be opened is
// recorded as a failure and read as empty; a fatal assertion is not possible in a function that
// returns a value.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/dealtools/tests/golden/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string diagram(const std::string& line) {
  LenientDeal deal;
  readLenientDeal(line, HandLimit::kOwnColumns, deal);
  std::string text;
  // Rows are fixed-width and carry no line end. The line feed added here is only for comparing;
  // the printer itself ends its lines with CR LF.
  for (const DiagramLine& row : drawDiagram(deal)) {
    text.append(row.data(), row.size());
    text += '\n';
  }
  return text;
}

struct Printed {
  std::string output, console;
};

// Every run through here must also finish without a read or write failure, so the tests need not
// ask for that themselves.
Printed print(const std::string& input, int perRow = 4, bool checks = true) {
  StringSource source(input);
  StringSink out, console;
  PrintResult r = printDeals(source, PrinterOptions{perRow, checks}, out, console);
  EXPECT_FALSE(r.writeFailed || r.readFailed);
  return {out.text(), console.text()};
}

// Every line, the last included, must end with CR LF. Text after the last CR LF fails the test and
// is left out of the result. A lone line feed stays inside its line, where the width checks would
// notice it.
std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF";
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

}  // namespace

TEST(DealDiagram, DrawsBoardOneExactly) {
  EXPECT_EQ(diagram(kBoard1),
            "+---------------------------------+\n"
            "| DEAL 1     T9762           N/-- |\n"
            "|            T9743                |\n"
            "| A8         8          KQJ54     |\n"
            "| 8652       J6         QJ        |\n"
            "| T974                  53        |\n"
            "| Q53        3          A984      |\n"
            "|            AK                   |\n"
            "|  N         AKQJ62               |\n"
            "| W+E        KT72                 |\n"
            "+--S------------------------------+\n");
}

TEST(DealDiagram, VulnerabilityTexts) {
  // Each text fills three columns, the short ones with a blank, so the right frame stays in place.
  // A lower-case letter is as unknown as any other.
  const std::pair<char, const char*> table[] = {{'N', "NS "}, {'E', "EW "}, {'-', "-- "}, {'B', "ALL"},
                                                {'X', "???"}, {'n', "???"}, {' ', "???"}};
  for (auto [v, text] : table) EXPECT_EQ(vulnerabilityText(v), text) << v;
}

TEST(DealDiagram, AShortLineDrawsItsMissingHandsAsVoids) {
  std::string d = diagram(" 7 B W AK");
  EXPECT_NE(d.find("| DEAL 7     AK              W/ALL|"), std::string::npos) << d;
  // This row holds West's spades, North's diamonds and East's spades, none of which the line
  // reaches. A void is drawn as "-", not left blank.
  EXPECT_NE(d.find("| -          -          -         |"), std::string::npos) << d;
}

TEST(DealCheck, ACleanDealHasNoFindings) {
  EXPECT_TRUE(checkDeal([] {
                LenientDeal d;
                readLenientDeal(kBoard1, HandLimit::kOwnColumns, d);
                return d;
              }())
                  .empty());
}

TEST(DealCheck, FindingsInTheirOrder) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> findings;
  };
  // Hand sizes are reported before single cards. In the first case the extra ace moves the other
  // hands one column right, so South is read as " 3;AK;..."; the blank is no card, and only
  // North's count of 14 is wrong.
  const std::vector<Case> cases = {
      // North also holds West's spade ace.
      {"card in two hands",
       " 1 - N AT9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;",
       {": A player has 14 cards.", ": Duplicate card: A of S"}},
      // North without the club six.
      {"card missing",
       " 1 - N T9762;T9743;8;J;  3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;",
       {": A player has 12 cards.", ": Missing card: 6 of C"}},
      // Lower case is copied but is no card.
      {"lower case",
       " 1 - N t9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;",
       {": A player has 12 cards.", ": Missing card: T of S"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LenientDeal d;
    readLenientDeal(c.line, HandLimit::kOwnColumns, d);
    EXPECT_EQ(checkDeal(d), c.findings);
  }
}

TEST(DealPrinter, FiveDealsMakeARowOfFourAndARowOfOne) {
  Printed p = print(golden("five_deals.roz"));
  EXPECT_EQ(p.output, golden("five_deals_row4.txt"));
  EXPECT_EQ(p.console, "");
  auto lines = splitCrLf(p.output);
  // Two rows of diagrams, each 11 lines high: the first is 4 * 35 = 140 wide, the second holds one
  // deal and is not padded to full width.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0].size(), 140u);
  EXPECT_EQ(lines[11].size(), 35u);
}

TEST(DealPrinter, SixteenPerRowAndOnePerRow) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += kBoard1 + "\r\n";
  // 16 * 35 = 560. The checks are on, so a finding would add a line of another width and fail here
  // too.
  for (const std::string& line : splitCrLf(print(sixteen, 16).output)) EXPECT_EQ(line.size(), 560u);
  auto single = splitCrLf(print(sixteen, 1).output);
  ASSERT_EQ(single.size(), 16u * 11u);
  for (const std::string& line : single) EXPECT_EQ(line.size(), 35u);
}

TEST(DealPrinter, EmptyInputPrintsNothingAndEveryLineIsADeal) {
  EXPECT_EQ(print("").output, "");
  // Two empty lines are two deals, each reported as empty hands.
  Printed p = print("\r\n\r\n", 4, false);
  auto lines = splitCrLf(p.output);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "| DEAL       -                /???|| DEAL       -                /???|");
}

TEST(DealPrinter, FindingsGoToTheFileBeforeTheRowAndToTheConsole) {
  const std::string crazy = kCrazyBoard;
  Printed p = print(kBoard1 + "\r\n" + crazy);
  auto lines = splitCrLf(p.output);
  ASSERT_GE(lines.size(), 3u);
  // North's spades are eleven characters for nine columns: eight cards and a "+", which counts as
  // no card, so 8 is reported. North's own 4 is dropped as well, so South's 4 is no duplicate.
  EXPECT_EQ(lines[0], "***   9: A player has 8 cards.");
  EXPECT_EQ(lines[1], "***   9: A player has 1 cards.");
  EXPECT_EQ(lines[2], "***   9: A player has 0 cards.");
  EXPECT_EQ(lines[3], "***   9: A player has 0 cards.");
  // The last 11 lines are the row of diagrams and all before them are findings. Board 9 is second
  // in the row, yet its findings come before the whole row.
  const size_t findings = lines.size() - 11;
  EXPECT_EQ(lines[findings], "+---------------------------------++---------------------------------+");
  EXPECT_NE(lines[findings + 1].find("| DEAL 9     AKQJT987+       N/???|"), std::string::npos);
  EXPECT_NE(p.output.find("***   9: Missing card: 3 of S\r\n"), std::string::npos);
  // Console: two crazy warnings while reading, the hand out of its
  // columns, the findings, then the vulnerability warning while drawing.
  std::istringstream console(p.console);
  std::string first, second, third, fourth;
  std::getline(console, first);
  std::getline(console, second);
  std::getline(console, third);
  std::getline(console, fourth);
  EXPECT_EQ(first, "*** WARNING: Too crazy board   9");
  EXPECT_EQ(second, "*** WARNING: Too crazy board   9");
  EXPECT_EQ(third, "*** WARNING Board   9: hand 1 out of its columns");
  EXPECT_EQ(fourth, "*** WARNING Board   9: A player has 8 cards.");
  EXPECT_EQ(p.output.find("out of its columns"), std::string::npos);  // the console's only
  EXPECT_TRUE(
      p.console.ends_with("*** WARNING Board   9: Missing card: 2 of C\n"
                          "*** WARNING Board   9: unknown vulnerability.\n"));
}

TEST(DealPrinter, ChecksOffStillWarnsOfOverlongSuits) {
  const std::string crazy = kCrazyBoard;
  // The "X" for vulnerability gets no warning either, so that one belongs to the checks, while the
  // warnings about overlong suits do not.
  Printed p = print(crazy, 4, false);
  EXPECT_EQ(p.console, "*** WARNING: Too crazy board   9\n*** WARNING: Too crazy board   9\n");
  EXPECT_EQ(splitCrLf(p.output).size(), 11u);
}

// A hand a card short or long is told once for its line, on the console
// only and with the checks on; the output is the same as without it.
TEST(DealPrinter, AHandOutOfItsColumnsIsToldOnTheConsole) {
  // South has a card too few: its last ";" stands in column 41.
  const std::string shifted = " 2 N E AK3;K5;AK6;T9732; 754;QJ942;J983;;  QJ92;T873;Q;KQ54; T6;A6;T7542;AJ86; \r\n";
  Printed on = print(kBoard1 + "\r\n" + shifted);
  EXPECT_NE(on.console.find("*** WARNING Board   2: hand 2 out of its columns\n"), std::string::npos) << on.console;
  EXPECT_EQ(on.console.find("Board   1: hand"), std::string::npos) << on.console;
  EXPECT_EQ(on.output.find("out of its columns"), std::string::npos);
  Printed off = print(kBoard1 + "\r\n" + shifted, 4, false);
  EXPECT_EQ(off.console.find("out of its columns"), std::string::npos) << off.console;
  // Apart from the card findings, the output is the one without checks.
  std::vector<std::string> diagrams;
  // Findings start with "***" and diagram rows with "+" or "|", so dropping the former leaves
  // exactly the diagrams to compare with the run without checks.
  for (const std::string& l : splitCrLf(on.output))
    if (!l.starts_with("***")) diagrams.push_back(l);
  EXPECT_EQ(diagrams, splitCrLf(off.output));
}
