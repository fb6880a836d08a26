// The screen model: windows, wrapping, scrolling, cells and attributes.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/headless.hpp"

using namespace console;

namespace {

// The backend is declared before the console built on it, since members are constructed in
// declaration order. row() reads through readCell, which takes screen coordinates even while a
// window is set, so tests can also look outside the window.
struct ConsoleFixture : ::testing::Test {
  HeadlessBackend backend;
  Console con{backend};
  std::string row(int line, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(con.readCell(c, line).ch));
    return s;
  }
};

}  // namespace

TEST_F(ConsoleFixture, WindowClipsWrapsAndScrolls) {
  con.setWindow(10, 5, 14, 6);  // 5 columns, 2 lines
  con.write("abcdefg");
  EXPECT_EQ(row(5, 10, 14), "abcde");
  EXPECT_EQ(row(6, 10, 14), "fg   ");
  EXPECT_EQ(con.whereX(), 3);
  con.write("hijXY");  // fills line 2, then scrolls the window only
  EXPECT_EQ(row(5, 10, 14), "fghij");
  EXPECT_EQ(row(6, 10, 14), "XY   ");
  // Columns 9 and 15 lie just outside the window, so blanks there show that neither the wrapping
  // nor the scroll touched the neighbouring cells.
  EXPECT_EQ(con.readCell(9, 5).ch, ' ');
  EXPECT_EQ(con.readCell(15, 5).ch, ' ');
}

TEST_F(ConsoleFixture, InvalidWindowRequestsLeaveWindowAndCursor) {
  con.setWindow(2, 6, 78, 23);
  con.gotoXY(5, 3);
  for (auto r :
       {Rect{10, 10, 5, 12}, Rect{10, 10, 12, 5}, Rect{0, 1, 10, 10}, Rect{1, 1, 81, 25}, Rect{1, 1, 80, 26}}) {
    con.setWindow(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(con.window(), (Rect{2, 6, 78, 23}));
    EXPECT_EQ(con.whereX(), 5);
    EXPECT_EQ(con.whereY(), 3);
  }
}

TEST_F(ConsoleFixture, InsertLineAndClearToEndOfLineStayInWindow) {
  con.setWindow(1, 1, 80, 25);
  for (int l = 1; l <= 3; ++l) con.writeCell(1, l, Cell{static_cast<uint8_t>('0' + l), 7});
  con.setWindow(1, 1, 10, 3);
  con.gotoXY(1, 2);
  con.insertLine();
  EXPECT_EQ(con.readCell(1, 1).ch, '1');
  EXPECT_EQ(con.readCell(1, 2).ch, ' ');
  EXPECT_EQ(con.readCell(1, 3).ch, '2');
  EXPECT_EQ(con.readCell(1, 4).ch, ' ');  // line 3 fell out of the window, nothing moved below it
  con.gotoXY(1, 1);
  con.write("abcdefghij");  // wraps to line 2 col 1
  con.gotoXY(4, 1);
  con.clearToEndOfLine();
  EXPECT_EQ(row(1, 1, 11), "abc        ");
}

TEST_F(ConsoleFixture, AttributesFollowTextColourRules) {
  con.textBackground(1);
  con.textColor(14);
  // Background 1 goes in the high four bits and foreground 14 (E) in the low four, which gives
  // 0x1E.
  EXPECT_EQ(con.textAttr(), 0x1E);
  con.textColor(14 + 16);  // any of bits 4-7 sets blink
  EXPECT_EQ(con.textAttr(), 0x9E);
  // A colour below 16 clears the blink bit again. After that highVideo turns 7 into 15 by setting
  // bit 3 and lowVideo clears it, both keeping background 1, while normalVideo resets the
  // background too.
  con.textColor(7);
  con.highVideo();
  EXPECT_EQ(con.textAttr(), 0x1F);
  con.lowVideo();
  EXPECT_EQ(con.textAttr(), 0x17);
  con.normalVideo();
  EXPECT_EQ(con.textAttr(), 0x07);
  con.setTextAttr(0x1E);
  con.clearWindow();
  EXPECT_EQ(con.readCell(80, 25), (Cell{' ', 0x1E}));
}

TEST_F(ConsoleFixture, ExtendedKeysComeAsTwoReadsAndBellBeeps) {
  backend.addKeys("a<F2><Ctrl+PgDn>");
  EXPECT_EQ(con.readKey(), 'a');
  EXPECT_EQ(con.readKey(), 0);
  // Between the two reads of an extended key the scan code still waits, so keyPressed must report
  // it; a caller that saw 0 can go on to read the second half.
  EXPECT_TRUE(con.keyPressed());
  EXPECT_EQ(con.readKey(), scan::F2);
  EXPECT_EQ(con.readKey(), 0);
  EXPECT_EQ(con.readKey(), scan::CtrlPgDn);
  con.write("\a");
  EXPECT_EQ(backend.beeps(), 1);
  EXPECT_EQ(con.readCell(1, 1).ch, ' ');
}

TEST_F(ConsoleFixture, TerminationRunsHandlerInKeyWaitThenThrows) {
  backend.addKeys("x<SIGHUP>");
  // No signal is numbered -1, so a handler that never ran would show up in the last check.
  int seen = -1;
  con.onTerminate([&](int sig) { seen = sig; });
  EXPECT_EQ(con.readKey(), 'x');
  try {
    con.readKey();
    FAIL() << "expected Terminated";
  } catch (const Terminated& t) {
    EXPECT_EQ(t.signal, SIGHUP);
    EXPECT_EQ(t.exitCode(), 128 + SIGHUP);
  }
  EXPECT_EQ(seen, SIGHUP);
}

TEST_F(ConsoleFixture, ReadLineEchoesAndEdits) {
  backend.addKeys("12x<Bksp>3\n");
  EXPECT_EQ(con.readLine(), "123");
  EXPECT_EQ(row(1, 1, 4), "123 ");
  EXPECT_EQ(con.whereY(), 2);
}
