/*
 * Shows the movement check's messages one by one, then returns the movement's valid flag.
 */
#include "talvo/ui/validation.hpp"

#include "talvo/validate.hpp"

namespace talvo::ui {

bool validateMovement(Dialogs& dialogs, Movement& m) {
  for (const std::string& message : talvo::validateMovement(m)) dialogs.showMessage(message);
  return m.valid;
}

}  // namespace talvo::ui
