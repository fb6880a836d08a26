#pragma once
// The scorer's frame: program state, start-up, the tournament file's
// opening or creation, the round held in memory, the main menu and the
// end.  The screens behind the menu items hang off this class.

#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "scorer/corrections.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/header.hpp"
#include "scorer/scoring.hpp"
#include "scorer/settings.hpp"
#include "scorer/table_takein.hpp"
#include "scorer/tournament_lock.hpp"
#include "scorer/traveller.hpp"
#include "scorer/ui/forms.hpp"
#include "scorer/ui/print_note.hpp"
#include "scorer/ui/print_output.hpp"

namespace scorer {

// Program-wide state: one instance for the whole run.
struct ScorerState {
  std::string fileName;  // the tournament file, at most 40 characters
  Header header;         // always in memory, read and written whole
  int currentRound = 1;
  bool loaded = false;  // a tournament has been opened or created and a round loaded
  int lastChoice = 1;
  bool quit = false;
  SettingsBlock image;  // REZUDID.CFG as last read; zero when it could not be read
  TravellerStore store;
  // Set by a successful scoring of the current round; cleared when a round is loaded.
  std::optional<ScoredRound> scored;
  Corrections corrections;
  bool correctionsBuilt = false;  // lists read from the corrections file
  std::string correctionsFile;    // correctionsFileName, as found on disk
  bool correctionsFileExists = false;
  PrintOutput print;
  PrintoutNote printNote;       // what the print menu's current choice printed
  DealFile deals;               // the round's deal file, resolved by the printouts with deals and by F3
  std::string dealProblemTold;  // the print key's last note on a deal file it could not read
  TournamentLock lock;          // held on the open tournament file for the whole run
};

class Scorer {
 public:
  explicit Scorer(console::Console& con, std::string settingsPath = "REZUDID.CFG");

  // Runs the program with its command-line arguments (without the program
  // name); returns the exit code.
  int run(const std::vector<std::string>& args);

  ScorerState& state() { return st_; }
  Forms& forms() { return forms_; }
  console::Console& console() { return con_; }
  const std::string& settingsPath() const { return settingsPath_; }

  void openTournament();
  // Reads REZUDID.CFG into the settings; tellProblem shows why a file
  // that is there could not be used.
  void loadSettings(bool tellProblem = false);
  // Rewrites the header record; false (and the director told) on failure.
  bool saveHeader();
  // Writes a changed traveller back.  On failure the director is told and
  // the traveller stays unsaved in memory; returns false.
  bool flushTraveller(int board, int section);
  // Writes back every changed traveller of the round and syncs the file
  // once; false (and, if asked, the director told) when that failed, with
  // every one of them still unsaved.
  bool flushAll(bool tellDirector = true);

  // A message box in the scorer's usual place, closed by Esc.
  void notice(std::string_view text);

  // Result entry starting at a board and section, with the cursor on a
  // result line (0: no line chosen).  Traveller validation reopens it at
  // the faulty line.
  void resultEntryAt(int board, int section, int line);

  // Corrections of the tournament: built from the corrections file on
  // first use after a round is loaded; saved after editing and scoring.
  // loadCorrections is false (and the director told) when the file could
  // not be read: the lists are then not built and saveCorrections refuses
  // to write over the file.
  bool loadCorrections();
  bool saveCorrections();

  // Opens the print output stream by the output setting (printouts then
  // write to state().print and close it).
  bool openPrintOutput() { return st_.print.open(*this); }

 private:
  void mainLoop();
  void drawSummary();
  // takenMeanwhile: the file was made by another scorer while this one
  // asked (told; nothing written).
  bool createTournament(bool& takenMeanwhile);
  bool openExisting(const Header& onDisk);
  bool lockTournament();
  bool initTravellers(TravellerStore& store, int sections);
  bool loadRoundInto(int round);
  void ioError(const std::string& what, int error);
  void travellerNotWritten(int board, int section, int error);
  // Undoes a write to the tournament file that did not finish (its journal
  // is still there) and says so; false when the journal cannot be used.
  bool recoverInterruptedWrite();
  // A movement load the last run did not finish (its marker is still there).
  void tellInterruptedLoad();

  // Menu items; each lives in its own file.
  void movementMenu();
  void resultEntry() { resultEntryAt(1, 1, 0); }
  void correctionsEditor();
  void printMenu();
  // Runs the chosen item; "Export vysledku" preselects "Vysledky" next.
  void runPrintItem(int& choice);
  void settingsMenu();
  // "Prevzit": the tables' results of the session's journal taken in.
  void takeIn();
  TakeInChoice askTakeIn(const TakeInDifference& d);
  void resetCorrections();

  console::Console& con_;
  Forms forms_;
  std::string settingsPath_;
  ScorerState st_;
};

}  // namespace scorer
