#include "talvo/ui/designer.hpp"

#include "talvo/ui/actions.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"

namespace talvo::ui {

// The main menu's items by word number; each names the operation it runs.
const Designer::MenuItem Designer::kMainMenu[] = {
    {"Nacteni", &Designer::load},       // LoadMovement, then ValidateMovement
    {"Vytvoreni", &Designer::create},   // NewMovement
    {"Opravy", &Designer::edit},        // EditMovement
    {"Prohlizeni", &Designer::view},    // ViewRounds
    {"Ulozeni", &Designer::save},       // SaveMovement
    {"Export", &Designer::exportFile},  // ExportMovement
    {"Tisk", &Designer::print},         // PrintCards
    {"Konec", nullptr},                 // leaves the loop
};

namespace {
constexpr int kSaveItem = 5;
}

Designer::Designer(console::Console& con)
    : con_(con), tk_(con), dialogs_(tk_), movement_(startUpMovement()), files_(con, dialogs_, movement_) {
  initWindowTable(tk_);
}

void Designer::showMovementSummary() {
  std::string blanks(79, ' ');
  writeTextAt(con_, 1, 3, blanks);
  writeTextAt(con_, 1, 4, blanks);
  if (!movement_.exists) return;
  // A title longer than the screen line is shown as far as it fits, so it
  // never runs into the rows below.
  writeTextAt(con_, 1, 3, std::string_view(movement_.title).substr(0, 79));
  writeTextAt(con_, 1, 4, summaryLine(movement_));
}

void Designer::drawHeader() {
  con_.setWindow(1, 1, console::kColumns, console::kLines);
  con_.clearWindow();
  writeTextAt(con_, 1, 1, bannerText(movement_));
  showMovementSummary();
}

void Designer::create() { newMovement(*this); }
void Designer::edit() { editMovement(*this); }
void Designer::view() { viewRounds(*this); }
void Designer::exportFile() { exportMovement(*this); }
void Designer::print() { printCards(*this); }
void Designer::saveMovement() { runMenuItem(kSaveItem); }

void Designer::notAvailable(std::string_view item) {
  dialogs_.showMessage(std::string(item) + ": tato cinnost zatim neni k dispozici.");
}

void Designer::runMenuItem(int word) {
  if (word < 1 || word > kEndItem) return;
  const MenuItem& item = kMainMenu[word - 1];
  if (item.action)
    (this->*item.action)();
  else
    notAvailable(item.text);
}

void Designer::finish() {
  con_.setWindow(1, 1, console::kColumns, console::kLines);
  con_.normalVideo();
  con_.clearWindow();
  con_.present();
}

int Designer::run() {
  drawHeader();
  files_.announceRecovery();
  files_.announceStrayTemporaries();
  for (;;) {
    drawHeader();
    dialogs_.showHint("Vyberte cinnost pomoci sipek a ENTER nebo prvnim pismenem.");
    // The menu bar has no leave key: a run always ends with a choice.
    uint8_t choice = runWindow(tk_, win::MainMenu).choice.value_or(0);
    dialogs_.checkWindowError();
    int word = menuChoiceWord(choice);
    // An unsaved movement is never lost: after "Ano" the program ends only
    // when the movement has been saved.
    if (word == kEndItem) {
      if (offerToSave(*this)) break;
      continue;
    }
    runMenuItem(word);
  }
  finish();
  return 0;
}

int runTalvo(console::Console& con) {
  Designer designer(con);
  return designer.run();
}

}  // namespace talvo::ui
