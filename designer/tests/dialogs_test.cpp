/*
 * Drives the modal dialogs on a headless console: a test scripts its keystrokes, runs a dialog and
 * then checks the result, the last key, the beeps or the screen cells left behind. A dialog blocks
 * until the script ends it, so checks on what it shows while open sit in an onKeyWait callback,
 * registered before the call. Screen columns count from 1 but substr offsets from 0, so column 23
 * is offset 22.
 */
#include <gtest/gtest.h>

#include <string>

#include "talvo/ui/dialogs.hpp"
#include "talvo/ui/keys.hpp"
#include "talvo/ui/screens.hpp"
#include "ui_fixture.hpp"

using namespace talvo::ui;
using talvo::ui::testing::HeadlessUi;

namespace {

// The base class is built before the members, so what the dialogs are given already exists when
// their initialiser runs.
struct DialogUi : HeadlessUi {
  explicit DialogUi(std::string_view keys = {}) : HeadlessUi(keys) {}
  Dialogs dialogs{tk};
};

// Rows 1-23 of the screen: everything the dialogs must give back (the hint
// rows 24 and 25 are theirs to change).
std::string upperRows(const console::ScreenImage& s) {
  std::string out;
  for (int l = 1; l <= 23; ++l)
    for (int c = 1; c <= console::kColumns; ++c) {
      // Character and attribute both go in, so a cell given back with the right letter but the
      // wrong colour still counts as a difference.
      out.push_back(static_cast<char>(console::cellAt(s, c, l).ch));
      out.push_back(static_cast<char>(console::cellAt(s, c, l).attr));
    }
  return out;
}

}  // namespace

TEST(AskYesNo, Answers) {
  struct Case {
    const char* keys;
    bool yes;
    int beeps;
  };
  // Enter alone answers no, so No is selected at the start; one Down reaches Yes and a second
  // comes round to No again. Esc is no answer: it beeps and the question waits for the Enter that
  // follows.
  const Case cases[] = {
      {"<Enter>", false, 0},
      {"A", true, 0},
      {"a", true, 0},
      {"<Down><Enter>", true, 0},
      {"n", false, 0},
      {"N", false, 0},
      {"<Esc><Enter>", false, 1},
      {"<Down><Down><Enter>", false, 0},
  };
  for (const auto& c : cases) {
    DialogUi ui(c.keys);
    // On a blank screen, a dialog that merely cleared its area on closing would pass the
    // comparison below.
    ui.fillScreenWithPattern();
    console::ScreenImage before = ui.con.screen();
    ui.backend.onKeyWait([](const console::HeadlessBackend& b) {
      EXPECT_TRUE(b.contains("Ulozit?"));
      EXPECT_TRUE(b.contains(" Vyberte odpoved pomoci sipek a ENTER nebo pismeny N / A."));
      // The hex escape stops at N, which is no hex digit, so this is five bytes, in columns 14 to
      // 18.
      EXPECT_EQ(b.line(9).substr(13, 5), "\xBANe \xBA");
    });
    EXPECT_EQ(ui.dialogs.askYesNo("Stridani X neni ulozeno. Ulozit?"), c.yes) << c.keys;
    EXPECT_EQ(ui.backend.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(upperRows(ui.con.screen()), upperRows(before)) << c.keys;
  }
}

TEST(ShowHint, FillsRow24AndClearsRow25) {
  DialogUi ui;
  // Gives row 25 something to lose; otherwise the check for blanks would prove nothing.
  ui.dialogs.showHint2("old second hint");
  std::string text(79, 'h');
  // A different last letter shows that the 79th character is neither cut off nor shifted.
  text[78] = 'E';
  ui.dialogs.showHint(text);
  EXPECT_EQ(ui.row(24).substr(0, 79), text);
  EXPECT_EQ(ui.row(25).substr(0, 79), std::string(79, ' '));
  EXPECT_EQ(ui.con.readCell(1, 25).attr, console::makeAttr(0, 7));
  EXPECT_EQ(ui.con.readCell(1, 24).attr, console::makeAttr(0, 7));
}

TEST(ShowMessage, WaitsForEscapeAndGivesTheScreenBack) {
  DialogUi ui("x<Enter><Esc>");
  ui.fillScreenWithPattern();
  console::ScreenImage before = ui.con.screen();
  bool seen = false;
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    seen = seen || b.line(12).substr(0, 14) == "\xBAStridani neni";
    EXPECT_EQ(b.line(24).substr(0, 17), " Stisknete <ESC>.");
  });
  ui.dialogs.showMessage("Stridani neni v poradku.");
  EXPECT_TRUE(seen);
  EXPECT_EQ(ui.backend.beeps(), 3);  // the message's own beep and two refused keys
  EXPECT_EQ(upperRows(ui.con.screen()), upperRows(before));
}

