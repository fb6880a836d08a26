/*
 * Drives the window toolkit on a headless console: how the window texts share one run of adjoining
 * areas, how they are written and read back, and how windows are drawn, moved and closed over a
 * known screen. Reading and writing go on from a position kept for each window, so a test fills a
 * text and rewinds it before reading. A failing call leaves an error code in the toolkit, and
 * takeWindowError returns and clears it, so it is collected right after the step it belongs to.
 * Restoring is judged by comparing whole screen images with one taken before the window was shown.
 */
#include <gtest/gtest.h>

#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "text/concat.hpp"
#include "ui_fixture.hpp"

using namespace talvo::ui;
using talvo::ui::testing::HeadlessUi;

TEST(WindowTable, TextAreasFollowOneAnotherWithTheirInitialTexts) {
  HeadlessUi ui;
  // Both ends belong to the area: 1 to 7 is seven positions, exactly the length of "Ne\rAno\r",
  // and 8 to 84 gives the message window 77.
  EXPECT_EQ(ui.tk.window(win::YesNo).areaStart, 1);
  EXPECT_EQ(ui.tk.window(win::YesNo).areaEnd, 7);
  EXPECT_EQ(ui.tk.window(win::Message).areaStart, 8);
  EXPECT_EQ(ui.tk.window(win::Message).areaEnd, 84);
  for (int w = 1; w < kWindowCount; ++w)
    EXPECT_EQ(ui.tk.window(w).areaStart, ui.tk.window(w - 1).areaEnd + 1) << "window " << w;
  EXPECT_EQ(ui.tk.windowText(win::YesNo), "Ne\rAno\r");
  EXPECT_EQ(ui.tk.windowText(win::Direction), "Odshora\rNorth\rStul\r");
  EXPECT_EQ(ui.tk.windowText(win::ContentMenu), "Nadpis\rSekce\rPary\rRozdani\r");
  std::string bar = ui.tk.windowText(win::MainMenu);
  EXPECT_EQ(bar.size(), 80u);  // one line of 79 characters and its line end
  EXPECT_EQ(ui.tk.windowTextLength(win::List), 0);
  EXPECT_EQ(ui.tk.lastError(), 0);
}

TEST(WindowManager, GrownAreaTakesMoreTextAndTheLaterAreasKeepTheirs) {
  HeadlessUi ui;
  const int capacity = ui.tk.window(win::Direction).capacity();
  // The second argument is the new total capacity, not the amount to add. The areas behind must
  // move up by 100 together with their texts, which the loop and the two text checks below
  // confirm.
  ui.tk.growArea(win::Direction, capacity + 100);
  EXPECT_EQ(ui.tk.window(win::Direction).capacity(), capacity + 100);
  for (int w = 1; w < kWindowCount; ++w)
    EXPECT_EQ(ui.tk.window(w).areaStart, ui.tk.window(w - 1).areaEnd + 1) << "window " << w;
  EXPECT_EQ(ui.tk.windowText(win::Direction), "Odshora\rNorth\rStul\r");
  EXPECT_EQ(ui.tk.windowText(win::ContentMenu), "Nadpis\rSekce\rPary\rRozdani\r");
  ui.tk.clearWindowText(win::Direction);
  // The line is 50 characters longer than the old capacity, so it would run into the areas that
  // follow if they had not been moved.
  ui.tk.writeWindowLine(win::Direction, std::string(capacity + 50, 'x'));
  EXPECT_EQ(ui.tk.takeWindowError(), 0);
  EXPECT_EQ(ui.tk.windowText(win::ContentMenu), "Nadpis\rSekce\rPary\rRozdani\r");
  ui.tk.growArea(win::Direction, 1);  // never shrinks
  EXPECT_EQ(ui.tk.window(win::Direction).capacity(), capacity + 100);
}

