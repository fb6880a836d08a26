#include "scorer/ui/scorer_app.hpp"
#include "scorer/ui/stray_temporaries.hpp"

#include <cerrno>
#include <cstring>
#include <new>

#include "fileio/name_on_disk.hpp"
#include "scorer/tournament_file.hpp"

namespace scorer {

namespace {
constexpr const char* kNameNotLoaded = " nebyl nacten. Stisknete ESC.";
}  // namespace

Scorer::Scorer(console::Console& con, std::string settingsPath)
    : con_(con), forms_(con), settingsPath_(std::move(settingsPath)) {}

void Scorer::notice(std::string_view text) { forms_.messageBox(10, 10, 70, 12, "", text, key::KeySet({Key::Esc})); }

void Scorer::ioError(const std::string& what, int error) {
  notice("Chyba " + std::to_string(error) + " (" + std::strerror(error) + "): " + what + ". Stisknete ESC.");
}

int Scorer::run(const std::vector<std::string>& args) {
  // Work typed but not yet written back is saved when the program is
  // asked to end (terminal closed, SIGTERM).
  con_.onTerminate([this](int) {
    if (st_.loaded) flushAll(false);
  });

  forms_.entryMode = false;
  st_.loaded = false;
  con_.textBackground(1);
  con_.textColor(14);
  con_.setWindow(1, 1, 80, 25);
  con_.clearWindow();
  loadSettings(true);

  st_.lastChoice = 1;
  con_.setWindow(1, 1, 80, 25);
  con_.clearWindow();
  forms_.drawFrame(2, 6, 78, 23);

  std::string name;
  if (!args.empty()) {
    // The name is used whole: a shorter name cut from it would open or
    // create another file.  One the system refuses is told when opened.
    name = args[0];
  } else {
    name = forms_.editText("Nazev souboru                  : ", "", 8, {Key::Enter}).value;
  }
  st_.fileName = tournamentFileName(name);

  tellStrayTemporaries(*this, st_.fileName);
  openTournament();
  if (!st_.loaded) {
    notice("Soubor " + st_.fileName + kNameNotLoaded);
    con_.setWindow(1, 1, 80, 25);
    con_.clearWindow();
    return 1;
  }
  con_.writeLine();
  st_.quit = false;
  loadSettings();
  mainLoop();

  // A traveller that could not be written back is told, and the end is no success.
  const bool saved = flushAll();
  while (st_.print.isOpen()) st_.print.close(*this);  // inner printouts too, should any be left
  con_.clearWindow();
  con_.setWindow(1, 1, 80, 25);
  con_.clearWindow();
  return saved ? 0 : 1;
}

void Scorer::drawSummary() {
  const Header& h = st_.header;
  con_.writeLine("Nazev turnaje : " + h.name());
  con_.writeLine("Druh turnaje  : " + std::string(kindName(h.kind())));
  con_.writeLine("Pocet kol     : " + std::to_string(h.rounds()));
  con_.writeLine("Pocet sekci   : " + std::to_string(h.sections()));
}

void Scorer::mainLoop() {
  while (!st_.quit) {
    con_.setWindow(1, 1, 80, 25);
    con_.clearWindow();
    forms_.drawFrame(2, 6, 78, 23);
    drawSummary();
    con_.writeLine("Cislo kola    : " + std::to_string(st_.currentRound));
    st_.lastChoice = forms_.menuBar(2, 2, st_.lastChoice, "Kolo/Stridani/Zapisovani/Korekce/Tisk/Nastaveni/Prevzit");
    con_.setWindow(2, 6, 78, 23);
    switch (st_.lastChoice) {
      case 0:
        forms_.drawFrame(20, 12, 50, 12);
        st_.quit = forms_.confirmPrompt("        Konec prace ?").yes;
        st_.lastChoice = 1;
        break;
      case 1: openTournament(); break;
      case 2: movementMenu(); break;
      case 3:
        con_.setWindow(1, 1, 80, 25);
        forms_.entryMode = true;
        resultEntry();
        forms_.entryMode = false;
        break;
      case 4: correctionsEditor(); break;
      case 5: printMenu(); break;
      case 6: settingsMenu(); break;
      case 7: takeIn(); break;
      default: break;
    }
  }
}

void Scorer::loadSettings(bool tellProblem) {
  SettingsBlock image;
  size_t length = 0;
  if (fileio::Status s = readSettingsFile(fileio::resolveExisting(settingsPath_), image, &length); !s.ok()) {
    image = SettingsBlock{};
    // Without this the director's print file would be left for the
    // printer unseen; a file never saved is the usual case and silent.
    if (tellProblem && s.error != ENOENT) {
      const std::string reason =
          s.error == EINVAL ? "ma " + std::to_string(length) + " bajtu misto " + std::to_string(SettingsBlock::kSize)
                            : std::string(std::strerror(s.error));
      forms_.messageBox(10, 10, 70, 13, "",
                        "REZUDID.CFG nelze cist: " + reason + ". Pouziji se vychozi nastaveni. Stisknete ESC.",
                        key::KeySet({Key::Esc}));
    }
  }
  st_.image = image;
  SettingsBlock block = st_.header.settings();
  if (!st_.header.hasSignature()) block.applyDefaults();
  // Where printouts go and whether relays beep belong to this computer,
  // not to the tournament: they always come from REZUDID.CFG.
  block.bytes[SettingsBlock::kOutput] = image.bytes[SettingsBlock::kOutput];
  block.bytes[SettingsBlock::kBeepAtRelay] = image.bytes[SettingsBlock::kBeepAtRelay];
  st_.header.setSettings(block);
  st_.header.applySignature();
}

bool Scorer::saveHeader() {
  fileio::Status s = scorer::saveHeader(st_.fileName, st_.header);
  if (s.ok()) return true;
  ioError("hlavicka souboru " + st_.fileName + " nebyla zapsana", s.error);
  return false;
}

// The director is told which traveller did not reach the file.
void Scorer::travellerNotWritten(int board, int section, int error) {
  std::string where = "listek " + std::to_string(board) + std::string(1, static_cast<char>('A' + section - 1)) +
                      " nebyl zapsan do " + st_.fileName;
  ioError(where, error);
}

bool Scorer::flushTraveller(int board, int section) {
  fileio::Status s = scorer::flushTraveller(st_.fileName, st_.currentRound, board, section, st_.store);
  if (s.ok()) return true;
  travellerNotWritten(board, section, s.error);
  return false;
}

bool Scorer::flushAll(bool tellDirector) {
  // Every changed traveller in one write-back with a single sync: a
  // slow disk (a USB stick) waits once, not once per traveller.
  RoundFlush r = scorer::flushRound(st_.fileName, st_.currentRound, st_.store);
  if (r.ok()) return true;
  if (tellDirector) travellerNotWritten(r.board, r.section, r.status.error);
  return false;
}

}  // namespace scorer
