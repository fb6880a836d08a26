// The forms toolkit driven by key scripts on the headless backend.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "console/text_at.hpp"
#include "scorer/ui/forms.hpp"

using namespace scorer;

namespace {

// Each test scripts its keys, runs one call of the forms toolkit to its end, then checks what came
// back and what is left on the screen. The members must stay in this order: they are built top
// down, con holds on to backend and forms to con. Keys are queued only once all three exist. A
// test that must see the screen during a call hooks onKeyWait; one that reads the backend
// afterwards calls present() first, so that the console's cells have reached it.
struct FormsFixture {
  console::HeadlessBackend backend;
  console::Console con{backend};
  Forms forms{con};
  explicit FormsFixture(std::string_view keys) { backend.addKeys(keys); }
};

// The keys that may end most fields here; the one that did comes back in the result's key.
const key::KeySet kEnterEsc{Key::Enter, Key::Esc};

}  // namespace

// The first key decides what happens to the proposal. Right goes behind "abc", so two Backspaces
// leave "a" and X makes "aX"; Left stays on the first column, so one Right and Z overwrite the b.
// Beeps count refused keys: in the row with four Rights, three walk from column 1 to 4, behind the
// text, and the fourth has nowhere to go.
TEST(EditText, Table) {
  struct Case {
    const char* keys;
    const char* initial;
    int maxLength;
    const char* result;
    Key last;
    int beeps;
  } cases[] = {
      {"x<Enter>", "abc", 8, "x", Key::Enter, 0},            // typing first replaces the proposal
      {"<Right>d<Enter>", "abc", 8, "abcd", Key::Enter, 0},  // Right first keeps it, appends
      {"<Enter>", "abc", 8, "abc", Key::Enter, 0},
      {"xyz<Esc>", "abc", 8, "abc", Key::Esc, 0},  // Esc returns the proposal
      {"123456789<Enter>", "", 8, "12345678", Key::Enter, 1},
      {"<Left><Right><Right><Right><Right><Enter>", "abc", 8, "abc", Key::Enter, 1},
      {"<Right><Bksp><Bksp>X<Enter>", "abc", 8, "aX", Key::Enter, 0},
      {"<Left><Bksp><Enter>", "abc", 8, "abc", Key::Enter, 1},    // delete at the start beeps
      {"q<Up><Enter>", "abc", 8, "abc", Key::Enter, 0},           // Up brings the proposal back
      {"<Right><Down>z<Enter>", "abc", 8, "z", Key::Enter, 0},    // Down empties the field
      {"<Left><Right>Z<Enter>", "abc", 8, "aZc", Key::Enter, 0},  // overwrites at the cursor
  };
  for (const auto& c : cases) {
    // A new fixture for each case, so that the beep count starts at zero and no keys are left over
    // from the case before.
    FormsFixture f(c.keys);
    const Edited<std::string> got = f.forms.editText("P: ", c.initial, c.maxLength, kEnterEsc);
    EXPECT_EQ(got.value, c.result) << c.keys;
    EXPECT_EQ(got.key, c.last) << c.keys;
    EXPECT_EQ(f.backend.beeps(), c.beeps) << c.keys;
  }
}

// Every field waits for its first key with the cursor on its first
// column, the proposal shown behind it.
TEST(Fields, CursorStartsAtTheFieldsBeginning) {
  // The prompt is 6 characters wide, so the field's first column is 7.
  const int promptEnd = 6;  // after "Cislo:" at column 1
  struct Case {
    const char* name;
    std::function<void(Forms&)> run;
  } cases[] = {
      {"text", [](Forms& f) { f.editText("Cislo:", "Novak", 20, kEnterEsc); }},
      {"digits", [](Forms& f) { f.editDigits("Cislo:", "123", 5, kEnterEsc); }},
      {"integer", [](Forms& f) { f.inputInteger("Cislo:", 1234, kEnterEsc); }},
      {"pair", [](Forms& f) { f.inputPairNumber("Cislo:", 12, kEnterEsc); }},
      {"byte", [](Forms& f) { f.inputByte("Cislo:", 200, kEnterEsc); }},
      {"real", [](Forms& f) { f.inputReal("Cislo:", 55.5, kEnterEsc); }},
  };
  for (const auto& c : cases) {
    FormsFixture f("<Enter>");
    int column = 0;
    // The hook runs before every key, but only the first wait matters. Columns count from 1, so 0
    // can stand for "not seen yet".
    f.backend.onKeyWait([&](const console::HeadlessBackend& b) {
      if (column == 0) column = b.cursor().column;
    });
    // The prompt is written from the cursor on; starting at column 1 is what makes promptEnd hold.
    f.con.gotoXY(1, 3);
    c.run(f.forms);
    EXPECT_EQ(column, promptEnd + 1) << c.name;
  }
}