TEST(ShowMessage, TooLongForTheWindowShowsNothing) {
  DialogUi ui("<Esc>");
  ui.backend.onKeyWait([](const console::HeadlessBackend& b) {
    // Between the two edge bytes there is room for 77 characters, so 78 is the shortest text that
    // does not fit.
    EXPECT_EQ(b.line(12).substr(0, 79), "\xBA" + std::string(77, ' ') + "\xBA");
  });
  ui.dialogs.showMessage(std::string(78, 'm'));
  // The Esc was used up, so the dialog waited even with nothing to show, and the check in the
  // callback did run.
  EXPECT_EQ(ui.backend.keysLeft(), 0u);
}

TEST(FatalError, WaitsForEscapeClearsTheScreenAndEnds) {
  DialogUi ui("<Ctrl+K>d<Enter><Esc>");
  ui.fillScreenWithPattern();
  int waits = 0;
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    ++waits;
    EXPECT_TRUE(b.contains("Neznamy typ popisu"));
    EXPECT_TRUE(b.contains(" Fatalni chyba, program konci. Stisknete <ESC>."));
  });
  try {
    ui.dialogs.fatalError("Neznamy typ popisu");
    FAIL() << "fatalError returned";
  } catch (const console::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(waits, 4);  // Ctrl+K and its second key are two waits
  // An empty screen reads as 25 empty rows with 24 line ends between them.
  EXPECT_EQ(ui.backend.text(), std::string(24, '\n'));
}

TEST(CheckWindowError, EndsTheProgramOnAnyErrorButNoneAndAChoice) {
  for (uint8_t code : {werr::None, werr::MenuReturn}) {
    DialogUi ui;
    ui.tk.setError(code);
    EXPECT_NO_THROW(ui.dialogs.checkWindowError());
    EXPECT_EQ(ui.tk.lastError(), 0);
  }
  DialogUi ui("<Esc>");
  ui.tk.setError(werr::BufferFull);
  ui.backend.onKeyWait([](const console::HeadlessBackend& b) {
    EXPECT_TRUE(b.contains("Windows: Buffer is full - not able to write"));
  });
  EXPECT_THROW(ui.dialogs.checkWindowError(), console::ProgramExit);
}

TEST(EditNumberAt, Cases) {
  struct Case {
    const char* keys;
    bool entered;
    int value;
    const char* shown;
    Key lastKey;
    int beeps;
  };
  // The field holds three digits: in 1234 the 4 is refused with a beep and 123 stands. Only Enter
  // after typing counts as entered; leaving by another key returns the old 7 and shows it again,
  // right-aligned to two places. A typed 0 differs from an untouched field, which is why entered
  // is reported apart from the value.
  const Case cases[] = {
      {"12<Enter>", true, 12, "12", key::Enter, 0},
      {"1234<Enter>", true, 123, "123", key::Enter, 1},
      {"5<Esc>", false, 7, " 7", key::Esc, 0},
      {"<Enter>", false, 7, " 7", key::Enter, 0},  // an untouched field keeps the old value
      {"0<Enter>", true, 0, " 0", key::Enter, 0},
      {"9<Ctrl+Right>", false, 7, " 7", key::CtrlRight, 0},
      {"<Down>", false, 7, " 7", key::Down, 0},
      // Characters whose bytes are the codes of Down (193) and Ctrl+K D
      // (191) in the key tables are refused like any letter.
      {"1<xC1>2<Enter>", true, 12, "12", key::Enter, 1},
      {"<xBF>3<Enter>", true, 3, " 3", key::Enter, 1},
  };
  for (const auto& c : cases) {
    DialogUi ui(c.keys);
    const FieldResult<int> r = ui.dialogs.editNumberAt(23, 6, 7);
    EXPECT_EQ(r.entered, c.entered) << c.keys;
    EXPECT_EQ(r.value, c.value) << c.keys;
    // Four columns are compared, one more than the longest number, so a digit left over from
    // typing is noticed.
    EXPECT_EQ(ui.row(6).substr(22, 4), std::string(c.shown) + std::string(4 - std::string(c.shown).size(), ' '))
        << c.keys;
    EXPECT_EQ(r.key, c.lastKey) << c.keys;
    EXPECT_EQ(ui.backend.beeps(), c.beeps) << c.keys;
  }
}

TEST(EditNumberAt, BadPositionEndsTheProgram) {
  DialogUi ui("<Esc>");
  EXPECT_THROW(ui.dialogs.editNumberAt(80, 3, 1), console::ProgramExit);
}

