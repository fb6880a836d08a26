#pragma once
// ValidateMovement as the menu actions run it: check the movement, set
// its valid flag and show what was found, one message box each.

#include "talvo/movement.hpp"
#include "talvo/ui/dialogs.hpp"

namespace talvo::ui {

// True when the movement is sound.
bool validateMovement(Dialogs& dialogs, Movement& m);

}  // namespace talvo::ui
