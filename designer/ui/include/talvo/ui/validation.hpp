#pragma once
// ValidateMovement as the menu actions run it: check the movement, set
// its valid flag and show what was found, one message box each; then the
// notes about a sound movement a club would not expect (two pairs meeting
// twice, board sets played unequally often), which leave it valid.

#include "talvo/movement.hpp"
#include "talvo/ui/dialogs.hpp"

namespace talvo::ui {

// True when the movement is sound.
bool validateMovement(Dialogs& dialogs, Movement& m);

// The notes alone, one message box each (also after "Export").
void showMovementNotes(Dialogs& dialogs, const Movement& m);

}  // namespace talvo::ui
