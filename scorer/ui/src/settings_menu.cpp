// The "Nastaveni" screen: where printouts go, relay beeps, the defaults
// for new tournaments, the deal file name and the tournament name; saving
// them as this computer's REZUDID.CFG.  The header is rewritten on leaving.
#include "fileio/name_on_disk.hpp"
#include "scorer/settings_edit.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

// Positions in kItems, counted from 1, so the two must be reordered together. Items 1 to 5 have no
// name here: their position is cast to a SettingSwitch.
enum Item {
  kDealFileItem = 6,
  kTournamentNameItem = 7,
  kSaveItem = 8,
};

const char* const kItems =
    "Vystup/Pipat pri rele/Stridani/Bez 1. sestavy/Vazit kola rozdanimi/Soubor rozdani/Nazev turnaje/"
    "Ulozit nastaveni programu";

const key::KeySet kEnterEsc = key::KeySet({Key::Enter, Key::Esc});
const key::KeySet kEsc = key::KeySet({Key::Esc});

}  // namespace

// Each pass redraws the values, takes a choice and edits a copy of the header's settings, which
// goes back into the header at the end of the pass. The tournament file is written once, when
// choice 0 ends the loop; the program's own settings file is written under the save item alone.
void Scorer::settingsMenu() {
  int choice = 1;
  for (;;) {
    con_.clearWindow();
    for (const std::string& line : settingsScreenLines(st_.header.settings(), st_.header.name())) con_.writeLine(line);
    choice = forms_.menuColumn(47, 4, choice, kItems);
    con_.setWindow(2, 6, 78, 23);
    if (choice == 0) break;

    SettingsBlock block = st_.header.settings();
    switch (choice) {
      case kDealFileItem: {
        con_.gotoXY(1, 9);
        std::string proposal = proposeDealFileName(block.dealFile(), st_.fileName, st_.header.rounds());
        auto [name, last] = forms_.editText("Soubor rozdani      : ", proposal, 12, kEnterEsc);
        // This break leaves the switch, not the loop: the unchanged block is put back and the menu
        // comes up again. A refused name below ends the same way.
        if (last == Key::Esc) break;
        if (!dealFileNameAcceptable(name, st_.header.rounds())) {
          forms_.messageBox(10, 13, 70, 16, "",
                            "Chyba. Vicekolovy turnaj musi mit cislo kola ve jmene souboru nahrazeno \"#\". "
                            "Stisknete ESC.",
                            kEsc);
          break;
        }
        block.setDealFile(name);
        break;
      }
      case kTournamentNameItem: {
        con_.gotoXY(1, 10);
        auto [name, last] = forms_.editText("Nazev turnaje       : ", st_.header.name(), 30, kEnterEsc);
        // The name is set on the header directly, because block carries the settings and not the
        // tournament name.
        if (last != Key::Esc) st_.header.setName(name);
        break;
      }
      case kSaveItem: {
        // The block was read from the header in this pass, so it includes the switches flipped
        // earlier in the same visit.
        st_.image = block;
        fileio::Status s = writeSettingsFile(fileio::resolveExisting(settingsPath_), block);
        if (s.ok())
          forms_.messageBox(10, 13, 55, 15, "", "Nastaveni programu ulozeno. Stisknete ESC.", kEsc);
        else
          ioError("nastaveni nebylo ulozeno do " + settingsPath_, s.error);
        break;
      }
      // Flips the switch inside block, and the setSettings call below carries it into the header.
      default: flipSetting(block, static_cast<SettingSwitch>(choice)); break;
    }
    st_.header.setSettings(block);
  }
  // The changed settings and name belong to the tournament file too.
  saveHeader();
}

}  // namespace scorer
