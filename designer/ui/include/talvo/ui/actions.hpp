#pragma once
// The main menu's movement actions: creation and editing with the
// first-round editor and the successor tables, the round viewer, the
// movement file export and the table and guide cards.

#include "talvo/ui/designer.hpp"

namespace talvo::ui {

void newMovement(Designer& d);     // "Vytvoreni"
void editMovement(Designer& d);    // "Opravy"
void editFirstRound(Designer& d);  // round 1 of a cyclic movement
void editSuccessors(Designer& d);  // "Sada Nasl", then "Par Nasl"
void viewRounds(Designer& d);      // "Prohlizeni"
void exportMovement(Designer& d);  // "Export"
void printCards(Designer& d);      // "Tisk"

// Asks "Stridani ... neni ulozeno. Ulozit?" when the movement is unsaved
// and saves on "Ano"; false when the movement is still unsaved after an
// "Ano" (the save was refused or is not available), so the caller goes
// back to the menu with the movement kept.
bool offerToSave(Designer& d);

}  // namespace talvo::ui