// Letters are passed over but still count as the first key: in "a7b" the a wipes the proposal, 7
// is typed and b is dropped. With entryMode off J and K leave the field empty, and Enter on an
// empty digits field takes the proposal, "12". "-1.5" just fills the four columns.
TEST(EditDigits, ProposalLettersAndEntryPad) {
  struct Case {
    const char* keys;
    bool entryMode;
    const char* result;
  } cases[] = {
      {"<Enter>", false, "12"},  {"7<Enter>", false, "7"},   {"a7b<Enter>", false, "7"},
      {"JK<Enter>", true, "12"}, {"JK<Enter>", false, "12"}, {"-1.5<Enter>", false, "-1.5"},
  };
  for (const auto& c : cases) {
    FormsFixture f(c.keys);
    f.forms.entryMode = c.entryMode;
    EXPECT_EQ(f.forms.editDigits("", "12", 4, kEnterEsc).value, c.result) << c.keys << " " << c.entryMode;
  }
}

TEST(NumberInputs, RefuseWhatDoesNotConvertAndAskAgain) {
  {
    // The proposal is 12, so a result of 0 shows that a typed zero is not mistaken for an empty
    // field.
    FormsFixture f("0<Enter>");
    EXPECT_EQ(f.forms.inputPairNumber("", 12, kEnterEsc).value, 0);  // 0 is nobody
  }
  {
    FormsFixture f("<Enter>");
    EXPECT_EQ(f.forms.inputPairNumber("", 0, kEnterEsc).value, 0);  // the blank proposal counts as 0
  }
  {
    // Each refusal beeps and asks again within the same call, so one script holds all the attempts
    // and only the last value is returned.
    FormsFixture f("-5<Enter>-<Enter>17<Enter>");
    EXPECT_EQ(f.forms.inputPairNumber("", 0, kEnterEsc).value, 17);
    EXPECT_EQ(f.backend.beeps(), 2);  // -5 is out of range, "-" does not convert
  }
  {
    // A byte field refuses 257 rather than wrapping it to 1.
    FormsFixture f("257<Enter>300<Enter>20<Enter>");
    EXPECT_EQ(f.forms.inputByte("Pocet sekci : ", 1, kEnterEsc).value, 20);
    EXPECT_EQ(f.backend.beeps(), 2);
  }
  {
    // Only 40000 is refused, with the one beep; the minus sign is accepted and -300 is returned.
    FormsFixture f("40000<Enter>-300<Enter>");
    EXPECT_EQ(f.forms.inputInteger("", 0, kEnterEsc).value, -300);
    EXPECT_EQ(f.backend.beeps(), 1);
  }
  {
    // The x never gets into the text. Had it been typed, "12.5x" would have to convert as it
    // stands.
    FormsFixture f("12.5x<Enter>");
    EXPECT_DOUBLE_EQ(f.forms.inputReal("", 1.25, kEnterEsc).value, 12.5);
  }
  {
    // Esc hands back the proposal, so the value alone does not tell a caller whether the user
    // accepted 7 or gave up; the key does.
    FormsFixture f("<Esc>");
    const Edited<uint8_t> got = f.forms.inputByte("", 7, kEnterEsc);
    EXPECT_EQ(got.value, 7);
    EXPECT_EQ(got.key, Key::Esc);
  }
}

// By default Esc is passed over like other stray keys, and Enter chooses neither answer. No keys
// left at the end means that the stray ones were read and dropped, and that the last key in the
// script gave the answer.
TEST(ConfirmPrompt, IgnoresEveryKeyButANY) {
  for (auto [keys, want] : {std::pair{"xq<F2><Esc>a", true}, {"<Enter>n", false}, {"Y", true}, {"N", false}}) {
    FormsFixture f(keys);
    const Answer a = f.forms.confirmPrompt("Konec ?");
    EXPECT_EQ(a.yes, want) << keys;
    EXPECT_FALSE(a.escaped()) << keys;
    EXPECT_TRUE(f.backend.keysLeft() == 0) << keys;
  }
}