TEST(WindowManager, MoveWindowChecksColumnThenLine) {
  HeadlessUi ui;
  ui.tk.moveWindow(win::NumberField, 80, 5);
  EXPECT_EQ(ui.tk.takeWindowError(), werr::ColumnOutOfRange);
  EXPECT_EQ(ui.tk.window(win::NumberField).column, 1);
  EXPECT_EQ(ui.tk.window(win::NumberField).row, 2);
  ui.tk.moveWindow(win::NumberField, 5, 26);
  EXPECT_EQ(ui.tk.takeWindowError(), werr::LineOutOfRange);
  EXPECT_EQ(ui.tk.window(win::NumberField).column, 5);
  EXPECT_EQ(ui.tk.window(win::NumberField).row, 2);
  ui.tk.moveWindow(win::NumberField, 17, 3);
  EXPECT_EQ(ui.tk.takeWindowError(), 0);
  EXPECT_EQ(ui.tk.window(win::NumberField).row, 3);
  EXPECT_EQ(ui.tk.takeWindowError(), 0);  // taking clears it
}

TEST(WindowManager, WriteWindowLineThatDoesNotFitLeavesTheTextAsItWas) {
  HeadlessUi ui;
  int w = win::Message;  // 77 positions
  ui.tk.clearWindowText(w);
  ui.tk.writeWindowLine(w, std::string(70, 'a'));
  ASSERT_EQ(ui.tk.takeWindowError(), 0);
  std::string before = ui.tk.windowText(w);
  // The 70 characters and their line end took 71 of the 77 positions. Eight characters do not fit
  // into the remaining six, and the line is refused as a whole instead of being cut.
  ui.tk.writeWindowLine(w, "12345678");  // six positions are left
  EXPECT_EQ(ui.tk.takeWindowError(), werr::BufferFull);
  EXPECT_EQ(ui.tk.windowText(w), before);
  EXPECT_EQ(ui.tk.window(w).position, ui.tk.window(w).areaStart + 71);
  // Exactly the free space: stored without its line end, and no error.
  ui.tk.writeWindowLine(w, "123456");
  EXPECT_EQ(ui.tk.takeWindowError(), 0);
  EXPECT_EQ(ui.tk.windowText(w), before + "123456");
  ui.tk.writeWindowChar(w, 'x');
  EXPECT_EQ(ui.tk.takeWindowError(), werr::BufferFull);
}

TEST(WindowManager, WriteWindowLineNeverOverwritesWhatItCannotFinish) {
  HeadlessUi ui;
  int w = win::NumberField;  // 4 positions
  ui.setText(w, "abcd");
  // With the position back at the start a write goes over the old text. Five characters cannot fit
  // into four positions, and this has to be found out before the first one is stored, or "abcd"
  // would be damaged.
  ui.tk.rewindWindowText(w);
  ui.tk.writeWindowLine(w, "12345");
  EXPECT_EQ(ui.tk.takeWindowError(), werr::BufferFull);
  EXPECT_EQ(ui.tk.windowText(w), "abcd");
}

TEST(WindowManager, ReadWindowLineStopsAtTheLimitAndDropsOneMore) {
  HeadlessUi ui;
  int w = win::Message;
  ui.setText(w, "abcdef\rgh\r");
  // Reaching the limit of 3 also consumes the next character, here the 'd', so the position stands
  // at 4 and the next line read begins with 'e'. A line that ends within the limit loses just its
  // line end.
  EXPECT_EQ(ui.tk.readWindowLine(w, 3), "abc");
  EXPECT_EQ(ui.tk.window(w).position, ui.tk.window(w).areaStart + 4);
  EXPECT_EQ(ui.tk.readWindowLine(w, 80), "ef");
  EXPECT_EQ(ui.tk.readWindowLine(w, 80), "gh");
  // At the end of the text a line read gives an empty string, the same as an empty line would;
  // kEndOfText from readWindowChar tells the two apart.
  EXPECT_EQ(ui.tk.readWindowLine(w, 80), "");
  EXPECT_EQ(ui.tk.readWindowChar(w), kEndOfText);
}

