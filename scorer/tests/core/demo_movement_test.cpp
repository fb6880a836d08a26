// The demo ships the movement file its round's seatings came from: loaded
// into the demo's travellers it changes no seating, and every line has
// its table and round (score entry at the tables needs both).
#include <gtest/gtest.h>

#include "fileio/fileio.hpp"
#include "movefile/movement_file.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/tournament_file.hpp"

namespace scorer {
namespace {

const std::string kDemo = std::string(SUITE_SOURCE_DIR) + "/examples/demo/";

TEST(DemoMovement, LoadsIntoTheDemosSeatingsUnchanged) {
  Header header;
  TravellerStore store;
  ASSERT_TRUE(loadRound(kDemo + "DEMO.LIS", header, 1, store).ok());
  std::string text;
  ASSERT_TRUE(fileio::readWholeFile(kDemo + "DEMO.PNU", text).ok());
  // Read with the tournament's own settings, as the scorer's load and stolek read it.
  const movefile::ReadResult read =
      movefile::readMovement(text, movefile::ReadOptions{.sections = header.sections(),
                                                         .withoutFirstLineUp = header.settings().withoutFirstLineUp(),
                                                         .tableAndRound = true});
  ASSERT_EQ(read.outcome, movefile::ReadOutcome::Loaded) << read.note;
  ASSERT_EQ(read.blocks.size(), 28u);  // 14 boards in each of two sections
  for (const movefile::Block& b : read.blocks) {
    ASSERT_EQ(b.lines.size(), 7u);
    for (size_t k = 0; k < b.lines.size(); ++k) {
      EXPECT_EQ(b.lines[k].round, static_cast<int>(k) + 1) << "board " << b.board;
      EXPECT_GE(b.lines[k].table, 1);
      EXPECT_LE(b.lines[k].table, 7);
    }
  }
  const uint32_t before = seatingsCrc(store);
  TravellerStore loaded = store;
  applyMovement(read.blocks, false, loaded);
  EXPECT_EQ(seatingsCrc(loaded), before);
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= 2; ++s) EXPECT_EQ(loaded.at(b, s).lines, store.at(b, s).lines) << b << " " << s;
}

}  // namespace
}  // namespace scorer