// Where Esc may end the question it is the answer's key, with nothing echoed.
TEST(ConfirmPrompt, EscEndsTheQuestionWhereAllowedAndIsReturned) {
  struct Case {
    const char* keys;
    bool yes;
    Key key;
    const char* echo;
  } cases[] = {{"x<Esc>a", false, Key::Esc, "S rozdanimi ?"},
               {"y", true, key::ch('y'), "S rozdanimi ? Yes"},
               {"<F2>N", false, key::ch('N'), "S rozdanimi ? No"}};
  for (const Case& c : cases) {
    FormsFixture f(c.keys);
    const Answer a = f.forms.confirmPrompt("S rozdanimi ?", EscEnds::Yes);
    EXPECT_EQ(a.yes, c.yes) << c.keys;
    EXPECT_EQ(a.key, c.key) << c.keys;
    EXPECT_EQ(a.escaped(), c.key == Key::Esc) << c.keys;
    f.con.present();
    const std::string screen = f.backend.text();
    // Length and beginning are checked together because the bare question also begins the answered
    // lines. "S rozdanimi ?" is 13 characters, with " Yes" 17, so an echo after Esc would show up
    // here as a longer line.
    EXPECT_EQ(screen.substr(0, screen.find('\n')).find_last_not_of(' ') + 1, std::string(c.echo).size()) << screen;
    EXPECT_EQ(screen.rfind(c.echo, 0), 0u) << screen;
  }
}

// A note that lasts until the next key goes with the key any reader takes,
// the screen under it put back; one that lasts until cleared stays.
TEST(StatusNote, GoesAtTheNextKeyOrWhenCleared) {
  // The x is for readKey, the n for confirmPrompt further down. The note starts at column 32 and
  // is 5 wide, so it is cut to "Hotov" and covers c to g of the text that starts at column 30.
  // Offset 29 of the screen text is that column 30.
  FormsFixture f("xn");
  console::writeTextAt(f.con, 30, 1, "abcdefghij");
  f.forms.note().show(NotePlace{32, 1, 5}, "Hotovo a dost");
  f.con.present();
  EXPECT_EQ(f.backend.text().substr(29, 10), "abHotovhij");
  f.forms.readKey();
  f.con.present();
  EXPECT_EQ(f.backend.text().substr(29, 10), "abcdefghij");
  EXPECT_FALSE(f.forms.note().shown());

  // The n answered below would take away a note of the default kind; this one has to survive it.
  f.forms.note().show(NotePlace{32, 1, 5}, "Dlouho", NoteLasts::UntilCleared);
  f.forms.confirmPrompt("");
  EXPECT_TRUE(f.forms.note().shown());
  f.forms.note().clear();
  f.con.present();
  EXPECT_EQ(f.backend.text().substr(29, 10), "abcdefghij");
}

// Items count from 1, and 0 means Esc. A hot letter chooses at once, without Enter and in either
// case. Where two items share a letter the first in the list wins: k pressed on item 3 gives Kolo
// (1), not the nearer Korekce (4). The arrows wrap: Left from 1 reaches 6, two Rights from 6 reach
// 2.
TEST(Menus, HotLettersWrapAndEsc) {
  const char* items = "Kolo/Stridani/Zapisovani/Korekce/Tisk/Nastaveni";
  struct Case {
    const char* keys;
    int current;
    int result;
  } cases[] = {{"t", 1, 5},     {"<Left><Enter>", 1, 6}, {"<Right><Right><Enter>", 6, 2},
               {"<Esc>", 3, 0}, {"x<Enter>", 2, 2},      {"k", 3, 1}};
  for (const auto& c : cases) {
    FormsFixture f(c.keys);
    f.con.setTextAttr(0x1E);
    EXPECT_EQ(f.forms.menuBar(2, 2, c.current, items), c.result) << c.keys;
    EXPECT_EQ(f.con.textAttr(), 0x1E) << "attribute restored";
  }
  // Up from the first of two items wraps to the second. The column stays on the screen after the
  // choice, so its colours can still be read: item 1 on row 4, item 2 highlighted on row 5.
  FormsFixture f("<Up><Enter>");
  EXPECT_EQ(f.forms.menuColumn(10, 4, 1, "Nacteni/Export"), 2);
  f.con.present();
  EXPECT_EQ(f.backend.line(4).substr(9, 7), "Nacteni");
  EXPECT_EQ(f.backend.attrAt(10, 5), 0x0F);  // the highlighted item: white on black
  EXPECT_EQ(f.backend.attrAt(10, 4), 0x70);
}

