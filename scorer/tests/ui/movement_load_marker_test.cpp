// A movement load that does not reach its end is told at the next start:
// the marker beside the tournament file is made before the first
// traveller is written and goes only when the last one is on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "entry_harness.hpp"
#include "fileio/fileio.hpp"
#include "movefile/movement_file.hpp"
#include "scorer/load_marker.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

const char* kLoad = "<Enter>SN<Enter>";  // round 1, "Stridani", "Nacteni", the proposed T.PNU
const char* kWarning = "Nacitani stridani T.PNU do kola 1 bylo preruseno";

void writeMovement() {
  const std::vector<movefile::Block> blocks = {{1, 1, {{3, 0, 12, 0, 0, 1, 2}}}};
  ASSERT_TRUE(fileio::writeWholeFile("T.PNU", movefile::formatMovement(blocks)).ok());
}

}  // namespace

TEST(MovementLoadMarker, ACompleteLoadLeavesNoMarkerAndNoWarning) {
  ScratchFolder tmp;
  makeTournament({});
  writeMovement();
  EntryRun r = runEntry(std::string(kLoad) + "<Esc><Esc>A");
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(travellerOnDisk("T.LIS", 1, 1, 1).lines[0].ns, 3);
  EXPECT_FALSE(fs::exists(loadMarkerName("T.LIS")));
  EntryRun again = runEntry("<Esc><Esc>A");
  EXPECT_FALSE(again.sawText("bylo preruseno"));
}

TEST(MovementLoadMarker, ALoadThatStoppedPartWayIsToldAtTheNextStart) {
  ScratchFolder tmp;
  makeTournament({});
  writeMovement();
  // The tournament file is away while the travellers are written (the
  // first write fails, as a kill would stop it), and back afterwards.
  const size_t loading = keyCount(kLoad) - 1;
  runEntry(std::string(kLoad) + "<Esc><Esc><Esc>A", {"T.LIS"}, [&](size_t i, const console::HeadlessBackend&) {
    if (i == loading) fs::rename("T.LIS", "AWAY.LIS");
    if (i == loading + 1) fs::rename("AWAY.LIS", "T.LIS");
  });
  ASSERT_TRUE(fs::exists(loadMarkerName("T.LIS")));

  EntryRun next = runEntry("<Esc><Esc><Esc>A");
  EXPECT_TRUE(next.sawText(kWarning)) << (next.screens.empty() ? "" : next.screens[0]);
  // Repeating the load clears the marker and the warning.
  runEntry(std::string("<Esc>") + kLoad + "<Esc><Esc>A");
  EXPECT_FALSE(fs::exists(loadMarkerName("T.LIS")));
  EXPECT_FALSE(runEntry("<Esc><Esc>A").sawText("bylo preruseno"));
}
