#pragma once
// The scorer's form routines: key reading, one-line editors, number
// inputs, yes/no question, frames, menus and message boxes, all drawn on
// the console.  Every dialogue of the scorer is built from these.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "scorer/ui/keycodes.hpp"
#include "scorer/ui/line_edit.hpp"
#include "scorer/ui/menu_choice.hpp"
#include "scorer/ui/message_layout.hpp"
#include "scorer/ui/status_note.hpp"

#include <optional>

namespace scorer {

// A yes/no answer and the key that gave it: "A", "N", "Y" as typed, or
// Esc where the question lets Esc end it (the answer is then no).
struct Answer {
  bool yes = false;
  Key key = Key::None;
  bool escaped() const { return key == Key::Esc; }
  explicit operator bool() const { return yes; }
};

// What an editor returns: the value and the key that ended it.
template <typename T>
struct Edited {
  T value{};
  Key key = Key::None;
};

// Whether Esc ends a yes/no question ("Konec prace ?" waits for A or N).
enum class EscEnds { No, Yes };

class Forms {
 public:
  explicit Forms(console::Console& con) : con_(con), note_(con) {}
  console::Console& console() { return con_; }
  // The one-line note of the screen shown; the key readers take away a
  // note that lasts until the next key.
  StatusNote& note() { return note_; }

  // While set, readKey turns the letter keypad into digits (result entry).
  bool entryMode = false;

  void beep() { con_.writeChar(7); }
  // Writes a prompt: control characters as ^X, "%@" a new line, "%!c" c in high intensity.
  void writeMarked(std::string_view text);
  Key readKey();

  // Each editor returns its value and the key that ended it.
  Edited<std::string> editText(std::string_view prompt, std::string_view initial, int maxLength,
                               const key::KeySet& exits);
  Edited<std::string> editDigits(std::string_view prompt, std::string_view initial, int maxLength,
                                 const key::KeySet& exits);
  Edited<int16_t> inputInteger(std::string_view prompt, int16_t value, const key::KeySet& exits);
  Edited<int> inputPairNumber(std::string_view prompt, int value, const key::KeySet& exits);
  // A value outside 0..255 is refused like a conversion error (never wrapped).
  Edited<uint8_t> inputByte(std::string_view prompt, uint8_t value, const key::KeySet& exits);
  Edited<double> inputReal(std::string_view prompt, double value, const key::KeySet& exits);
  // Reads A, N or Y (either case), or Esc when esc says so; echoes " Yes"
  // or " No" and a line end, nothing for Esc.
  Answer confirmPrompt(std::string_view question, EscEnds esc = EscEnds::No);

  void drawFrame(int x1, int y1, int x2, int y2);
  int menuBar(int x, int y, int current, std::string_view items);
  int menuColumn(int x, int y, int current, std::string_view items);

  // A box whose frame lies on the rectangle, with the text inside (laid
  // out by box::layout); waits for a key of the set and restores the
  // screen under it.
  Key messageBox(int x1, int y1, int x2, int y2, std::string_view title, std::string_view text,
                 const key::KeySet& keys);
  void errorNote(std::string_view text);

 private:
  enum class EditMode { Text, Digits };
  Edited<std::string> editLine(std::string_view prompt, std::string_view initial, int maxLength,
                               const key::KeySet& exits, EditMode mode);
  // Runs a digits editor at a fixed place until convert() accepts the text.
  template <typename Convert>
  auto inputNumber(std::string_view prompt, const std::string& proposal, int width, const key::KeySet& exits,
                   Convert convert);
  void drawField(int x0, int y0, const line::Rules& rules, const line::State& state);
  int runMenu(int x, int y, int current, std::string_view items, bool bar);
  void openMenu(int x, int y, const menu::Menu& menu, std::string_view items);
  void drawMenu(int x, int y, const menu::Menu& menu, int current);
  void drawMessageBox(const box::Layout& layout, std::string_view title);
  void putAt(int x, int y, std::string_view text);
  // One key, folded for the scorer but not through the letter keypad.
  Key readFoldedKey();

  console::Console& con_;
  StatusNote note_;
};

}  // namespace scorer