TEST(MessageBox, RestoresTheCellsUnderItAndWaitsForItsKey) {
  FormsFixture f("xA");
  f.con.setTextAttr(0x1E);
  f.con.clearWindow();
  f.forms.drawFrame(2, 6, 78, 23);
  f.con.write("under the box");
  // Cells, window and cursor are taken after the frame has set its own window, so that the box has
  // something other than the defaults to restore.
  const auto before = f.con.screen();
  const console::Rect win = f.con.window();
  int x = f.con.whereX(), y = f.con.whereY();
  bool sawBox = false;
  f.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    // The box is gone once the call returns, so it can be seen only while it waits for a key.
    // Seeing it at one of the waits is enough.
    sawBox = sawBox || b.contains("Soubor neexistuje, zalozit ?");
  });
  Key k = f.forms.messageBox(10, 10, 70, 12, "Pozor", "Soubor neexistuje, zalozit ?", {key::ch('A'), key::ch('N')});
  EXPECT_EQ(k, key::ch('A'));
  EXPECT_TRUE(sawBox);
  EXPECT_EQ(f.con.screen(), before);
  EXPECT_EQ(f.con.window(), win);
  EXPECT_EQ(f.con.whereX(), x);
  EXPECT_EQ(f.con.whereY(), y);
}

// Rows 10 to 12 leave one row inside the frame, 59 columns wide, and this text has 76 characters.
// The rest must land on row 12, where the lower edge would otherwise be.
TEST(MessageBox, LongTextGrowsTheBoxInsteadOfScrollingAway) {
  FormsFixture f("<Esc>");
  std::string name(40, 'N');
  std::string text = "Soubor " + name + " nebyl nacten. Stisknete ESC.";
  f.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    EXPECT_TRUE(b.line(11).find("Soubor NNNN") != std::string::npos) << b.text();
    EXPECT_TRUE(b.line(12).find("Stisknete ESC.") != std::string::npos) << b.text();
  });
  f.forms.messageBox(10, 10, 70, 12, "", text, key::KeySet({Key::Esc}));
}

TEST(MessageBox, LongTextBreaksAtBlanks) {
  FormsFixture f("<Esc>");
  std::string text =
      "Soubor VELMIDLOUHYNAZEVSOUBORU.LIS nelze otevrit pro cteni a zapis (Permission denied). Stisknete ESC.";
  f.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    // Offset 10 is column 11, just inside the left edge. The words up to "cteni" take 58 columns;
    // a blank and the "a" would make 60, one too many, so "a" starts the next row.
    EXPECT_EQ(b.line(11).substr(10, 59), "Soubor VELMIDLOUHYNAZEVSOUBORU.LIS nelze otevrit pro cteni ") << b.text();
    EXPECT_EQ(b.line(12).substr(10, 50), "a zapis (Permission denied). Stisknete ESC.       ") << b.text();
  });
  f.forms.messageBox(10, 10, 70, 12, "", text, key::KeySet({Key::Esc}));
}

// "%@" starts a new line, "%!" highlights just the one character after it, and other pairs such as
// "%d" are written as they stand. Code 1 appears as the two characters "^A". The highlight turns
// 0x17 into 0x1F for the X, and the c after it is back to 0x17.
TEST(WriteMarked, ControlCharactersNewLinesAndHighlight) {
  FormsFixture f("");
  f.con.setTextAttr(0x17);
  f.forms.writeMarked(std::string("a\x01%@b%!Xc%d"));
  f.con.present();
  EXPECT_EQ(f.backend.line(1).substr(0, 3), "a^A");
  EXPECT_EQ(f.backend.line(2).substr(0, 5), "bXc%d");
  EXPECT_EQ(f.backend.attrAt(2, 2), 0x1F);
  EXPECT_EQ(f.backend.attrAt(3, 2), 0x17);
}

// The four numbers give the window inside, not the frame. The frame lies one cell further out, on
// columns 1 and 79 and rows 5 and 24.
TEST(DrawFrame, DoubleLineFrameAndWindowInside) {
  FormsFixture f("");
  f.forms.drawFrame(2, 6, 78, 23);
  EXPECT_EQ(f.con.readCell(1, 5).ch, 201);
  EXPECT_EQ(f.con.readCell(79, 5).ch, 187);
  EXPECT_EQ(f.con.readCell(1, 24).ch, 200);
  EXPECT_EQ(f.con.readCell(79, 24).ch, 188);
  EXPECT_EQ(f.con.readCell(40, 5).ch, 205);
  EXPECT_EQ(f.con.readCell(1, 10).ch, 186);
  EXPECT_EQ(f.con.window(), (console::Rect{2, 6, 78, 23}));
}
