#pragma once
// The designer's twelve windows as data: where each sits, its colours,
// flags, text area and initial text, and its key map.  initWindowTable()
// turns the table into the toolkit's descriptors once at start-up.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui {

// Window numbers.
namespace win {
constexpr int YesNo = 0;
constexpr int Message = 1;
constexpr int Hint = 2;
constexpr int Hint2 = 3;
constexpr int FileName = 4;
constexpr int MainMenu = 5;
constexpr int Direction = 6;
constexpr int CharField = 7;
constexpr int NumberField = 8;
constexpr int TitleField = 9;
constexpr int ContentMenu = 10;
constexpr int List = 11;
}  // namespace win

// The title field holds a whole movement title (up to 255 characters) and
// scrolls it sideways in its 79 columns.
constexpr int kTitleFieldLineLength = 255;

// Printable: ASCII 32-126.  Text: that and the code page's letters at
// 128-171 (the Czech letters of titles); the symbols and box-drawing
// characters above them are refused.
enum class Typing : uint8_t { None, Printable, Digits, Text };

// A key map as a reader would list it; buildKeyMap() makes an entry for every key.
// Every key not named is refused.
struct KeyMapSpec {
  std::vector<Key> choose;                     // keys that choose the current or lettered item
  std::vector<Key> leave;                      // keys that leave the window
  std::vector<std::pair<Key, uint8_t>> remap;  // key -> menu command
  std::vector<Key> commands;                   // keys that give the editor command of their code
  Typing typing = Typing::None;                // which characters insert themselves
};

namespace wflag {
constexpr unsigned SaveUnder = 1, RestoreAtEnd = 2, StartAtTop = 4, MenuVertical = 8, MenuHorizontal = 16, List = 32;
}

struct WindowSpec {
  const char* name;
  int row, column, width, height;
  bool frame;
  int titleOffset;
  uint8_t background, text, highlightBackground, initial;
  unsigned flags;
  int lineLengthLimit;
  int areaSize;
  std::vector<std::string> initialText;  // lines, each stored with its line end
  KeyMapSpec keys;
};

using WindowTable = std::array<WindowSpec, kWindowCount>;

const WindowTable& designerWindows();
KeyMap buildKeyMap(const KeyMapSpec& spec);
// The file name window's top border (title offset 1 shows these 60
// characters between its corners); the rest of the title row is blank.
std::string fileNameBorder();

// Builds every descriptor from the table, writes the initial texts and
// fills the title row.
void initWindowTable(WindowToolkit& tk, const WindowTable& table = designerWindows());

}  // namespace talvo::ui
