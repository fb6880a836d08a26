#pragma once
// The small dialogs the rest of the designer calls: hint lines, message,
// yes/no question, fatal error, the check of toolkit errors and the
// in-place editors for a number, a character and the movement title.

#include <cstdint>
#include <string>
#include <string_view>

#include "talvo/ui/field_result.hpp"
#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui {

class Dialogs {
 public:
  explicit Dialogs(WindowToolkit& tk) : tk_(tk) {}

  WindowToolkit& toolkit() { return tk_; }

  void showHint(std::string_view text);   // row 24; clears row 25
  void showHint2(std::string_view text);  // row 25
  // Beeps, shows the text in the message window and waits for Escape.
  void showMessage(std::string_view text);
  // Shows the text, waits for Escape, clears the screen and ends the
  // program (throws console::ProgramExit with code 0).
  [[noreturn]] void fatalError(std::string_view text);
  // True for "Ano".  The box starts on "Ne" and has no way out but an answer.
  bool askYesNo(std::string_view text);
  // Ends the program on any toolkit error but none and a menu choice.
  void checkWindowError();

  // Field editors at a screen position, each given the value it starts from.
  FieldResult<int> editNumberAt(int x, int y, int n);
  FieldResult<char> editCharAt(int x, int y, char c);
  // Edits the movement title on row 3.
  FieldResult<std::string> editMovementName(const std::string& title);

 private:
  void fillMessageWindow(std::string_view text);
  // Places an empty field window at (x, y) and runs it; gives the key that left it.
  Key runFieldAt(int w, int x, int y);

  WindowToolkit& tk_;
};

}  // namespace talvo::ui
