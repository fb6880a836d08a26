// The library of standard movements in examples/movements, checked from
// the files as the designer reads them, not from how they were made:
// every pair seated once a round, no pair plays a board set twice, a
// Howell's pairs meet every other pair exactly once, a Mitchell's North-
// South pairs meet each East-West pair at most once; and the folder's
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
#include "talvo/description.hpp"
#include "talvo/validate.hpp"
#include "text/columns.hpp"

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
  for (const char* expected : {"HOWELL3.MDF", "HOWELL4.MDF", "HOWELL5.MDF", "HOWELL6.MDF", "HOWELL7.MDF",
                               "HOWELL8.MDF", "MITCH05.MDF", "MITCH06S.MDF", "MITCH07.MDF", "MITCH08R.MDF"})
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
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
// than the others gives its pairs fewer comparisons.  Three tables are
// the exception the README names: no cycle of sets gives them five sets
// played three times each, so their Howell plays some sets once.
TEST(MovementLibrary, EveryTablePlaysASetEveryRoundAndEverySetIsPlayedEquallyOften) {
  for (const std::string& name : libraryFiles()) {
    Movement m = load(name);
    std::map<int, int> timesPlayed;  // first board -> tables that play the set
    for (int s = 1; s <= m.setCount; ++s) timesPlayed[m.boardSet(s).firstBoard] = 0;
    for (const Play& p : playsOf(m)) {
      EXPECT_NE(m.cell(p.table, p.round).boardSet, 0) << name << ": table " << p.table << " round " << p.round;
      ++timesPlayed[p.firstBoard];
    }
    if (m.tableCount == 3) continue;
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
  EXPECT_EQ(howells, 6);
}

TEST(MovementLibrary, MitchellPairsKeepTheirDirectionAndMeetAnOpponentOnce) {
  for (const std::string& name : libraryFiles()) {
    if (name.rfind("MITCH", 0) != 0) continue;
    Movement m = load(name);
    std::set<int> northSouth, eastWest;
    std::set<std::pair<int, int>> met;
    for (const Play& p : playsOf(m)) {
      northSouth.insert(p.north);
      eastWest.insert(p.east);
      EXPECT_TRUE(met.insert({p.north, p.east}).second) << name << ": " << p.north << " meets " << p.east << " again";
    }
    for (int pair : northSouth) EXPECT_EQ(eastWest.count(pair), 0u) << name << ": pair " << pair << " changes direction";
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

TEST(MovementLibrary, CatalogListsEveryFile) {
  std::vector<DescriptionSource> sources;
  for (const std::string& name : libraryFiles()) sources.push_back({name, testing::readFile(kLibrary + "/" + name)});
  CatalogText built = buildCatalogText(sources);
  EXPECT_TRUE(built.leftOut.empty());
  EXPECT_EQ(testing::readFile(kLibrary + "/TALVO.CAT"), built.text);
}

}  // namespace
}  // namespace talvo
