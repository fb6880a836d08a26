/*
 * Describes the designer's windows in one table, with their places, colours, first texts and keys,
 * and loads that table into a WindowToolkit. makeTable writes the rows, and designerWindows builds
 * them once and hands out the same table afterwards. initWindowTable first has the toolkit divide
 * its text buffer by the rows' area sizes, then copies each row into the descriptor of the same
 * index, turns its key lists into a map with buildKeyMap and writes its first text. The areas must
 * come first, because writing text depends on where each one starts and ends.
 */
#include "talvo/ui/screens.hpp"

#include <algorithm>
#include <string_view>

#include "talvo/ui/keys.hpp"

namespace talvo::ui {

namespace {

using namespace key;
using namespace wflag;

// The last of the code page's letters a title takes; the symbols and box
// drawing above it are refused.
constexpr int kLastTextLetter = 171;

// Enter and the letter keys that choose a menu's items.
std::vector<Key> enterAnd(std::string_view letters) {
  // Case counts: "ANan" gives five keys, Enter, A, N, a and n, so a menu must list both forms of a
  // letter.
  std::vector<Key> keys{Enter};
  for (char c : letters) keys.push_back(ch(c));
  return keys;
}

// Each editor command carries the code of its key.
static_assert(cmd::Backspace == codeOf(Backspace) && cmd::Enter == codeOf(Enter) && cmd::CtrlN == codeOf(CtrlN) &&
              cmd::CtrlW == codeOf(CtrlW) && cmd::CtrlY == codeOf(CtrlY) && cmd::CtrlZ == codeOf(CtrlZ));
// buildKeyMap stores the bare code of an editing key as its command, so a key whose code drifted
// from its command would make the editor do something else. These checks stop the build instead.
static_assert(cmd::Home == codeOf(Home) && cmd::Up == codeOf(Up) && cmd::PgUp == codeOf(PgUp) &&
              cmd::CtrlQY == codeOf(CtrlQY) && cmd::Left == codeOf(Left) && cmd::Right == codeOf(Right) &&
              cmd::CtrlKD == codeOf(CtrlKD) && cmd::End == codeOf(End) && cmd::Down == codeOf(Down) &&
              cmd::PgDn == codeOf(PgDn) && cmd::Del == codeOf(Del));
static_assert(cmd::CtrlEnd == codeOf(CtrlEnd) && cmd::CtrlPgDn == codeOf(CtrlPgDn) &&
              cmd::CtrlHome == codeOf(CtrlHome) && cmd::CtrlPgUp == codeOf(CtrlPgUp));

// The editing keys every field editor knows, as commands of the same code.
const std::vector<Key> kEditKeys = {Backspace, CtrlN,  CtrlW,   CtrlY,    CtrlZ,    Home,    Up,
                                    PgUp,      CtrlQY, Left,    Right,    CtrlKD,   End,     Down,
                                    PgDn,      Del,    CtrlEnd, CtrlPgDn, CtrlHome, CtrlPgUp};

// Movement keys of the message viewer and the hint lines.
const std::vector<Key> kViewKeys = {CtrlW, CtrlZ, Home, Up,      PgUp,     Left,     Right,   CtrlKD,
                                    End,   Down,  PgDn, CtrlEnd, CtrlPgDn, CtrlHome, CtrlPgUp};

// Takes out the keys that a field names among its leaving keys, so that no key has two roles in
// one row. The order of kEditKeys is kept.
std::vector<Key> editKeysExcept(std::initializer_list<Key> left) {
  std::vector<Key> keys;
  for (Key k : kEditKeys)
    if (std::find(left.begin(), left.end(), k) == left.end()) keys.push_back(k);
  return keys;
}

// Shared by the vertical menus and the list, where the arrows step between items instead of moving
// a text cursor.
const std::vector<std::pair<Key, uint8_t>> kUpDownItems = {{Up, cmd::ItemAbove}, {Down, cmd::ItemBelow}};

// A row's place is its window number, so rows can't be reordered freely. The key lists run choose,
// leave, remap, commands, typing. The area size must hold the first text with one line end per
// line: "Ne" and "Ano" take 3 + 4 = 7, and the direction menu 8 + 6 + 5 = 19. When a menu text
// grows, its area has to grow too, or writeWindowLine refuses the line that no longer fits.
WindowTable makeTable() {
  // clang-format off
  return WindowTable{{
  //  name                row col  w   h  frame title  bg txt hl ini  flags                                              line  area  text
    {"yes/no box",         8, 14,  5,  4, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | StartAtTop | MenuVertical, 3,  7,   {"Ne", "Ano"},
       {enterAnd("ANan"), {}, kUpDownItems, {}, Typing::None}},
    {"message window",    11,  1, 79,  3, true,  0,    4, 15, 7, 7,   SaveUnder | StartAtTop,                            80,  77,  {},
       {{}, {Esc}, {}, kViewKeys, Typing::None}},
    {"hint line",         24,  1, 79,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        80,  79,  {},
       {{}, {}, {}, kViewKeys, Typing::None}},
    {"second hint line",  25,  1, 79,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        80,  79,  {},
       {{}, {}, {}, kViewKeys, Typing::None}},
    {"file name window",  21, 12, 62,  3, true,  1,    7, 0,  7, 8,   SaveUnder | RestoreAtEnd | StartAtTop,             60,  120, {},
       {{}, {Enter, Esc}, {}, kEditKeys, Typing::Printable}},
    {"main menu bar",      2,  1, 79,  1, false, 0,    4, 0,  7, 8,   MenuHorizontal,                                    79,  80,
       {"Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec"},
       {enterAnd("NVOPUETKnvopuetk"), {},
        {{Left, cmd::PreviousItem}, {Right, cmd::NextItem}}, {}, Typing::None}},
    {"direction menu",     3, 41,  9,  5, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | MenuVertical,           7,   19,  {"Odshora", "North", "Stul"},
       {enterAnd("NOSnos"), {Esc}, kUpDownItems, {}, Typing::None}},
    {"character field",    1,  1,  2,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        2,   2,   {},
       {{}, {Enter, Esc, Up, Down, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({Up, Down, CtrlEnd}), Typing::Printable}},
    {"number field",       2,  1,  4,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        4,   4,   {},
       {{}, {Enter, Esc, Up, Down, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({Up, Down, CtrlEnd}), Typing::Digits}},
    {"title field",        3,  1, 79,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        kTitleFieldLineLength, kTitleFieldLineLength + 1, {},
       {{}, {Enter, Esc, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({CtrlEnd}), Typing::Text}},
    {"content menu",       4, 18,  9,  6, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | StartAtTop | MenuVertical, 7,  26,  {"Nadpis", "Sekce", "Pary", "Rozdani"},
       {enterAnd("NPRSnprs"), {Esc}, kUpDownItems, {}, Typing::None}},
    {"list window",        6,  1, 79, 16, true,  0,    4, 0,  7, 8,   MenuVertical | List,                               77,  2600, {},
       {{Enter}, {Esc}, kUpDownItems, {}, Typing::None}},
  }};
  // clang-format on
}

}  // namespace

// Built at the first call, since makeTable reads the key lists above, which must be initialised by
// then.
const WindowTable& designerWindows() {
  static const WindowTable table = makeTable();
  return table;
}

// Later groups overwrite earlier ones, so a key listed twice ends as leave before choose, choose
// before remap, and remap before a plain command. A key that no group names keeps the value 0.
KeyMap buildKeyMap(const KeyMapSpec& spec) {
  KeyMap map{};
  // Typed characters map to their own codes. Text starts from the same range as Printable and adds
  // the upper letters below; 127 stays unmapped in both.
  if (spec.typing == Typing::Printable || spec.typing == Typing::Text)
    for (int c = 32; c <= 126; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  if (spec.typing == Typing::Text)
    for (int c = 128; c <= kLastTextLetter; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  // Only the ten digits get through, so a number field takes neither a sign nor a space.
  if (spec.typing == Typing::Digits)
    for (int c = '0'; c <= '9'; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  auto at = [&map](Key k) -> uint8_t& { return map[static_cast<size_t>(k)]; };
  for (Key k : spec.commands) at(k) = key::codeOf(k);
  for (auto [k, command] : spec.remap) at(k) = command;
  for (Key k : spec.choose) at(k) = cmd::Choose;
  for (Key k : spec.leave) at(k) = cmd::Leave;
  return map;
}

// 16 + 27 + 17 characters make 60, the inner width of the file name window (62 less its two
// borders). A change to the wording or the window's width needs new counts here.
std::string fileNameBorder() {
  return std::string(16, '\xCD') + " ***   Jmeno souboru   *** " + std::string(17, '\xCD');
}

void initWindowTable(WindowToolkit& tk, const WindowTable& table) {
  std::array<int, kWindowCount> sizes{};
  for (int w = 0; w < kWindowCount; ++w) sizes[static_cast<size_t>(w)] = table[static_cast<size_t>(w)].areaSize;
  // Lays out all areas in one pass before the loop below, which writes text into them.
  tk.allocateAreas(sizes);
  for (int w = 0; w < kWindowCount; ++w) {
    const WindowSpec& s = table[static_cast<size_t>(w)];
    WindowDescriptor& d = tk.window(w);
    // Values every window starts with; the row of the table then follows.
    d.cursorRow = d.cursorColumn = d.firstColumn = d.firstLine = 1;
    d.frameColour = 14;
    d.highlightWidth = 0;
    d.lineLimit = 32767;
    d.leaveWhenFull = d.leaveAtStart = d.leaveAtEnd = false;

    d.row = s.row;
    d.column = s.column;
    d.width = s.width;
    d.height = s.height;
    d.frame = s.frame;
    d.titleOffset = s.titleOffset;
    d.background = s.background;
    d.textColour = s.text;
    d.highlightBackground = s.highlightBackground;
    d.initialColour = s.initial;
    d.saveUnder = s.flags & SaveUnder;
    d.restoreAtEnd = s.flags & RestoreAtEnd;
    d.startAtTop = s.flags & StartAtTop;
    d.menuVertical = s.flags & MenuVertical;
    d.menuHorizontal = s.flags & MenuHorizontal;
    d.list = s.flags & List;
    d.lineLengthLimit = s.lineLengthLimit;
    d.keyMap = buildKeyMap(s.keys);

    // Empties the area before the lines go in, so loading the table again replaces the text rather
    // than adding to it.
    tk.clearWindowText(w);
    for (const auto& line : s.initialText) tk.writeWindowLine(w, line);
    // Writing left the position behind the last line; reading has to begin at the first character.
    tk.rewindWindowText(w);
  }
  auto& title = tk.titleRow();
  title.fill(' ');
  std::string border = fileNameBorder();
  // Starts at index 2 because drawWindowFrame takes the character at titleOffset + i: with the
  // file name window's offset of 1, its first inner column (i = 1) reads index 2.
  std::copy(border.begin(), border.end(), title.begin() + 2);
  tk.takeWindowError();
}

}  // namespace talvo::ui
