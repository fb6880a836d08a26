// Every movement of the library in examples/movements, loaded by the
// designer from its description file, exported, and loaded by the scorer
// into its travellers row for row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scorer_load.hpp"
#include "talvo/catalog.hpp"
#include "talvo/description.hpp"
#include "talvo/export.hpp"
#include "talvo/validate.hpp"

namespace {

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MovementLibraryToScorer, EveryLibraryMovementLoadsIntoTheScorer) {
  // Counts the description files met, since a loop that found none would otherwise pass without
  // checking anything.
  int movements = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(SUITE_SOURCE_DIR) + "/examples/movements")) {
    const std::string name = e.path().filename().string();
    if (!talvo::isDescriptionFileName(name)) continue;
    ++movements;
    talvo::DescriptionRead read = talvo::readDescription(readFile(e.path()));
    // Ends the whole test at the first unreadable description, while a failed EXPECT lets the
    // remaining movements run.
    ASSERT_TRUE(read.ok) << name << ": " << read.error;
    talvo::Movement& m = read.movement;
    EXPECT_TRUE(talvo::validateMovement(m).empty()) << name;
    for (auto order : {talvo::RowOrder::FromTop, talvo::RowOrder::North}) {
      // A new store for each order, so rows left from FromTop cannot make the North comparison
      // pass. It has one section, so the movement's letter must be A.
      scorer::TravellerStore store(1);
      movefile::ReadResult r = crossprogram::loadIntoScorer(talvo::exportMovementText(m, order), 1, false, store);
      ASSERT_EQ(r.outcome, movefile::ReadOutcome::Loaded) << name << ": " << r.note;
      crossprogram::expectRows(m, order, false, store, name);
    }
  }
  EXPECT_GE(movements, 6);
}

}  // namespace
