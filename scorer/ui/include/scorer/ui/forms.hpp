#pragma once
// The scorer's form routines: key reading, one-line editors, number
// inputs, yes/no question, frames, menus and message boxes, all drawn on
// the console.  Every dialogue of the scorer is built from these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "scorer/ui/keycodes.hpp"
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

  std::string editText(std::string_view prompt, std::string_view initial, int maxLength, const key::KeySet& exits,
                       Key& lastKey);
  std::string editDigits(std::string_view prompt, std::string_view initial, int maxLength,
                         const key::KeySet& exits, Key& lastKey);
  int16_t inputInteger(std::string_view prompt, int16_t value, const key::KeySet& exits, Key& lastKey);
  int inputPairNumber(std::string_view prompt, int value, const key::KeySet& exits, Key& lastKey);
  // A value outside 0..255 is refused like a conversion error (never wrapped).
  uint8_t inputByte(std::string_view prompt, uint8_t value, const key::KeySet& exits, Key& lastKey);
  double inputReal(std::string_view prompt, double value, const key::KeySet& exits, Key& lastKey);
  // Reads A, N or Y (either case), or Esc when esc says so; echoes " Yes"
  // or " No" and a line end, nothing for Esc.
  Answer confirmPrompt(std::string_view question, EscEnds esc = EscEnds::No);

  void drawFrame(int x1, int y1, int x2, int y2);
  int menuBar(int x, int y, int current, std::string_view items);
  int menuColumn(int x, int y, int current, std::string_view items);

  // A box whose frame lies on the rectangle, with the text inside; waits
  // for a key of the set and restores the screen under it.  A text longer
  // than the box holds makes the box taller rather than scrolling the
  // beginning of the message away.
  Key messageBox(int x1, int y1, int x2, int y2, std::string_view title, std::string_view text,
                     const key::KeySet& keys);
  void errorNote(std::string_view text);

 private:
  enum class EditMode { Text, Digits };
  std::string editLine(std::string_view prompt, std::string_view initial, int maxLength, const key::KeySet& exits,
                       Key& lastKey, EditMode mode);
  // Runs a digits editor at a fixed place until convert() accepts the text.
  template <typename Convert>
  auto inputNumber(std::string_view prompt, const std::string& proposal, int width, const key::KeySet& exits,
                   Key& lastKey, Convert convert);
  int runMenu(int x, int y, int current, std::string_view items, bool bar);
  void putAt(int x, int y, std::string_view text);
  uint8_t readRawKey();

  console::Console& con_;
  StatusNote note_;
};

// Splits menu items at "/" (at most 20).
std::vector<std::string> splitMenuItems(std::string_view items);

}  // namespace scorer
