/*
 * Shows hints, messages and questions in the toolkit's windows and runs the small entry fields for
 * a number, a character and a title. Whatever waits for the user goes through runWindow, and the
 * key or choice that comes back is turned into a plain result. The edit methods return the old
 * value with entered false unless Enter ended a field that holds text. checkWindowError stands
 * between the toolkit calls and ends the program through fatalError when one of them left a real
 * error.
 */
#include "talvo/ui/dialogs.hpp"

#include <cstdio>

#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"

namespace talvo::ui {

// Blanks the second hint line too, so a caller that wants both lines must call showHint2 after
// this, not before.
void Dialogs::showHint(std::string_view text) {
  tk_.clearWindowText(win::Hint);
  tk_.writeWindowLine(win::Hint, text);
  tk_.openWindow(win::Hint);
  showHint2("");
}

void Dialogs::showHint2(std::string_view text) {
  tk_.clearWindowText(win::Hint2);
  tk_.writeWindowLine(win::Hint2, text);
  tk_.openWindow(win::Hint2);
}

void Dialogs::fillMessageWindow(std::string_view text) {
  // A text longer than the window's area is not written at all.
  tk_.clearWindowText(win::Message);
  tk_.writeWindowLine(win::Message, text);
}

// Overwrites both hint lines and does not bring them back; a caller that goes on asking has to set
// its hint again.
void Dialogs::showMessage(std::string_view text) {
  tk_.beep();
  showHint(" Stisknete <ESC>.");
  fillMessageWindow(text);
  runWindow(tk_, win::Message);
  tk_.closeWindow(win::Message);
}

// Does not return: after Esc it resets the console to a cleared full screen and leaves by throwing
// ProgramExit, so callers need no code for the failed case.
void Dialogs::fatalError(std::string_view text) {
  tk_.beep();
  showHint(" Fatalni chyba, program konci. Stisknete <ESC>.");
  fillMessageWindow(text);
  while (runWindow(tk_, win::Message).key != key::Esc) {
  }
  console::Console& con = tk_.console();
  con.setWindow(1, 1, console::kColumns, console::kLines);
  con.normalVideo();
  con.clearWindow();
  con.present();
  throw console::ProgramExit{0};
}

bool Dialogs::askYesNo(std::string_view text) {
  showHint(" Vyberte odpoved pomoci sipek a ENTER nebo pismeny N / A.");
  fillMessageWindow(text);
  tk_.openWindow(win::Message);
  // The box has no leave key: a run always ends with a choice.
  bool yes = menuChoiceLine(runWindow(tk_, win::YesNo).choice.value_or(0)) == 2;
  tk_.closeWindow(win::Message);
  tk_.closeWindow(win::YesNo);
  return yes;
}

// MenuReturn passes because the field engine leaves with that code whenever a menu item is chosen.
void Dialogs::checkWindowError() {
  uint8_t code = tk_.takeWindowError();
  if (code != werr::None && code != werr::MenuReturn) fatalError("Windows: " + WindowToolkit::windowErrorText(code));
}

Key Dialogs::runFieldAt(int w, int x, int y) {
  tk_.moveWindow(w, x, y);
  checkWindowError();
  tk_.clearWindowText(w);
  checkWindowError();
  return runWindow(tk_, w).key;
}

FieldResult<int> Dialogs::editNumberAt(int x, int y, int n) {
  FieldResult<int> r{n, false, runFieldAt(win::NumberField, x, y)};
  if (r.key == key::Enter && tk_.windowTextLength(win::NumberField) > 0) {
    // An older error ends the program here, so the test after the read judges only whether the
    // text was a number.
    checkWindowError();
    tk_.rewindWindowText(win::NumberField);
    int16_t value = tk_.readWindowInteger(win::NumberField);
    if (tk_.takeWindowError() == werr::None) {
      r.value = value;
      r.entered = true;
    }
  }
  tk_.closeWindow(win::NumberField);
  char shown[16];
  // Redraws the value that counts, which is the old n after a refused or abandoned entry; 5
  // appears as " 5".
  std::snprintf(shown, sizeof shown, "%2d", r.value);
  writeTextAt(tk_.console(), x, y, shown);
  return r;
}

FieldResult<char> Dialogs::editCharAt(int x, int y, char c) {
  FieldResult<char> r{c, false, runFieldAt(win::CharField, x, y)};
  // Left by another key the field stays on the screen as the user left it.
  if (r.key != key::Enter || tk_.windowTextLength(win::CharField) == 0) return r;
  checkWindowError();
  tk_.rewindWindowText(win::CharField);
  r.value = static_cast<char>(tk_.readWindowChar(win::CharField));  // 13 for an untouched field
  r.entered = true;
  checkWindowError();
  tk_.closeWindow(win::CharField);
  writeTextAt(tk_.console(), x, y, std::string_view(&r.value, 1));
  return r;
}

FieldResult<std::string> Dialogs::editMovementName(const std::string& title) {
  tk_.clearWindowText(win::TitleField);
  tk_.writeWindowLine(win::TitleField, title);
  checkWindowError();
  FieldResult<std::string> r{title, false, runWindow(tk_, win::TitleField).key};
  if (tk_.windowTextLength(win::TitleField) == 0 || r.key != key::Enter) return r;
  checkWindowError();
  tk_.rewindWindowText(win::TitleField);
  r.value = tk_.readWindowLine(win::TitleField, kTitleFieldLineLength);
  r.entered = true;
  checkWindowError();
  tk_.closeWindow(win::TitleField);
  // Row 3 shows as much of the title as fits the screen line.
  writeTextAt(tk_.console(), 1, 3, std::string(80, ' '));
  writeTextAt(tk_.console(), 1, 3, std::string_view(r.value).substr(0, 79));
  return r;
}

}  // namespace talvo::ui