TEST(WindowManager, ReadWindowInteger) {
  struct Case {
    const char* text;
    int value;
    uint8_t error;
    int positionAfter;  // from area start
  };
  // In the first case two blanks, the three characters of -12 and the x are passed, which makes 6.
  // Line ends count as blanks before a number, so "  \r" runs to the end and gives ReadingOnEof,
  // whereas a lone sign is read as 0 without an error.
  const Case cases[] = {
      {" \t-12x7", -12, 0, 6},  // the letter after the number is consumed
      {"\r 42\r", 42, 0, 5},
      {"+7", 7, 0, 2},
      {"-", 0, 0, 1},  // a lone sign
      {"a12", 0, werr::BadInteger, 1},
      {"", 0, werr::ReadingOnEof, 0},
      {"  \r", 0, werr::ReadingOnEof, 3},
      {"65537", 1, 0, 5},  // 16-bit wrap-around
  };
  for (const auto& c : cases) {
    HeadlessUi ui;
    ui.setText(win::Message, c.text);
    EXPECT_EQ(ui.tk.readWindowInteger(win::Message), c.value) << c.text;
    EXPECT_EQ(ui.tk.takeWindowError(), c.error) << c.text;
    EXPECT_EQ(ui.tk.window(win::Message).position - ui.tk.window(win::Message).areaStart, c.positionAfter) << c.text;
  }
}

TEST(WindowManager, CloseWithoutSaveUnderClearsInGreyOnBlackEvenIfNeverShown) {
  HeadlessUi ui;
  ui.fillScreenWithPattern();
  ui.tk.closeWindow(win::Hint);
  for (int c = 1; c <= 79; ++c) EXPECT_EQ(ui.con.readCell(c, 24), (console::Cell{' ', 0x07})) << c;
  // The pattern's characters start at '!', so it holds no blanks and an untouched neighbour cannot
  // be mistaken for a cleared cell.
  EXPECT_NE(ui.con.readCell(80, 24), (console::Cell{' ', 0x07}));
  EXPECT_NE(ui.con.readCell(1, 23), (console::Cell{' ', 0x07}));
}

TEST(WindowManager, FrameAndTitleRowOfTheFileNameWindow) {
  HeadlessUi ui;
  ui.tk.openWindow(win::FileName);  // restore-at-end: shown and taken away at once
  HeadlessUi shown;
  shown.tk.window(win::FileName).restoreAtEnd = false;
  shown.tk.openWindow(win::FileName);
  // The string counts from 0, so 11 is screen column 12; the width of 62 is 60 columns inside and
  // two of frame.
  std::string top = shown.row(21).substr(11, 62);
  EXPECT_EQ(top, text::concat({"\xC9", fileNameBorder(), "\xBB"}));
  EXPECT_EQ(shown.row(22).substr(11, 62), "\xBA" + std::string(60, ' ') + "\xBA");
  EXPECT_EQ(shown.row(23).substr(11, 62), "\xC8" + std::string(60, '\xCD') + "\xBC");
  EXPECT_EQ(shown.con.readCell(12, 21).attr, console::makeAttr(14, 7));  // yellow frame on grey
  EXPECT_EQ(shown.con.readCell(13, 22).attr, console::makeAttr(0, 7));
  EXPECT_EQ(ui.row(21), std::string(80, ' '));
}

TEST(WindowManager, OpenShowsTheTextFromTheStoredScrollPosition) {
  HeadlessUi ui;
  ui.setText(win::Message, "first\rsecond line\r");
  ui.tk.window(win::Message).firstLine = 2;
  ui.tk.window(win::Message).firstColumn = 3;
  ui.con.gotoXY(5, 7);
  ui.con.setTextAttr(0x1E);
  ui.tk.openWindow(win::Message);
  EXPECT_EQ(ui.row(12).substr(0, 14),
            "\xBA"
            "cond line    ");
  EXPECT_EQ(ui.con.readCell(2, 12).attr, console::makeAttr(15, 4));
  // The caller's cursor and colours are as they were.
  EXPECT_EQ(ui.con.whereX(), 5);
  EXPECT_EQ(ui.con.whereY(), 7);
  EXPECT_EQ(ui.con.textAttr(), 0x1E);
}

