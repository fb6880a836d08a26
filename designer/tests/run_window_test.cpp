/*
 * Plays scripted keys into runWindow on a headless console and checks what the run leaves behind.
 * Four tables hold the rows for the field editor, the viewer, the menus and the list; one
 * parameterized test sets a row's text, plays its keys and compares the stored text, exit code,
 * error, cursor and beeps. The tests after the tables look at what a row cannot hold: state kept
 * between runs on one toolkit, and the characters, colours and cursor on the screen. Unless a
 * window ends by itself, a script needs a last key that leaves it, because a wait with no key left
 * throws console::Terminated; two screen tests use this to look at a window that is still open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "text/concat.hpp"
#include "ui_fixture.hpp"

using namespace talvo::ui;
using talvo::ui::testing::HeadlessUi;

namespace {

std::string numberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += text::concat({"l", std::to_string(i), "\r"});
  return s;
}

// The string is a piece of key script, so a whole key name can be repeated: repeat("<Right>", 8)
// walks over the eight items of the menu bar and back to the first. An n of zero gives an empty
// script.
std::string repeat(const std::string& keys, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += keys;
  return s;
}

using Tweak = std::function<void(WindowDescriptor&)>;
// With leaveAtStart, Up on the first line or Left at column 1 ends the run with ReturnBackward;
// without it the cursor stays where it is and nothing beeps. The tweaks are built at run time in
// the order they stand in the file, so they have to stay above the tables that copy them.
const Tweak kLeaveAtStart = [](WindowDescriptor& d) { d.leaveAtStart = true; };
// Right past the end of the text then leaves with ReturnForward, and so does PgDn when the last
// page is already in view.
const Tweak kLeaveAtEnd = [](WindowDescriptor& d) { d.leaveAtEnd = true; };
const Tweak kFourRows = [](WindowDescriptor& d) { d.height = 6; };
// The lambda keeps its own copy of n, so the tweak stays valid after this call returns. The limit
// does not count the line end: with 5, joining "abc" and "defg" keeps "abcde"; with 3, the line
// "abcd" ends the run at once with LineTooLong.
Tweak lineLengthLimit(int n) {
  return [n](WindowDescriptor& d) { d.lineLengthLimit = n; };
}

// Rows, columns and first lines count from 1, so -1 cannot be mistaken for an expected value.
constexpr int kAny = -1;

// A key's code in the key tables, as the rows give it.
int code(Key k) { return key::codeOf(k); }
// What a run gives back as one code: the choice, or the key that left.
int code(const WindowExit& e) { return e.choice ? *e.choice : code(e.key); }

// One table row: a window with its text, the keys to play, and what must hold after the run. The
// rows are plain value lists in this order, so a new field belongs at the end with a default;
// anywhere else it would shift the values of the rows.
struct EngineCase {
  const char* name;
  int window;
  std::string text;  // '\r' ends a line
  std::string keys;
  std::string want;  // text stored back
  // Either a choice code or a key code, both plain numbers; the error field tells them apart, as
  // rows with a choice expect MenuReturn. A character that makes a full window leave comes back as
  // itself, like '4'.
  int result;
  uint8_t error;
  int row;     // cursor row, or kAny
  int column;  // cursor position in the line (from 1), or kAny
  // Counted over the whole run, so a row also proves that its other keys were taken silently:
  // "AB<Enter>" in the one-character field gives 1, for the B.
  int beeps;
  // A row that needs no change but gives firstLine has to write nullptr here, as the list rows do.
  Tweak tweak = nullptr;
  // The text line shown on the top row after the run. It tells how far the view has scrolled,
  // which the cursor row alone cannot.
  int firstLine = kAny;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EngineCase. A failure then names the row instead of dumping the bytes of the struct.
void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

class Engine : public ::testing::TestWithParam<EngineCase> {};

TEST_P(Engine, KeysGiveTextCursorAndCode) {
  const EngineCase& c = GetParam();
  HeadlessUi ui(c.keys);
  // The tweak has to come before the run, since limits are checked as it starts: three lines under
  // a lineLimit of 2 end with TooManyLines before a key is read.
  if (c.tweak) c.tweak(ui.tk.window(c.window));
  ui.setText(c.window, c.text);
  const int result = code(runWindow(ui.tk, c.window));
  const WindowDescriptor& d = ui.tk.window(c.window);
  // Read from the toolkit and not from the screen, so text scrolled out of view is compared too.
  // An empty text comes back as a single '\r', but a text set without a final '\r' does not gain
  // one.
  EXPECT_EQ(ui.tk.windowText(c.window), c.want);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(ui.tk.lastError(), c.error);
  if (c.row != kAny) {
    EXPECT_EQ(d.cursorRow, c.row);
  }
  if (c.column != kAny) {
    // cursorColumn counts from the left edge of the view and firstColumn is the text column shown
    // there, so their sum less one is the position in the line. This holds however far the line
    // has scrolled: after 100 characters and a typed Y it is 102.
    EXPECT_EQ(d.cursorColumn + d.firstColumn - 1, c.column);
  }
  if (c.firstLine != kAny) {
    EXPECT_EQ(d.firstLine, c.firstLine);
  }
  EXPECT_EQ(ui.backend.beeps(), c.beeps);
  // The opposite mistake, a script that is too short, fails as well, through the Terminated thrown
  // by the next wait.
  EXPECT_EQ(ui.backend.keysLeft(), 0u) << "the window was left early";
}

// Fills a FileName line exactly: an X typed in front pushes the last character out and leaves X
// and 59 a's. Like the tweaks, these strings have to be built before the tables that use them.
const std::string k60(60, 'a');
// Longer than the 80 columns of the screen, so the title has to scroll sideways before its end can
// be edited.
const std::string k100(100, 'x');
// The spaces fix the columns the rows expect: Nacteni starts at 1, Vytvoreni at 12, Opravy at 24
// and Konec at 75. One space more or less moves the items to its right.
const std::string kBar = "Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec\r";

// clang-format off
const EngineCase kFieldCases[] = {
  {"CharFieldTakesOneKey", win::CharField, "", "AB<Enter>", "A\r", code(key::Enter), 0, 1, 2, 1},
  {"CharFieldTakesAKeyAgainAfterBackspace", win::CharField, "", "AB<Bksp>C<Enter>", "C\r", code(key::Enter), 0, 1, 2, 1},
  {"NumberFieldTakesThreeDigits", win::NumberField, "", "1234<Enter>", "123\r", code(key::Enter), 0, 1, 4, 1},
  {"NumberFieldRefusesLetters", win::NumberField, "", "1x2<Enter>", "12\r", code(key::Enter), 0, 1, 3, 1},
  {"NumberFieldLeftWithEscape", win::NumberField, "", "7<Esc>", "7\r", code(key::Esc), 0, 1, 2, 0},
  {"NumberFieldLeftWithUp", win::NumberField, "", "<Up>", "\r", code(key::Up), 0, 1, 1, 0},
  {"TypingIntoAFullLinePushesTheLastCharacterOut", win::FileName, k60 + "\r", "X<Enter>", "X" + k60.substr(1) + "\r", code(key::Enter), 0, 1, 2, 0},
  {"EndRemovesTrailingSpaces", win::FileName, "", "ab  <End><Enter>", "ab\r", code(key::Enter), 0, 1, 3, 0},
  {"ALetterAfterTheEndFillsTheGapWithSpaces", win::FileName, "", "a<Right><Right>b<Enter>", "a  b\r", code(key::Enter), 0, 1, 5, 0},
  {"BackspaceMidLine", win::FileName, "abc\r", "<Right><Right><Bksp><Enter>", "ac\r", code(key::Enter), 0, 1, 2, 0},
  {"BackspaceAtColumnOneJoinsThePreviousLine", win::FileName, "ab\rcd\r", "<Down><Bksp><Enter>", "abcd\r", code(key::Enter), 0, 1, 3, 0},
  {"JoinKeepsOnlyWhatFitsTheLine", win::FileName, "abc\rdefg\r", "<Down><Bksp><Enter>", "abcde\r", code(key::Enter), 0, 1, 4, 0, lineLengthLimit(5)},
  {"CtrlNSplitsAndTheCursorStays", win::FileName, "abcd\r", "<Right><Right><Ctrl+N><Enter>", "ab\rcd\r", code(key::Enter), 0, 1, 3, 0, kFourRows},
  {"CtrlNWithTheAreaFullLeavesWith253", win::NumberField, "", "123<Ctrl+N>", "123\r", code(key::CtrlN), werr::BufferFull, 1, 4, 0,
   [](WindowDescriptor& d) { d.height = 2; }},
  {"CtrlNAtTheLineLimitBeeps", win::FileName, "ab\r", "<Right><Ctrl+N><Enter>", "ab\r", code(key::Enter), 0, 1, 2, 1,
   [](WindowDescriptor& d) { d.lineLimit = 1; d.height = 6; }},
  // A field of one screen line never splits: the split-off text would be
  // hidden and lost when the field is read back.
  {"CtrlNInTheTitleFieldIsRefused", win::TitleField, "Stary nadpis\r", "<Right><Right><Right><Right><Right><Ctrl+N><Enter>", "Stary nadpis\r", code(key::Enter), 0, 1, 6, 1},
  {"CtrlNInTheNumberFieldIsRefused", win::NumberField, "", "1<Ctrl+N>2<Enter>", "12\r", code(key::Enter), 0, 1, 3, 1},
  {"CtrlNInTheCharacterFieldIsRefused", win::CharField, "", "<Ctrl+N>A<Enter>", "A\r", code(key::Enter), 0, 1, 2, 1},
  {"CtrlNInTheFileNameWindowIsRefused", win::FileName, "abcd\r", "<Right><Right><Ctrl+N><Enter>", "abcd\r", code(key::Enter), 0, 1, 3, 1},
  {"InsertionThatDoesNotFitLeavesWhenAskedTo", win::NumberField, "", "1234", "123\r", '4', werr::BufferFull, 1, 4, 0,
   [](WindowDescriptor& d) { d.leaveWhenFull = true; }},
  {"CtrlYDeletesTheLine", win::FileName, "ab\rcd\r", "<End><Ctrl+Y><Enter>", "cd\r", code(key::Enter), 0, 1, 1, 0},
  {"CtrlYEmptiesTheOnlyLine", win::FileName, "abc\r", "<End><Ctrl+Y><Enter>", "\r", code(key::Enter), 0, 1, 1, 0},
  {"CtrlQYDeletesToTheEnd", win::FileName, "abcdef\r", "<Right><Right><Ctrl+Q>y<Enter>", "ab\r", code(key::Enter), 0, 1, 3, 0},
  {"DelDeletesAtTheCursor", win::FileName, "abc\r", "<Del><Enter>", "bc\r", code(key::Enter), 0, 1, 1, 0},
  {"DelAfterTheEndJoinsTheNextLineWithAGap", win::FileName, "ab\rcd\r", "<End><Right><Del><Enter>", "ab cd\r", code(key::Enter), 0, 1, 4, 0, kFourRows},
  {"DelOnTheBottomRowDoesNotJoin", win::FileName, "ab\rcd\r", "<End><Del><Enter>", "ab\rcd\r", code(key::Enter), 0, 1, 3, 0},
  {"UpOnTheFirstLineLeavesBackward", win::TitleField, "title\r", "<Up>", "title\r", code(key::Up), werr::ReturnBackward, 1, 1, 0, kLeaveAtStart},
  {"LeftAtColumnOneLeavesBackward", win::TitleField, "t\r", "<Left>", "t\r", code(key::Left), werr::ReturnBackward, 1, 1, 0, kLeaveAtStart},
  {"UpOnTheFirstLineStaysWithoutLeaveAtStart", win::TitleField, "t\r", "<Up><Left><Enter>", "t\r", code(key::Enter), 0, 1, 1, 0},
  {"RightAtTheEndLeavesForward", win::TitleField, "ab\r", "<End><Right>", "ab\r", code(key::Right), werr::ReturnForward, 1, 3, 0, kLeaveAtEnd},
  {"RightStopsAtTheLineLengthLimit", win::CharField, "", "<Right><Right><Right><Enter>", "\r", code(key::Enter), 0, 1, 2, 0},
  {"ALongTitleScrollsSideways", win::TitleField, k100 + "\r", "<End>Y<Enter>", k100 + "Y\r", code(key::Enter), 0, 1, 102, 0},
  {"AnEmptyTextIsStoredBackAsOneLineEnd", win::FileName, "", "<Enter>", "\r", code(key::Enter), 0, 1, 1, 0},
  {"ATextWithoutLineEndGetsNone", win::TitleField, "abc", "<End>d<Enter>", "abcd", code(key::Enter), 0, 1, 5, 0},
  {"ALineLongerThanTheLimitEndsAtOnce", win::FileName, "abcd\r", "", "abcd\r", 0, werr::LineTooLong, kAny, kAny, 0, lineLengthLimit(3)},
  {"MoreLinesThanTheLineLimitEndAtOnce", win::FileName, "a\rb\rc\r", "", "a\rb\rc\r", 0, werr::TooManyLines, kAny, kAny, 0,
   [](WindowDescriptor& d) { d.lineLimit = 2; }},
  {"EnterMappedToItselfSplitsAndMovesDown", win::FileName, "abcd\r", "<Right><Right><Enter><Esc>", "ab\rcd\r", code(key::Esc), 0, 2, 1, 0,
   [](WindowDescriptor& d) { d.keyMap[static_cast<size_t>(key::Enter)] = cmd::Enter; d.height = 6; }, 1},
  // A view of four rows over ten or eleven lines.
  {"CtrlPgDnGoesToTheEndOfTheLastLine", win::FileName, numberedLines(10), "<Ctrl+PgDn><Enter>", numberedLines(10), code(key::Enter), 0, 4, 4, 0, kFourRows, 7},
  {"PgDnMovesAPageLessOneLine", win::FileName, numberedLines(10), "<PgDn><Enter>", numberedLines(10), code(key::Enter), 0, 1, 1, 0, kFourRows, 4},
  {"PgDnBeforeAFullPageGoesToTheLastLine", win::FileName, numberedLines(11), "<PgDn><PgDn><PgDn><Enter>", numberedLines(11), code(key::Enter), 0, 2, 1, 0, kFourRows, 10},
  {"PgDnOnTheLastPageLeavesForward", win::FileName, numberedLines(3), "<PgDn>", numberedLines(3), code(key::PgDn), werr::ReturnForward, 1, 1, 0,
   [](WindowDescriptor& d) { d.height = 6; d.leaveAtEnd = true; }, 1},
  {"PgUpComesBackToTheFirstLine", win::FileName, numberedLines(10), "<Ctrl+PgDn><PgUp><PgUp><PgUp><Enter>", numberedLines(10), code(key::Enter), 0, 1, 4, 0, kFourRows, 1},
  {"CtrlZMovesViewAndLineTogether", win::FileName, numberedLines(10), "<Down><Ctrl+Z><Ctrl+Z><Enter>", numberedLines(10), code(key::Enter), 0, 2, 1, 0, kFourRows, 3},
  {"CtrlWStopsAtTheFirstLine", win::FileName, numberedLines(10), "<Ctrl+Z><Ctrl+W><Ctrl+W><Enter>", numberedLines(10), code(key::Enter), 0, 1, 1, 0, kFourRows, 1},
  {"CtrlEndAndCtrlHomeGoToTheBottomAndTopRows", win::FileName, numberedLines(10), "<Ctrl+End><Right><Ctrl+Home><Ctrl+End><Enter>", numberedLines(10), code(key::Enter), 0, 4, 2, 0, kFourRows, 1},
  {"CtrlQRGoesToTheFirstLine", win::FileName, numberedLines(10), "<Ctrl+PgDn><Ctrl+Q>r<Enter>", numberedLines(10), code(key::Enter), 0, 1, 1, 0, kFourRows, 1},
};

// The viewer moves the cursor but refuses changes: in the first row x and Enter beep once each,
// and Right still reaches column 2. A refused Ctrl+K sequence beeps once for its two keys, so two
// sequences give two beeps.
const EngineCase kViewerCases[] = {
  {"ViewerRefusesTypingAndEnter", win::Message, "Hello\r", "x<Enter><Right><Esc>", "Hello\r", code(key::Esc), 0, 1, 2, 2},
  {"ViewerLeftWithCtrlKD", win::Message, "Hello\r", "<Ctrl+K>d", "Hello\r", code(key::CtrlKD), 0, 1, 1, 0},
  {"CtrlKCtrlXIsNoCommandOfTheViewer", win::Message, "Hello\r", "<Ctrl+K><Ctrl+X><Ctrl+K>x<Esc>", "Hello\r", code(key::Esc), 0, 1, 1, 2},
  // Characters whose bytes are the codes of Ctrl+K D (191) and End (192)
  // in the key tables: refused like any character, the viewer stays.
  {"ViewerRefusesCharactersWithTheCodesOfKeys", win::Message, "Hello\r", "<xBF><xC0><Esc>", "Hello\r", code(key::Esc), 0, 1, 1, 2},
};

// A choice packs line and word into one number: the word less one times 32, plus the line less
// one. A vertical menu varies the line, so Ano is (2, 1) = 1; the bar varies the word, so Opravy
// is (1, 3) = 64. A letter chooses at once, without Enter, and leaves the cursor on its item.
// Mapping Z to Choose sends it on to the search for an item, which finds none and beeps.
const EngineCase kMenuCases[] = {
  {"YesNoEnterAnswersNe", win::YesNo, "Ne\rAno\r", "<Enter>", "Ne\rAno\r", makeChoiceCode(1, 1), werr::MenuReturn, 1, 1, 0},
  {"YesNoDownMovesToAno", win::YesNo, "Ne\rAno\r", "<Down><Enter>", "Ne\rAno\r", makeChoiceCode(2, 1), werr::MenuReturn, 2, 1, 0},
  {"YesNoDownTwiceWrapsToNe", win::YesNo, "Ne\rAno\r", "<Down><Down><Enter>", "Ne\rAno\r", makeChoiceCode(1, 1), werr::MenuReturn, 1, 1, 0},
  {"YesNoUpWrapsToAno", win::YesNo, "Ne\rAno\r", "<Up><Enter>", "Ne\rAno\r", makeChoiceCode(2, 1), werr::MenuReturn, 2, 1, 0},
  {"YesNoLetterAChoosesAno", win::YesNo, "Ne\rAno\r", "A", "Ne\rAno\r", 1, werr::MenuReturn, 2, 1, 0},
  {"YesNoLowerCaseLetter", win::YesNo, "Ne\rAno\r", "<Down>n", "Ne\rAno\r", 0, werr::MenuReturn, 1, 1, 0},
  {"YesNoRefusesEscape", win::YesNo, "Ne\rAno\r", "<Esc><Enter>", "Ne\rAno\r", 0, werr::MenuReturn, 1, 1, 1},
  {"YesNoRefusesTheCharacterWithTheCodeOfDown", win::YesNo, "Ne\rAno\r", "<xC1><Enter>", "Ne\rAno\r", 0, werr::MenuReturn, 1, 1, 1},
  {"MenuBarRefusesTheCharacterWithTheCodeOfRight", win::MainMenu, kBar, "<xBE><Enter>", kBar, 0, werr::MenuReturn, 1, 1, 1},
  {"MenuBarEnterOnTheThirdItem", win::MainMenu, kBar, "<Right><Right><Enter>", kBar, 64, werr::MenuReturn, 1, 24, 0},
  {"MenuBarLeftFromTheFirstWrapsToTheLast", win::MainMenu, kBar, "<Left><Enter>", kBar, makeChoiceCode(1, 8), werr::MenuReturn, 1, 75, 0},
  {"MenuBarRightFromTheLastWrapsToTheFirst", win::MainMenu, kBar, repeat("<Right>", 8) + "<Enter>", kBar, 0, werr::MenuReturn, 1, 1, 0},
  {"MenuBarLetterOChoosesOpravy", win::MainMenu, kBar, "o", kBar, 64, werr::MenuReturn, 1, 24, 0},
  {"MenuBarLetterEChoosesExport", win::MainMenu, kBar, "E", kBar, makeChoiceCode(1, 6), werr::MenuReturn, 1, kAny, 0},
  {"MenuBarRefusesMAndS", win::MainMenu, kBar, "MSk", kBar, makeChoiceCode(1, 8), werr::MenuReturn, 1, 75, 2},
  {"LetterOfNoItemIsRefused", win::MainMenu, kBar, "Z<Enter>", kBar, 0, werr::MenuReturn, 1, 1, 1,
   [](WindowDescriptor& d) { d.keyMap['Z'] = cmd::Choose; }},
  {"DirectionMenuLeftWithEscape", win::Direction, "Odshora\rNorth\rStul\r", "<Down><Esc>", "Odshora\rNorth\rStul\r", code(key::Esc), 0, 2, 1, 0},
  {"DirectionMenuLetterS", win::Direction, "Odshora\rNorth\rStul\r", "s", "Odshora\rNorth\rStul\r", makeChoiceCode(3, 1), werr::MenuReturn, 3, 1, 0},
  {"ContentMenuWrapsDown", win::ContentMenu, "Nadpis\rSekce\rPary\rRozdani\r", "<Down><Down><Down><Down><Enter>", "Nadpis\rSekce\rPary\rRozdani\r", 0, werr::MenuReturn, 1, 1, 0},
  {"ContentMenuLetterR", win::ContentMenu, "Nadpis\rSekce\rPary\rRozdani\r", "r", "Nadpis\rSekce\rPary\rRozdani\r", makeChoiceCode(4, 1), werr::MenuReturn, 4, 1, 0},
};

const EngineCase kListCases[] = {
  {"ListScrollsOnTheBottomRow", win::List, numberedLines(20), repeat("<Down>", 14) + "<Enter>", numberedLines(20), makeChoiceCode(15, 1), werr::MenuReturn, 14, 1, 0, nullptr, 2},
  {"ListStopsAtTheLastLine", win::List, numberedLines(20), repeat("<Down>", 40) + "<Enter>", numberedLines(20), makeChoiceCode(20, 1), werr::MenuReturn, 14, 1, 0, nullptr, 7},
  {"ListScrollsBackOnTheTopRow", win::List, numberedLines(20), repeat("<Down>", 19) + repeat("<Up>", 15) + "<Enter>", numberedLines(20), makeChoiceCode(5, 1), werr::MenuReturn, 1, 1, 0, nullptr, 5},
  {"ListDoesNotWrapAtTheTop", win::List, numberedLines(3), "<Up><Enter>", numberedLines(3), 0, werr::MenuReturn, 1, 1, 0},
  {"ListDoesNotWrapAtTheBottom", win::List, numberedLines(3), "<Down><Down><Down><Enter>", numberedLines(3), makeChoiceCode(3, 1), werr::MenuReturn, 3, 1, 0},
  {"EmptyListRefusesAChoice", win::List, "", "<Enter><Down><Up><Esc>", "\r", code(key::Esc), 0, 1, 1, 1},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<EngineCase>& p) { return p.param.name; }

// Prefix and row name form the test name, as in
// FieldEditor/Engine.KeysGiveTextCursorAndCode/BackspaceMidLine. GoogleTest takes letters, digits
// and underscores there and wants each name once per table.
INSTANTIATE_TEST_SUITE_P(FieldEditor, Engine, ::testing::ValuesIn(kFieldCases), caseName);
INSTANTIATE_TEST_SUITE_P(Viewer, Engine, ::testing::ValuesIn(kViewerCases), caseName);
INSTANTIATE_TEST_SUITE_P(Menu, Engine, ::testing::ValuesIn(kMenuCases), caseName);
INSTANTIATE_TEST_SUITE_P(List, Engine, ::testing::ValuesIn(kListCases), caseName);

}  // namespace

// The three runs share one toolkit, which keeps the current item between them. The second run
// needs just Enter to give Opravy again, and the third goes one Right from there to word 4.
TEST(EngineState, MenuBarResumesOnTheItemChosenLast) {
  HeadlessUi ui("<Right><Right><Enter><Enter><Right><Enter>");
  EXPECT_EQ(runWindow(ui.tk, win::MainMenu).choice, 64);
  EXPECT_EQ(runWindow(ui.tk, win::MainMenu).choice, 64);
  // value_or(0) turns a run without a choice into word 1, which fails the comparison instead of
  // throwing.
  EXPECT_EQ(menuChoiceWord(runWindow(ui.tk, win::MainMenu).choice.value_or(0)), 4);
}

TEST(EngineState, ChoiceCodeHelpers) {
  EXPECT_EQ(menuChoiceLine(64), 1);
  EXPECT_EQ(menuChoiceWord(64), 3);
  EXPECT_EQ(menuChoiceLine(makeChoiceCode(32, 8)), 32);
  EXPECT_EQ(menuChoiceWord(makeChoiceCode(32, 8)), 8);
  EXPECT_EQ(makeChoiceCode(33, 9), 0);  // both wrap
}

// attrAt takes column, then line, both from 1. Vytvoreni covers columns 12 to 20, so 12 is its
// initial, 13 an ordinary letter and 21 the first space after it.
TEST(EngineScreen, MenuBarShowsInitialsAndTheCurrentItem) {
  HeadlessUi ui("<Right>");
  EXPECT_THROW(runWindow(ui.tk, win::MainMenu), console::Terminated);  // the script ends on Vytvoreni
  EXPECT_EQ(ui.backend.line(2).substr(0, 79),
            "Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec");
  EXPECT_EQ(ui.backend.attrAt(1, 2), console::makeAttr(8, 4));   // initial on red
  EXPECT_EQ(ui.backend.attrAt(2, 2), console::makeAttr(0, 4));   // black on red
  EXPECT_EQ(ui.backend.attrAt(12, 2), console::makeAttr(8, 7));  // highlighted initial
  EXPECT_EQ(ui.backend.attrAt(13, 2), console::makeAttr(0, 7));  // highlighted item
  EXPECT_EQ(ui.backend.attrAt(21, 2), console::makeAttr(0, 4));  // the highlight ends at the space
  EXPECT_FALSE(ui.backend.cursor().visible());
}

// The shape is set before the menu runs and read after it has ended. s and e start at 0, so a call
// that wrote nothing would fail too.
TEST(EngineScreen, CursorShapeComesBackAfterAMenu) {
  HeadlessUi ui("<Enter>");
  ui.con.setCursorShape(6, 7);
  runWindow(ui.tk, win::YesNo);
  uint8_t s = 0, e = 0;
  ui.con.cursorShape(s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 7);
}

// The checks sit in the key-wait hook because the mark has to be seen while the list is waiting
// for its key.
TEST(EngineScreen, EmptyListLineIsMarkedAtTheCursor) {
  HeadlessUi ui("<Esc>");
  ui.backend.onKeyWait([](const console::HeadlessBackend& b) {
    EXPECT_EQ(b.line(7)[1], '\x04');
    EXPECT_EQ(b.attrAt(2, 7), console::makeAttr(0, 7));
  });
  ui.setText(win::List, "");
  runWindow(ui.tk, win::List);
}

// The hook runs before each key, so three keys give three columns. The number field refuses both
// letters and its cursor stays at 17; the title takes them and its cursor goes 1, 2, 3.
TEST(EngineScreen, FieldShowsTheCursorAtTheEditingPosition) {
  HeadlessUi ui("ab<Esc>");
  ui.tk.moveWindow(win::NumberField, 17, 3);
  std::vector<int> columns;
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) { columns.push_back(b.cursor().column); });
  runWindow(ui.tk, win::NumberField);
  EXPECT_EQ(columns, (std::vector<int>{17, 17, 17}));  // letters refused in a number field
  HeadlessUi title("ab<Esc>");
  columns.clear();
  title.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    columns.push_back(b.cursor().column);
    EXPECT_EQ(b.cursor().line, 3);
    EXPECT_TRUE(b.cursor().visible());
  });
  runWindow(title.tk, win::TitleField);
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(title.backend.line(3).substr(0, 3), "ab ");
}

TEST(EngineScreen, ListViewShowsTheLinesAroundTheCurrentOne) {
  HeadlessUi ui(repeat("<Down>", 16));
  ui.setText(win::List, numberedLines(20));
  EXPECT_THROW(runWindow(ui.tk, win::List), console::Terminated);  // line 17 is on the bottom row
  EXPECT_EQ(ui.backend.line(7).substr(0, 5), "\xBAl4  ");
  EXPECT_EQ(ui.backend.line(20).substr(0, 5), "\xBAl17 ");
  EXPECT_EQ(ui.backend.attrAt(2, 20), console::makeAttr(0, 7));
  EXPECT_EQ(ui.backend.attrAt(2, 19), console::makeAttr(0, 4));
}
