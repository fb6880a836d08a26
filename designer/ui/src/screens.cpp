#include "talvo/ui/screens.hpp"

#include <algorithm>

#include "talvo/ui/keys.hpp"

namespace talvo::ui {

namespace {

using namespace key;
using namespace wflag;

// The editing keys every field editor knows, as commands of the same code.
const std::vector<uint8_t> kEditKeys = {Backspace, CtrlN, CtrlW,  CtrlY,    CtrlZ, Home,    Up,       PgUp,
                                        CtrlQY,    Left,  Right,  CtrlKD,   End,   Down,    PgDn,     Del,
                                        CtrlEnd,   CtrlPgDn, CtrlHome, CtrlPgUp};

// Movement keys of the message viewer and the hint lines.
const std::vector<uint8_t> kViewKeys = {CtrlW, CtrlZ, Home, Up,      PgUp,     Left,     Right,   CtrlKD,
                                        End,   Down,  PgDn, CtrlEnd, CtrlPgDn, CtrlHome, CtrlPgUp};

std::vector<uint8_t> editKeysExcept(std::initializer_list<uint8_t> left) {
  std::vector<uint8_t> keys;
  for (uint8_t k : kEditKeys)
    if (std::find(left.begin(), left.end(), k) == left.end()) keys.push_back(k);
  return keys;
}

const std::vector<std::pair<uint8_t, uint8_t>> kUpDownItems = {{Up, cmd::ItemAbove}, {Down, cmd::ItemBelow}};

WindowTable makeTable() {
  // clang-format off
  return WindowTable{{
  //  name                row col  w   h  frame title  bg txt hl ini  flags                                              line  area  text
    {"yes/no box",         8, 14,  5,  4, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | StartAtTop | MenuVertical, 3,  7,   {"Ne", "Ano"},
       {{Enter, 'A', 'N', 'a', 'n'}, {}, kUpDownItems, {}, Typing::None}},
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
       {{Enter, 'N', 'V', 'O', 'P', 'U', 'E', 'T', 'K', 'n', 'v', 'o', 'p', 'u', 'e', 't', 'k'}, {},
        {{Left, cmd::PreviousItem}, {Right, cmd::NextItem}}, {}, Typing::None}},
    {"direction menu",     3, 41,  9,  5, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | MenuVertical,           7,   19,  {"Odshora", "North", "Stul"},
       {{Enter, 'N', 'O', 'S', 'n', 'o', 's'}, {Esc}, kUpDownItems, {}, Typing::None}},
    {"character field",    1,  1,  2,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        2,   2,   {},
       {{}, {Enter, Esc, Up, Down, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({Up, Down, CtrlEnd}), Typing::Printable}},
    {"number field",       2,  1,  4,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        4,   4,   {},
       {{}, {Enter, Esc, Up, Down, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({Up, Down, CtrlEnd}), Typing::Digits}},
    {"title field",        3,  1, 79,  1, false, 0,    7, 0,  7, 8,   StartAtTop,                                        kTitleFieldLineLength, kTitleFieldLineLength + 1, {},
       {{}, {Enter, Esc, CtrlLeft, CtrlRight, CtrlEnd}, {}, editKeysExcept({CtrlEnd}), Typing::Text}},
    {"content menu",       4, 18,  9,  6, true,  0,    4, 0,  7, 8,   SaveUnder | RestoreAtEnd | StartAtTop | MenuVertical, 7,  26,  {"Nadpis", "Sekce", "Pary", "Rozdani"},
       {{Enter, 'N', 'P', 'R', 'S', 'n', 'p', 'r', 's'}, {Esc}, kUpDownItems, {}, Typing::None}},
    {"list window",        6,  1, 79, 16, true,  0,    4, 0,  7, 8,   MenuVertical | List,                               77,  2600, {},
       {{Enter}, {Esc}, kUpDownItems, {}, Typing::None}},
  }};
  // clang-format on
}

}  // namespace

const WindowTable& designerWindows() {
  static const WindowTable table = makeTable();
  return table;
}

KeyMap buildKeyMap(const KeyMapSpec& spec) {
  KeyMap map{};
  if (spec.typing == Typing::Printable || spec.typing == Typing::Text)
    for (int c = 32; c <= 126; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  if (spec.typing == Typing::Text)
    for (int c = 128; c < key::F1; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  if (spec.typing == Typing::Digits)
    for (int c = '0'; c <= '9'; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  for (uint8_t k : spec.commands) map[k] = k;
  for (auto [k, command] : spec.remap) map[k] = command;
  for (uint8_t k : spec.choose) map[k] = cmd::Choose;
  for (uint8_t k : spec.leave) map[k] = cmd::Leave;
  return map;
}

std::string fileNameBorder() {
  return std::string(16, '\xCD') + " ***   Jmeno souboru   *** " + std::string(17, '\xCD');
}

void initWindowTable(WindowToolkit& tk, const WindowTable& table) {
  std::array<int, kWindowCount> sizes{};
  for (int w = 0; w < kWindowCount; ++w) sizes[static_cast<size_t>(w)] = table[static_cast<size_t>(w)].areaSize;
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

    tk.clearWindowText(w);
    for (const auto& line : s.initialText) tk.writeWindowLine(w, line);
    tk.rewindWindowText(w);
  }
  auto& title = tk.titleRow();
  title.fill(' ');
  std::string border = fileNameBorder();
  std::copy(border.begin(), border.end(), title.begin() + 2);
  tk.takeWindowError();
}

}  // namespace talvo::ui
