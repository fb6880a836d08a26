// The library of standard movements in examples/movements, checked from
// the files as the designer reads them, not from how they were made:
// every pair seated once a round, no pair plays a board set twice, a
// Howell's pairs meet every other pair exactly once, a Mitchell's pairs
// meet each pair of the other line at most once, every set is played
// equally often, the figures of the folder's README are the files' own
// and the Howells' are the best any movement can have; and the folder's
// catalog lists every file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mdf_files.hpp"
#include "talvo/cards.hpp"
#include "talvo/catalog.hpp"
#include "talvo/comparisons.hpp"
#include "talvo/description.hpp"
#include "talvo/export.hpp"
#include "talvo/validate.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"
#include "text/lines.hpp"
#include "text/trim.hpp"

namespace talvo {
namespace {

const std::string kLibrary = std::string(SUITE_SOURCE_DIR) + "/examples/movements";

std::vector<std::string> libraryFiles() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(kLibrary))
    if (isDescriptionFileName(e.path().filename().string())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Play {
  int round, table, north, east, firstBoard;
};

// Every table of every round as competitor numbers and the set's first board.
std::vector<Play> playsOf(const Movement& m) {
  std::vector<Play> plays;
  for (int r = 1; r <= m.roundCount; ++r)
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& c = m.cell(t, r);
      plays.push_back({r, t, m.competitor(c.north).number, m.competitor(c.east).number,
                       m.boardSet(c.boardSet).firstBoard});
    }
  return plays;
}

Movement load(const std::string& name) {
  DescriptionRead r = readDescription(testing::readFile(kLibrary + "/" + name));
  EXPECT_TRUE(r.ok) << name << ": " << r.error << " at line " << r.line;
  return r.movement;
}

TEST(MovementLibrary, HasTheHowellsAndTheCommonMitchells) {
  std::vector<std::string> files = libraryFiles();
  std::vector<std::string> expected = {"MITCH05.MDF", "MITCH06S.MDF", "MITCH07.MDF", "MITCH08R.MDF"};
  for (int t = 3; t <= 10; ++t) expected.push_back("HOWELL" + std::to_string(t) + ".MDF");
  for (int t = 5; t <= 15; ++t) expected.push_back("MITCH" + text::formatted("%02d", t) + "A.MDF");
  for (const std::string& name : expected) EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

TEST(MovementLibrary, EveryPairSitsOnceARoundAndPlaysNoSetTwice) {
  for (const std::string& name : libraryFiles()) {
    Movement m = load(name);
    EXPECT_TRUE(validateMovement(m).empty()) << name;
    std::map<int, std::set<int>> setsPlayed;
    for (int r = 1; r <= m.roundCount; ++r) {
      std::multiset<int> seated;
      for (const Play& p : playsOf(m))
        if (p.round == r) {
          seated.insert(p.north);
          seated.insert(p.east);
        }
      std::set<int> distinct(seated.begin(), seated.end());
      EXPECT_EQ(distinct.size(), seated.size()) << name << " round " << r;
      EXPECT_EQ(static_cast<int>(distinct.size()), m.competitorCount) << name << " round " << r;
    }
    for (const Play& p : playsOf(m))
      for (int pair : {p.north, p.east})
        EXPECT_TRUE(setsPlayed[pair].insert(p.firstBoard).second)
            << name << ": pair " << pair << " plays board " << p.firstBoard << " again in round " << p.round;
  }
}

// Matchpoints compare the results of a board: a set played less often
// than the others gives its pairs fewer comparisons.
TEST(MovementLibrary, EveryTablePlaysASetEveryRoundAndEverySetIsPlayedEquallyOften) {
  for (const std::string& name : libraryFiles()) {
    Movement m = load(name);
    std::map<int, int> timesPlayed;  // first board -> tables that play the set
    for (int s = 1; s <= m.setCount; ++s) timesPlayed[m.boardSet(s).firstBoard] = 0;
    for (const Play& p : playsOf(m)) {
      EXPECT_NE(m.cell(p.table, p.round).boardSet, 0) << name << ": table " << p.table << " round " << p.round;
      ++timesPlayed[p.firstBoard];
    }
    const int expected = m.tableCount * m.roundCount / m.setCount;
    for (const auto& [board, times] : timesPlayed)
      EXPECT_EQ(times, expected) << name << ": the set from board " << board << " is played " << times << " times";
  }
}

TEST(MovementLibrary, HowellPairsMeetEveryOtherPairExactlyOnce) {
  int howells = 0;
  for (const std::string& name : libraryFiles()) {
    if (name.rfind("HOWELL", 0) != 0) continue;
    ++howells;
    Movement m = load(name);
    const int pairs = 2 * m.tableCount;
    EXPECT_EQ(m.roundCount, pairs - 1) << name;
    std::map<std::pair<int, int>, int> meetings;
    for (const Play& p : playsOf(m)) ++meetings[{std::min(p.north, p.east), std::max(p.north, p.east)}];
    std::set<int> numbers;
    for (int k = 1; k <= m.competitorCount; ++k) numbers.insert(m.competitor(k).number);
    for (int a : numbers)
      for (int b : numbers)
        if (a < b) {
          EXPECT_EQ(meetings[std::make_pair(a, b)], 1) << name << ": pairs " << a << " and " << b;
        }
    EXPECT_EQ(meetings.size(), static_cast<size_t>(pairs * (pairs - 1) / 2)) << name;
  }
  EXPECT_EQ(howells, 8);
}

// The lines are the pairs' directions in round 1.  A Mitchell keeps them
// apart, except that the arrow-switch files (MITCHnnA) seat both lines the
// other way round in their last round.
TEST(MovementLibrary, MitchellPairsMeetAPairOfTheOtherLineAtMostOnce) {
  for (const std::string& name : libraryFiles()) {
    if (name.rfind("MITCH", 0) != 0) continue;
    Movement m = load(name);
    const bool arrowSwitch = name.find("A.MDF") != std::string::npos;
    std::set<int> northLine, eastLine;
    for (const Play& p : playsOf(m))
      if (p.round == 1) {
        northLine.insert(p.north);
        eastLine.insert(p.east);
      }
    std::set<std::pair<int, int>> met;
    for (const Play& p : playsOf(m)) {
      const bool switched = arrowSwitch && p.round == m.roundCount;
      const int northLinePair = switched ? p.east : p.north;
      const int eastLinePair = switched ? p.north : p.east;
      EXPECT_EQ(northLine.count(northLinePair), 1u) << name << ": round " << p.round << " table " << p.table;
      EXPECT_EQ(eastLine.count(eastLinePair), 1u) << name << ": round " << p.round << " table " << p.table;
      EXPECT_TRUE(met.insert({northLinePair, eastLinePair}).second)
          << name << ": " << northLinePair << " meets " << eastLinePair << " again";
    }
  }
}

// "Tisk" lays out every movement of the library as table cards.
TEST(MovementLibrary, EveryMovementPrintsItsTableCards) {
  for (const std::string& name : libraryFiles()) {
    TableCards cards = makeTableCards(load(name), false);
    EXPECT_EQ(cards.fault, "") << name;
    EXPECT_NE(cards.text.find("Table number: " + text::num(load(name).tableCount, 2)), std::string::npos) << name;
  }
}

// "Export" writes every movement whole: every board in a block of its
// own, none above 40, none with more seatings than a traveller has rows.
TEST(MovementLibrary, EveryMovementExportsWhole) {
  for (const std::string& name : libraryFiles()) {
    const Movement m = load(name);
    const std::vector<movefile::Block> blocks = exportBlocks(m, RowOrder::FromTop);
    EXPECT_EQ(static_cast<int>(blocks.size()), m.setCount * m.boardsPerSet) << name;
    EXPECT_EQ(boardsBeyondMovementFile(m), BoardRange{}) << name;
    EXPECT_EQ(firstOverfullBoard(blocks), OverfullBoard{}) << name;
  }
}

// "Nacteni" of a library file never shows the note about pairs meeting
// twice or sets played unequally often.
TEST(MovementLibrary, NoMovementGetsANote) {
  for (const std::string& name : libraryFiles()) EXPECT_TRUE(movementNotes(load(name)).empty()) << name;
}

// One row of a figures table in the README: | file | tables | rounds |
// sets | boards a set | meets | four figures |.
struct ReadmeRow {
  std::string file;
  std::vector<int> counts;  // tables, rounds, sets, boards a set
  std::string meets;
  std::vector<int> figures;
};

std::vector<ReadmeRow> readmeRows(std::string_view readme) {
  std::vector<ReadmeRow> rows;
  for (std::string_view line : text::splitLines(readme)) {
    std::vector<std::string> cells;
    size_t start = 1;
    for (size_t bar; line.size() > 1 && line[0] == '|' && (bar = line.find('|', start)) != std::string_view::npos;
         start = bar + 1) {
      std::string cell(line.substr(start, bar - start));
      text::trimSpaces(cell);
      cells.push_back(cell);
    }
    if (cells.size() != 10 || !isDescriptionFileName(cells[0])) continue;
    ReadmeRow row{cells[0], {}, cells[5], {}};
    for (int i : {1, 2, 3, 4}) row.counts.push_back(std::stoi(cells[static_cast<size_t>(i)]));
    for (int i : {6, 7, 8, 9}) row.figures.push_back(std::stoi(cells[static_cast<size_t>(i)]));
    rows.push_back(row);
  }
  return rows;
}

constexpr std::string_view kHowellMeetings = "every other pair once";
constexpr std::string_view kMitchellMeetings = "other line, at most once";

// What in the movement differs from its README row; empty when nothing.
std::vector<std::string> rowFaults(const ReadmeRow& row, const Movement& m) {
  std::vector<std::string> faults;
  auto expect = [&](int shown, int actual, const char* what) {
    if (shown != actual)
      faults.push_back(row.file + ": " + what + " " + std::to_string(actual) + ", README " + std::to_string(shown));
  };
  expect(row.counts[0], m.tableCount, "tables");
  expect(row.counts[1], m.roundCount, "rounds");
  expect(row.counts[2], m.setCount, "sets");
  expect(row.counts[3], m.boardsPerSet, "boards a set");
  const Comparisons c = compareBoards(m);
  std::vector<bool> northLine(static_cast<size_t>(c.count) + 1, false);
  for (int t = 1; t <= m.tableCount; ++t) northLine[m.cell(t, 1).north] = true;
  for (int p = 1; p <= c.count; ++p)
    for (int q = p + 1; q <= c.count; ++q) {
      const int met = c.meetingsOf(p, q);
      const bool sameLine = northLine[static_cast<size_t>(p)] == northLine[static_cast<size_t>(q)];
      const bool fits = row.meets == kHowellMeetings ? met == 1 : sameLine ? met == 0 : met <= 1;
      if (!fits)
        faults.push_back(row.file + ": pairs " + std::to_string(m.competitor(p).number) + " and " +
                         std::to_string(m.competitor(q).number) + " meet " + std::to_string(met) + " times");
    }
  if (row.meets == kHowellMeetings) {
    const Balance b = balanceOf(c);
    expect(row.figures[0], b.same.min, "same min");
    expect(row.figures[1], b.same.max, "same max");
    expect(row.figures[2], b.net.min, "net min");
    expect(row.figures[3], b.net.max, "net max");
  } else if (row.meets == kMitchellMeetings) {
    const LineBalance b = lineBalanceOf(m, c);
    expect(row.figures[0], b.crossLine.min, "cross-line min");
    expect(row.figures[1], b.crossLine.max, "cross-line max");
    expect(row.figures[2], b.withinLine.min, "within-line min");
    expect(row.figures[3], b.withinLine.max, "within-line max");
  } else {
    faults.push_back(row.file + ": meets \"" + row.meets + "\"");
  }
  return faults;
}

const std::string kReadme = kLibrary + "/README.md";

TEST(MovementLibrary, ReadmeRowOfEveryFileGivesItsFigures) {
  const std::vector<ReadmeRow> rows = readmeRows(testing::readFile(kReadme));
  std::set<std::string> listed;
  for (const ReadmeRow& row : rows) {
    EXPECT_TRUE(listed.insert(row.file).second) << row.file << " has two rows";
    for (const std::string& fault : rowFaults(row, load(row.file))) ADD_FAILURE() << fault;
  }
  for (const std::string& name : libraryFiles()) EXPECT_EQ(listed.count(name), 1u) << name << " has no row";
}

// No movement does better than the README's Howells: every net equal (0)
// for an even number of tables; for an odd number every net can never be
// 0 (that would be a Hadamard matrix of order 2n), and here it is 0 or
// two sets' boards either way.
TEST(MovementLibrary, ReadmeHowellsAreAsBalancedAsAnyCanBe) {
  int howells = 0;
  for (const ReadmeRow& row : readmeRows(testing::readFile(kReadme))) {
    if (row.meets != kHowellMeetings) continue;
    ++howells;
    const int tables = row.counts[0];
    const int bound = tables % 2 == 0 ? 0 : 2 * row.counts[3];
    EXPECT_EQ(row.figures[2], -bound) << row.file;
    EXPECT_EQ(row.figures[3], bound) << row.file;
  }
  EXPECT_EQ(howells, 8);
}

// A Howell that loses its balance no longer matches its row: here
// HOWELL4 with the North and East pairs of table 2 exchanged in one round.
TEST(MovementLibrary, HowellWorseThanItsReadmeRowFails) {
  const std::vector<ReadmeRow> rows = readmeRows(testing::readFile(kReadme));
  const auto row = std::find_if(rows.begin(), rows.end(), [](const ReadmeRow& r) { return r.file == "HOWELL4.MDF"; });
  ASSERT_NE(row, rows.end());
  Movement m = load("HOWELL4.MDF");
  ASSERT_TRUE(rowFaults(*row, m).empty());
  SeatingCell& c = m.cell(2, 3);
  std::swap(c.north, c.east);
  const std::vector<std::string> faults = rowFaults(*row, m);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("HOWELL4.MDF: same min"), std::string::npos) << faults.front();
}

TEST(MovementLibrary, CatalogListsEveryFile) {
  std::vector<DescriptionSource> sources;
  for (const std::string& name : libraryFiles())
    sources.push_back({name, testing::readFile(text::concat({kLibrary, "/", name}))});
  CatalogText built = buildCatalogText(sources);
  EXPECT_TRUE(built.leftOut.empty());
  EXPECT_EQ(testing::readFile(kLibrary + "/TALVO.CAT"), built.text);
}

}  // namespace
}  // namespace talvo
