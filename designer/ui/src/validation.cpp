#include "talvo/ui/validation.hpp"

#include "talvo/comparisons.hpp"
#include "talvo/validate.hpp"

namespace talvo::ui {

bool validateMovement(Dialogs& dialogs, Movement& m) {
  for (const std::string& message : talvo::validateMovement(m)) dialogs.showMessage(message);
  // An unsound movement has its fault to mend first.
  if (m.valid) showMovementNotes(dialogs, m);
  return m.valid;
}

void showMovementNotes(Dialogs& dialogs, const Movement& m) {
  for (const std::string& note : movementNotes(m)) dialogs.showMessage(note);
}

}  // namespace talvo::ui
