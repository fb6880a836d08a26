// The whole-screen snapshot helper: what a snapshot file holds, how a
// difference reads, and regeneration through UPDATE_GOLDEN.
#include "screen_snapshot.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using namespace console;
using namespace console::testing;

namespace {

// Cells are addressed as column, then row, both from 1. The tests below spell out these exact
// cells, so any change here changes their expected strings.
ScreenShot sample() {
  ScreenShot s;
  const std::string_view text = "Menu";
  for (size_t i = 0; i < text.size(); ++i)
    cellAt(s.image, 3 + static_cast<int>(i), 1).ch = static_cast<uint8_t>(text[i]);
  // These are single-byte character codes; the rendered snapshot is expected to show them as the
  // UTF-8 characters ╔ and ═.
  cellAt(s.image, 1, 2).ch = 0xC9;  // double frame corner
  cellAt(s.image, 2, 2).ch = 0xCD;
  for (int c = 3; c <= 6; ++c) cellAt(s.image, c, 1).attr = 0x70;
  cellAt(s.image, 80, 25).attr = 0x8F;
  s.cursor.column = 7;
  s.cursor.line = 1;
  return s;
}

// getline drops each newline and gives no empty last entry for a trailing one, so the size is the
// number of lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) out.push_back(l);
  return out;
}

}  // namespace

TEST(ScreenSnapshot, TextRowsBetweenBarsAndAttributesByLetter) {
  const auto text = linesOf(renderSnapshot(sample()));
  ASSERT_EQ(text.size(), 26u);  // the heading and 25 rows, no attributes asked for
  EXPECT_EQ(text[0], "screen 80x25");
  EXPECT_EQ(text[1], " 1|  Menu" + std::string(74, ' ') + "|");
  EXPECT_EQ(text[2], " 2|╔═" + std::string(78, ' ') + "|");
  EXPECT_EQ(text[25], "25|" + std::string(80, ' ') + "|");

  const auto full = linesOf(renderSnapshot(sample(), SnapshotOptions{true}));
  // 26 text lines, the attribute legend, 25 attribute rows and the cursor line make 53, so the
  // last index is 52.
  ASSERT_EQ(full.size(), 26u + 1 + 25 + 1);
  EXPECT_EQ(full[26], "attributes a=07 b=70 c=8F");
  // Columns 1-2 keep the default 07, columns 3-6 hold 70, and the other 74 are default again.
  EXPECT_EQ(full[27], " 1|aabbbb" + std::string(74, 'a') + "|");
  EXPECT_EQ(full[51], "25|" + std::string(79, 'a') + "c|");
  EXPECT_EQ(full[52], "cursor 7,1 shown");
}

TEST(ScreenSnapshot, DifferenceShowsTheRowAndMarksTheColumns) {
  ScreenShot changed = sample();
  cellAt(changed.image, 4, 1).ch = 'E';
  const std::string d = describeSnapshotDifference(renderSnapshot(sample()), renderSnapshot(changed));
  // The caret follows 16 characters: a 10-wide label, the 3 of " 1|", and columns 1 to 3 before
  // the changed column 4.
  EXPECT_EQ(d, "expected:  1|  Menu" + std::string(74, ' ') + "|\n" +      //
                   "actual:    1|  MEnu" + std::string(74, ' ') + "|\n" +  //
                   std::string(10, ' ') + "      ^\n");
  // Only the attribute changed: the text alone compares equal.
  ScreenShot recoloured = sample();
  cellAt(recoloured.image, 1, 1).attr = 0x1F;
  EXPECT_EQ(renderSnapshot(recoloured), renderSnapshot(sample()));
  EXPECT_NE(renderSnapshot(recoloured, {true}), renderSnapshot(sample(), {true}));
}

TEST(ScreenSnapshot, UpdateWritesTheFileThenItCompares) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("snapshot_" + std::to_string(::getpid()) + ".screen")).string();
  ::setenv("UPDATE_GOLDEN", "1", 1);
  expectScreen(sample(), path, {true});
  ::unsetenv("UPDATE_GOLDEN");
  // The variable must be unset by now, so that this call and the next compare with the file
  // instead of rewriting it.
  expectScreen(sample(), path, {true});
  ScreenShot changed = sample();
  // The M keeps its character and only goes from 70 to 07, so the failure depends on attributes
  // being included.
  cellAt(changed.image, 3, 1).attr = 0x07;
  EXPECT_NONFATAL_FAILURE(expectScreen(changed, path, {true}), "screen differs from");
  std::filesystem::remove(path);
  EXPECT_NONFATAL_FAILURE(expectScreen(sample(), path), "missing screen snapshot");
}
