#pragma once
// The toolkit's one interactive loop.  It loads a window's text into
// editable lines, shows it and reads keys until one leaves the window.
// The window's key map decides what each key does, so the same engine is
// the designer's field editor, message viewer, menu bar, menus and list.

#include <cstdint>
#include <optional>

#include "talvo/ui/keys.hpp"
#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui {

// How a run of a window ended: the key that left it and, when a menu or
// list choice ended it, the choice code (the last error is then 246).
struct WindowExit {
  Key key = Key::None;  // none when the text did not fit and no key was read
  std::optional<uint8_t> choice;
  friend bool operator==(const WindowExit&, const WindowExit&) = default;
};

// Runs window w.  The edited text is stored back into the window's text
// area, except when it did not fit the window when loaded (errors 251, 252).
WindowExit runWindow(WindowToolkit& tk, int w);

// Choice code: bits 0-4 the item's line - 1, bits 5-7 its place in the line - 1.
constexpr uint8_t makeChoiceCode(int line, int item) {
  return static_cast<uint8_t>((((item - 1) & 7) << 5) | ((line - 1) & 31));
}
constexpr int menuChoiceLine(uint8_t code) { return (code & 31) + 1; }
constexpr int menuChoiceWord(uint8_t code) { return ((code >> 5) & 7) + 1; }

// The line a menu or list was left on, counted from 1 over its whole
// text: a choice code keeps only 32 lines apart.
inline int chosenLine(const WindowDescriptor& d) { return d.firstLine + d.cursorRow - 1; }

}  // namespace talvo::ui