TEST(WindowManager, NestedShowAndCloseRestoreTheScreenCellForCell) {
  // The three runWindow calls below share this one script in order: Down and Enter for the first,
  // Escape for the second, Down and Enter for the third.
  HeadlessUi ui("<Down><Enter><Esc><Down><Enter>");
  ui.fillScreenWithPattern();
  const console::ScreenImage original = ui.con.screen();

  ui.tk.openWindow(win::Message);
  const console::ScreenImage withMessage = ui.con.screen();
  EXPECT_NE(withMessage, original);
  // The second opening must not save the window's own picture as the background, or the close
  // further down would bring back the message instead of the original screen.
  ui.tk.openWindow(win::Message);  // shown again over itself
  EXPECT_EQ(ui.con.screen(), withMessage);

  runWindow(ui.tk, win::YesNo);  // overlaps the message window's frame
  EXPECT_EQ(ui.con.screen(), withMessage);
  runWindow(ui.tk, win::Direction);  // left with Escape
  EXPECT_EQ(ui.con.screen(), withMessage);
  runWindow(ui.tk, win::ContentMenu);
  EXPECT_EQ(ui.con.screen(), withMessage);

  ui.tk.closeWindow(win::Message);
  EXPECT_EQ(ui.con.screen(), original);
  // The first close used up the saved image. This window then leaves the screen alone, unlike the
  // hint window above, which blanks its rectangle.
  ui.tk.closeWindow(win::Message);  // nothing saved any more: nothing changes
  EXPECT_EQ(ui.con.screen(), original);
}

TEST(WindowManager, MovingAWindowPutsBackWhatItCovered) {
  HeadlessUi ui;
  ui.fillScreenWithPattern();
  const console::ScreenImage original = ui.con.screen();
  ui.tk.openWindow(win::Message);
  // Moving a window that is shown takes it off the screen and does not draw it at the new place;
  // only its stored row changes.
  ui.tk.moveWindow(win::Message, 1, 5);
  EXPECT_EQ(ui.con.screen(), original);
  EXPECT_EQ(ui.tk.window(win::Message).row, 5);
}

TEST(WindowManager, ErrorTexts) {
  EXPECT_EQ(WindowToolkit::windowErrorText(0), "No error");
  EXPECT_EQ(WindowToolkit::windowErrorText(253), "Buffer is full - not able to write");
  EXPECT_EQ(WindowToolkit::windowErrorText(252), "Line in buffer longer than window line");
  EXPECT_EQ(WindowToolkit::windowErrorText(255), "Return on backward");
  EXPECT_EQ(WindowToolkit::windowErrorText(17), "Unknown error 17");
}

TEST(WindowManager, BeepGoesThroughTheConsole) {
  HeadlessUi ui;
  ui.tk.setError(werr::BufferFull);
  // Beeping also clears the pending error, so a caller that still needs the code has to take it
  // first.
  ui.tk.beep();
  EXPECT_EQ(ui.backend.beeps(), 1);
  EXPECT_EQ(ui.tk.lastError(), 0);
}

TEST(WindowManager, AWindowPartlyOffTheScreenDrawsWhatFitsAndRestoresIt) {
  HeadlessUi ui("<Right><Right><Left>x<Esc>");
  ui.fillScreenWithPattern();
  const console::ScreenImage original = ui.con.screen();
  ui.tk.moveWindow(win::Message, 1, 24);  // rows 24 to 26
  ui.tk.writeWindowLine(win::Message, "off the edge");
  runWindow(ui.tk, win::Message);
  EXPECT_EQ(ui.con.readCell(1, 24).ch, 201);
  EXPECT_EQ(ui.con.readCell(2, 25).ch, 'o');
  ui.tk.closeWindow(win::Message);
  // Saving and restoring must both be limited to the visible rows 24 and 25 for the images to
  // match.
  EXPECT_EQ(ui.con.screen(), original);
}
