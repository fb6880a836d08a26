// The round's deal file: its name from the setting, the lenient reading
// of a board's line into the diagram, and reading forward through the
// file with a fresh read for an earlier board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dealcore/diagram.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/score_check.hpp"
#include "golden.hpp"

using namespace scorer;

namespace {

// The first deal lines of the deal printer's own usage text.
const char* const kDeal1 = " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984; ";
const char* const kDeal2 = " 2 N E AK3;K5;AK6;T9732; 8754;QJ942;J983;; QJ92;T873;Q;KQ54; T6;A6;T7542;AJ86; ";

std::string deal(int board) {
  std::string n = std::to_string(board);
  return std::string(n.size() < 2 ? " " : "") + n + " - N AKQJ;T98;765;432; ;;; ; ;;; ; ;;; ;";
}

struct DealFolder : ::testing::Test {
  std::filesystem::path dir, old;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / ("deals_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static Header tournament(const std::string& setting, int rounds) {
    Header h;
    h.setRounds(rounds);
    SettingsBlock s;
    s.setDealFile(setting);
    h.setSettings(s);
    return h;
  }
  // The deal file ROZ.ROZ of a one-round tournament, resolved.
  DealFile resolved(const std::string& bytes) {
    write("ROZ.ROZ", bytes);
    DealFile f;
    EXPECT_TRUE(f.resolve(tournament("ROZ.ROZ", 1), 1));
    return f;
  }
};

// The holding text as the diagram shows it (rows of a 35-wide diagram).
std::string row(const std::string& diagrams, int line) {
  size_t pos = 0;
  for (int i = 1; i < line; ++i) pos = diagrams.find("\r\n", pos) + 2;
  return diagrams.substr(pos, diagrams.find("\r\n", pos) - pos);
}

}  // namespace

