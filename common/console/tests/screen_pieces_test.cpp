// The screen pieces both toolkits draw with: saved areas, the double
// frame, text at a position and the console-state guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/frame.hpp"
#include "console/headless.hpp"
#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "console/text_at.hpp"

using namespace console;

namespace {

// Checks that saved areas, frames, positioned text and the state guard change just the cells and
// state they should. Each test acts through a console on its own headless backend and reads the
// cells back. The backend must stay declared before the console, which is constructed from it.
// Columns and lines count from 1, and row() includes both ends.
struct ScreenPieces : ::testing::Test {
  HeadlessBackend backend;
  Console con{backend};

  // Every cell different, so that a cell put back in the wrong place shows.
  void fillWithPattern() {
    // Codes run from 33 to 122, so no cell is blank, and 80 columns stay below the modulus of 90,
    // so no character repeats within a line. Cell (1, 1) gets 33 + 4 = 37.
    for (int l = 1; l <= kLines; ++l)
      for (int c = 1; c <= kColumns; ++c)
        con.writeCell(c, l, Cell{static_cast<uint8_t>('!' + (c + 3 * l) % 90), static_cast<uint8_t>(l % 16)});
  }
  std::string row(int line, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(con.readCell(c, line).ch));
    return s;
  }
};

TEST_F(ScreenPieces, SavedAreaPutsBackExactlyItsOwnCells) {
  struct Case {
    const char* name;
    Rect area;
  };
  const Case cases[] = {
      {"inside", {5, 12, 76, 14}},
      {"whole screen", {}},
      {"one cell", {80, 25, 80, 25}},
      {"partly off the screen", {-3, 20, 85, 30}},
  };
  for (const Case& c : cases) {
    fillWithPattern();
    const ScreenImage before = con.screen();
    const SavedArea saved(con, c.area);
    con.setTextAttr(0x1F);
    con.clearWindow();  // the whole screen changes
    ScreenImage expected = con.screen();
    for (int l = std::max(1, c.area.y1); l <= std::min(kLines, c.area.y2); ++l)
      for (int col = std::max(1, c.area.x1); col <= std::min(kColumns, c.area.x2); ++col)
        cellAt(expected, col, l) = cellAt(before, col, l);
    saved.restore(con);
    EXPECT_TRUE(con.screen() == expected) << c.name;
    con.setTextAttr(0x07);
  }
}

TEST_F(ScreenPieces, DoubleFrameDrawsTheBorderOnlyInItsAttribute) {
  con.writeCell(4, 3, Cell{'x', 0x07});  // inside: stays
  drawDoubleFrame(con, Rect{2, 2, 7, 5}, 0x1E);
  EXPECT_EQ(row(1, 1, 8), "        ");
  EXPECT_EQ(row(2, 1, 8), " \xC9\xCD\xCD\xCD\xCD\xBB ");
  EXPECT_EQ(row(3, 1, 8), " \xBA x  \xBA ");
  EXPECT_EQ(row(4, 1, 8), " \xBA    \xBA ");
  EXPECT_EQ(row(5, 1, 8), " \xC8\xCD\xCD\xCD\xCD\xBC ");
  EXPECT_EQ(row(6, 1, 8), "        ");
  EXPECT_EQ(con.readCell(2, 2).attr, 0x1E);
  EXPECT_EQ(con.readCell(7, 4).attr, 0x1E);
  EXPECT_EQ(con.readCell(4, 3).attr, 0x07);
  EXPECT_EQ(con.whereX(), 1) << "the cursor does not move";
}

TEST_F(ScreenPieces, NarrowFramesEndInTheirCorners) {
  // Both sides fall on the same cells, and the right-hand characters must win.
  drawDoubleFrame(con, Rect{3, 2, 3, 4}, 0x07);  // one column wide
  EXPECT_EQ(row(2, 3, 3), "\xBB");
  EXPECT_EQ(row(3, 3, 3), "\xBA");
  EXPECT_EQ(row(4, 3, 3), "\xBC");
  // Top and bottom share this line, and the bottom corners must win.
  drawDoubleFrame(con, Rect{10, 8, 14, 8}, 0x07);  // one line high
  EXPECT_EQ(row(8, 10, 14), "\xC8\xCD\xCD\xCD\xBC");
  // Only the corner and five bars fit in columns 75 to 80.
  drawDoubleFrame(con, Rect{75, 24, 84, 27}, 0x07);  // past the edges: no wrap
  EXPECT_EQ(row(24, 75, 80), "\xC9\xCD\xCD\xCD\xCD\xCD");
  EXPECT_EQ(row(25, 75, 80), "\xBA     ");
  EXPECT_EQ(row(1, 1, 5), "     ");
}

TEST_F(ScreenPieces, TextAtIsCutAtTheScreenEdgeAndNeverMovesTheCursor) {
  con.setWindow(10, 10, 20, 12);
  con.gotoXY(3, 2);
  con.setTextAttr(0x4F);
  // Positions are the screen's, not the window's: abcde fills columns 76 to 80 and the rest is
  // dropped.
  writeTextAt(con, 76, 25, "abcdefgh");
  // x and y fall on columns -1 and 0, so z lands in column 1.
  writeTextAt(con, -1, 1, "xyz!");
  writeTextAt(con, 40, 3, "status", 0x70);
  EXPECT_EQ(row(25, 75, 80), " abcde");
  EXPECT_EQ(row(1, 1, 3), "z! ");
  EXPECT_EQ(row(3, 40, 45), "status");
  EXPECT_EQ(con.readCell(80, 25).attr, 0x4F);
  EXPECT_EQ(con.readCell(40, 3).attr, 0x70);
  EXPECT_EQ(row(1, 80, 80), " ") << "nothing wraps to the next line";
  EXPECT_EQ(con.whereX(), 3);
  EXPECT_EQ(con.whereY(), 2);
  EXPECT_EQ(con.window(), (Rect{10, 10, 20, 12}));
}

TEST_F(ScreenPieces, GuardPutsBackWindowCursorAndAttribute) {
  con.setWindow(1, 4, 80, 25);
  con.gotoXY(7, 3);
  con.setTextAttr(0x1E);
  {
    ConsoleStateGuard guard(con);
    con.setWindow(6, 13, 75, 13);
    con.gotoXY(2, 1);
    con.setTextAttr(0x70);
    con.write("Soubor");
  }
  EXPECT_EQ(con.window(), (Rect{1, 4, 80, 25}));
  EXPECT_EQ(con.whereX(), 7);
  EXPECT_EQ(con.whereY(), 3);
  EXPECT_EQ(con.textAttr(), 0x1E);
  EXPECT_EQ(row(13, 7, 12), "Soubor") << "what was drawn stays";
}

}  // namespace
