#pragma once
// The rules of the toolkit's one interactive engine without a screen: the
// text as lines, the view and the cursor, and what one command does to
// them.  runWindow reads the keys, loads and stores the window's text and
// draws what an effect names; every editing, menu and list rule lives here.

#include <cstdint>
#include <string>
#include <vector>

#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui {

// What the engine takes from the window's descriptor.
struct EngineLimits {
  int width = 1, height = 1;  // the text area
  int lineLengthLimit = 0;    // longest line taken
  int lineLimit = 0;          // most lines
  int capacity = 0;           // characters of the text area, line ends included
  bool leaveWhenFull = false, leaveAtStart = false, leaveAtEnd = false;
  bool menu = false, list = false;
};

struct EngineState {
  std::vector<std::string> lines{std::string()};
  bool endsWithLineEnd = true;
  int top = 0;  // index of the line on the top row
  int cur = 0;  // index of the current line
  int c = 1;    // cursor position in the line, from 1
  int f = 1;    // line position shown in the first column
  friend bool operator==(const EngineState&, const EngineState&) = default;
};

// What one command did besides changing the state.
struct EngineEffect {
  bool beep = false;           // refused
  bool leave = false;          // the run ends
  uint8_t error = werr::None;  // with this toolkit error
  bool chosen = false;         // a menu or list choice ended it
  uint8_t choice = 0;          // its choice code
  int redrawLine = -1;         // a line whose row is drawn again
  int redrawFrom = -1;         // the rows from this line's on are drawn again
  friend bool operator==(const EngineEffect&, const EngineEffect&) = default;
};

// Line helpers the rules and the drawing share: the character at a line
// position from 1 (positions after the end read as spaces), a menu item's
// initial, and a line without its trailing spaces.
char charAt(const std::string& line, int p);
inline bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
void trimTrailingSpaces(std::string& line);

// Characters in the lines plus their line ends.
int engineCharCount(const EngineState& s);

// Runs one command (the key map's entry for the key) on the state; key is
// the key itself, which a menu's choice by letter looks at.  Afterwards the
// cursor is within the text and the view follows it.
EngineEffect applyCommand(EngineState& s, const EngineLimits& limits, uint8_t command, Key key);

}  // namespace talvo::ui