TEST(DealFileName, RoundNumberReplacesTheFirstHash) {
  struct Case {
    const char* setting;
    int rounds, round;
    const char* name;
  } cases[] = {
      {"TURNAJ.ROZ", 1, 1, "TURNAJ.ROZ"},  // one round: the name as it stands
      {"TURN#.ROZ", 1, 1, "TURN#.ROZ"},    // one round keeps even a "#"
      {"VELKYT#.ROZ", 3, 3, "VELKYT3.ROZ"},
      {"VELKYT#.ROZ", 10, 10, "VELKYT10.ROZ"},  // the whole number, not "1"
      {"A#B#.ROZ", 10, 2, "A2B#.ROZ"},
      {"VELKYT.ROZ", 3, 3, ""},  // several rounds need a "#"
      {"", 1, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dealFileName(c.setting, c.rounds, c.round), c.name) << c.setting << " round " << c.round;
}

// The score checks take a board's vulnerability from its round's own file.
TEST_F(DealFolder, VulnerabilitiesOfARoundComeFromItsOwnFile) {
  write("T10.ROZ", std::string(kDeal2) + "\r\n" + kDeal2 + "\r\n");
  const Header h = tournament("T#.ROZ", 10);
  const BoardVulnerabilities ten = roundVulnerabilities(h, 10);
  EXPECT_EQ(ten[1], 'N');                         // the file's, where the standard cycle has none
  EXPECT_EQ(ten[3], 'E');                         // past the file's lines: the standard one
  EXPECT_EQ(roundVulnerabilities(h, 3)[1], '-');  // no T3.ROZ
}

TEST_F(DealFolder, ResolvesTheFileOfTheRoundOnlyWhenItCanBeRead) {
  write("T3.ROZ", std::string(kDeal1) + "\r\n");
  write("T10.ROZ", std::string(kDeal2) + "\r\n");
  const Header h = tournament("T#.ROZ", 10);
  EXPECT_EQ(resolveDealFile(h, 3), "T3.ROZ");
  EXPECT_EQ(resolveDealFile(h, 10), "T10.ROZ");
  EXPECT_EQ(resolveDealFile(h, 1), "");  // T1.ROZ does not exist
  std::filesystem::create_directory("T4.ROZ");
  EXPECT_EQ(resolveDealFile(h, 4), "");  // a folder is no deal file

  // Round 10 prints its own file's deal, not round 1's.
  write("T1.ROZ", std::string(kDeal1) + "\r\n");
  DealFile f;
  ASSERT_TRUE(f.resolve(h, 10));
  EXPECT_EQ(f.resolvedName(), "T10.ROZ");
  EXPECT_NE(f.printDeals(1, 1, 35).find("DEAL 2"), std::string::npos);

  EXPECT_FALSE(f.resolve(tournament("T.ROZ", 10), 3));
  EXPECT_EQ(f.resolvedName(), "");
  EXPECT_EQ(f.printDeals(1, 1, 35), "");
}

TEST_F(DealFolder, DiagramCentredInFortyAndSeventyColumns) {
  DealFile f = resolved(std::string(kDeal1) + "\r\n" + kDeal2 + "\r\n");
  scorer::testing::expectGolden("deal1_width40.txt", f.printDeals(1, 1, 40));
  scorer::testing::expectGolden("deal2_width70.txt", f.printDeals(2, 1, 70));
  // Below 35 counts as 35: no blanks around the box.
  std::string narrow = f.printDeals(1, 1, 10);
  EXPECT_EQ(row(narrow, 1), "+---------------------------------+");
  // Several deals side by side, each in its own width.
  std::string two = f.printDeals(1, 2, 36);
  EXPECT_EQ(row(two, 11), " +--S------------------------------+  +--S------------------------------+ ");
}

TEST_F(DealFolder, HoldingsReadLeniently) {
  struct Case {
    const char* what;
    std::string line;
    int row;           // diagram row (1-11)
    size_t column;     // 0-based column in the 35-wide row
    const char* text;  // the 9 characters there
  } cases[] = {
      {"club void of South", kDeal2, 10, 13, "-        "},
      {"spade void in the hand's first column", " 3 E S ;AKQJ52;T93;KQT4;", 2, 13, "-        "},
      {"short line: West missing", " 4 B W AKQ;;;; 2;;;;", 4, 2, "-        "},
      {"short line: a suit cut off", " 5 N N AKQ", 3, 13, "-        "},
      {"ten-card suit keeps 8 and +", " 6 E E AKQJT98765;K;;; ", 2, 13, "AKQJT987+"},
      {"the suit after a long one reads normally", " 6 E E AKQJT98765;K;;; ", 3, 13, "K        "},
      {"nine cards fit exactly", " 7 - S AKQJT9876;;;;", 2, 13, "AKQJT9876"},
      {"control bytes print as ?",
       std::string(" 8 - W A\x1b"
                   "K;;;;"),
       2, 13, "A?K      "},
      // A file saved as UTF-8 by an editor may begin with a byte-order
      // mark; the columns of board 1 count from after it.
      {"byte-order mark: board number", "\xEF\xBB\xBF" + std::string(kDeal1), 2, 0, "| DEAL 1 "},
      {"byte-order mark: North's spades", "\xEF\xBB\xBF" + std::string(kDeal1), 2, 13, "T9762    "},
      {"byte-order mark: South's spades", "\xEF\xBB\xBF" + std::string(kDeal1), 7, 13, "3        "},
  };
  for (const Case& c : cases) {
    DealFile f = resolved(c.line + "\r\n");
    std::string d = f.printDeals(1, 1, 35);
    ASSERT_FALSE(d.empty()) << c.what;
    EXPECT_EQ(row(d, c.row).substr(c.column, 9), c.text) << c.what;
  }
}

TEST_F(DealFolder, ForwardForLaterBoardsFreshReadForAnEarlierOne) {
  std::string file;
  for (int b = 1; b <= 8; ++b) file += deal(b) + "\r\n";
  DealFile f = resolved(file);
  EXPECT_NE(f.printDeals(5, 1, 35).find("DEAL 5"), std::string::npos);
  EXPECT_EQ(f.nextLine(), 6);
  // The file changes on disk: boards read forward still come from what
  // was read, an earlier board reads the file again.
  std::string changed;
  for (int b = 1; b <= 8; ++b) changed += deal(b + 20) + "\r\n";
  write("ROZ.ROZ", changed);
  EXPECT_NE(f.printDeals(6, 1, 35).find("DEAL 6"), std::string::npos);
  EXPECT_NE(f.printDeals(2, 1, 35).find("DEAL22"), std::string::npos);
  EXPECT_EQ(f.nextLine(), 3);
  f.close();
  EXPECT_FALSE(f.isOpen());
  EXPECT_NE(f.printDeals(3, 1, 35).find("DEAL23"), std::string::npos);  // opens again by itself
}

TEST_F(DealFolder, DamagedFilesPrintWhatTheyHoldAndNoOtherBoard) {
  std::string huge(100000, 'K');
  struct Case {
    const char* what;
    std::string bytes;
    int board;
    const char* label;  // the "DEAL nn" the board shows, or nullptr for none
  } cases[] = {
      {"fewer lines than boards", deal(1) + "\r\n" + deal(2) + "\r\n", 3, nullptr},
      {"LF only", deal(1) + "\n" + deal(2) + "\n" + deal(3) + "\n", 3, "DEAL 3"},
      {"CR only", deal(1) + "\r" + deal(2) + "\r" + deal(3) + "\r", 3, "DEAL 3"},
      {"no line end at the end", deal(1) + "\r\n" + deal(2), 2, "DEAL 2"},
      {"a blank line has no deal", deal(1) + "\r\n\r\n" + deal(3) + "\r\n", 2, nullptr},
      {"the board after a blank line", deal(1) + "\r\n\r\n" + deal(3) + "\r\n", 3, "DEAL 3"},
      {"a 100 000-byte line is one board", " 1 - N " + huge + "\r\n" + deal(2) + "\r\n", 2, "DEAL 2"},

      {"binary junk", std::string("\0\xff\x01;;\x1a\n", 7) + deal(2) + "\n", 2, "DEAL 2"},
      {"empty file", "", 1, nullptr},
  };
  for (const Case& c : cases) {
    DealFile f = resolved(c.bytes);
    std::string d = f.printDeals(c.board, 1, 40);
    if (!c.label) {
      EXPECT_EQ(d, "") << c.what;
      continue;
    }
    EXPECT_NE(d.find(c.label), std::string::npos) << c.what << "\n" << d;
    EXPECT_EQ(d.size(), size_t{dealcore::kDiagramLines} * (40 + 2)) << c.what;  // 11 whole rows
  }
  // Its hands are far out of their columns: no deal to draw.
  EXPECT_EQ(resolved(" 1 - N " + huge + "\r\n").printDeals(1, 1, 40), "  Rozdani 1: radek neni rozdani\r\n");
  // A board past the end marks the end met; an earlier board still prints.
  DealFile f = resolved(deal(1) + "\r\n");
  EXPECT_EQ(f.printDeals(2, 1, 35), "");
  EXPECT_NE(f.printDeals(1, 1, 35), "");
}