TEST(EditCharAt, Cases) {
  {
    DialogUi ui("b<Enter>");
    const FieldResult<char> r = ui.dialogs.editCharAt(71, 4, 'A');
    EXPECT_TRUE(r.entered);
    EXPECT_EQ(r.value, 'b');
    EXPECT_EQ(ui.row(4).substr(70, 2), "b ");
    EXPECT_EQ(ui.con.readCell(72, 4).attr, 0x07);  // the field is closed
  }
  {
    DialogUi ui("b<Esc>");
    const FieldResult<char> r = ui.dialogs.editCharAt(71, 4, 'A');
    EXPECT_FALSE(r.entered);
    EXPECT_EQ(r.value, 'A');
    EXPECT_EQ(r.key, key::Esc);
    // The field stays as the user left it.
    EXPECT_EQ(ui.row(4).substr(70, 2), "b ");
    // Unlike after Enter, the field's second column does not go back to 0x07. The screen still
    // shows b while the result is A, so a caller that wants the old letter visible has to draw it.
    EXPECT_EQ(ui.con.readCell(72, 4).attr, console::makeAttr(0, 7));
  }
  {
    DialogUi ui("<Enter>");
    const FieldResult<char> r = ui.dialogs.editCharAt(71, 4, 'A');
    EXPECT_TRUE(r.entered);
    EXPECT_EQ(r.value, '\r');  // an untouched field gives its line end
  }
}

TEST(EditMovementName, Cases) {
  struct Case {
    std::string title;
    std::string keys;
    std::string want;
    Key lastKey;
  };
  const std::string t200(200, 't');
  // Only Enter takes the edited text; Esc and Ctrl+Left return the title as it was passed in. The
  // length stops at 255: with q typed at the start of 255 letters, the result is q and 254 of
  // them.
  const Case cases[] = {
      {"Howell", "<End> 7<Enter>", "Howell 7", key::Enter},
      {"Howell", "<Del>X<Esc>", "Howell", key::Esc},
      {"Howell", "<Ctrl+Y><Enter>", "", key::Enter},
      {"Howell", "X<Ctrl+Left>", "Howell", key::CtrlLeft},
      {std::string(79, 'a'), "<Enter>", std::string(79, 'a'), key::Enter},
      // A title longer than the screen line is edited whole.
      {t200, "<End>!<Enter>", t200 + "!", key::Enter},
      {std::string(255, 'z'), "<Home>q<Enter>", "q" + std::string(254, 'z'), key::Enter},
      // The code page's letters are typed; its symbols and box drawing,
      // whose bytes are the codes of Home (184), Left (188) and Ctrl+Left
      // (228, which leaves the field) in the key tables, are refused.
      {"Vecer", "<End><xA0><Enter>", "Vecer\xA0", key::Enter},
      {"Howell", "<End><xB8>X<Enter>", "HowellX", key::Enter},
      {"Howell", "<End><xBC><xCD><xE4>X<Enter>", "HowellX", key::Enter},
  };
  for (const auto& c : cases) {
    DialogUi ui(c.keys);
    FieldResult<std::string> r;
    // The result is declared outside the macro so that it can be read afterwards; an exception
    // fails this case and the loop goes on to the next.
    EXPECT_NO_THROW(r = ui.dialogs.editMovementName(c.title)) << c.keys;
    EXPECT_EQ(r.value, c.want) << c.keys;
    EXPECT_EQ(r.key, c.lastKey) << c.keys;
    if (c.lastKey == key::Enter) {
      // Row 3 shows at most 79 characters and leaves column 80 blank, so the 201-character title
      // appears as 79 letters and a space, though it is returned whole.
      std::string shown = c.want.substr(0, 79);
      EXPECT_EQ(ui.row(3), shown + std::string(80 - shown.size(), ' ')) << c.keys;
    }
  }
}

// The second digit of 12 lands in column 80 of row 25, the last cell, where ordinary console
// output would move the screen up a row. The X in the top left corner would then be gone.
TEST(EditNumberAt, InTheBottomRightCornerTheScreenDoesNotScroll) {
  DialogUi ui("12<Enter>");
  ui.con.writeCell(1, 1, console::Cell{'X', 0x07});
  const FieldResult<int> r = ui.dialogs.editNumberAt(79, 25, 0);
  EXPECT_TRUE(r.entered);
  EXPECT_EQ(r.value, 12);
  EXPECT_EQ(ui.row(1)[0], 'X');
  EXPECT_EQ(ui.row(25).substr(78, 2), "12");
}
