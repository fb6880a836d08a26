#pragma once
// "Ulozeni" and "Nacteni": the movement saved as a description file and
// chosen again through the catalog of the folder, and the recovery file
// written when the terminal goes away with a movement that is not saved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "fileio/fileio.hpp"
#include "talvo/catalog.hpp"
#include "talvo/movement.hpp"
#include "talvo/ui/dialogs.hpp"

namespace talvo::ui {

// Recovery files are named OBNOVA01.MDF to OBNOVA99.MDF, the first free one.
inline constexpr std::string_view kRecoveryPrefix = "OBNOVA";

// Writes a recovery under the first free name of a folder, claimed so that
// no file is ever written over (one of the director's, or one another
// talvo claimed a moment before); the name, or nothing when the folder
// takes no file.
std::optional<std::string> writeRecoveryIn(const std::string& folder, std::string_view bytes,
                                           fileio::Io& io = fileio::systemIo());

class DescriptionFiles {
 public:
  // folder: where description files and the catalog live (the current
  // folder in the program).  Registers the recovery on SIGHUP and SIGTERM.
  DescriptionFiles(console::Console& con, Dialogs& dialogs, Movement& movement, std::string folder = ".");

  // "Ulozeni": true when the movement was written.
  bool saveMovement();
  // "Nacteni": the save question, the catalog choice, the reading and the
  // validation.  A file that cannot be read leaves the movement as it was.
  void loadMovement();

  // Writes TALVO.CAT from every description file of the folder; names the
  // files left out.  False when the catalog could not be written.
  bool buildCatalog();
  // The catalog choice; the path of the chosen file, or nothing after Escape.
  std::optional<std::string> chooseMovement();

  // A movement that is not saved goes to a recovery file in the folder,
  // or in $HOME when the folder takes no file; the name (the whole path in
  // $HOME), or nothing when there was nothing to keep or nowhere to write.
  std::optional<std::string> writeRecovery();
  // At start-up: says which recovery files are there (and in $HOME) and
  // how to load them.
  void announceRecovery();
  // At start-up: names the temporaries that a write of the designer's own
  // files (description files, the catalog, the proposed export names) left
  // when it was cut short, with their age; they are left as they are.
  void announceStrayTemporaries();

 private:
  std::string pathOf(const std::string& fileName) const;
  std::vector<std::string> descriptionFileNames() const;
  void tellLeftOut(const std::vector<LeftOut>& leftOut);
  bool catalogIsCurrent() const;
  void ensureCatalog();
  int askSize(int row, const char* hint, const char* label);

  console::Console& con_;
  Dialogs& dialogs_;
  Movement& movement_;
  std::string folder_;
  std::vector<CatalogEntry> catalog_;
  std::vector<std::string> leftOut_;  // by the last catalog built
  std::string lastBuilt_;             // the text of the last catalog built
  // The folder's description files when the last catalog built could not be written.
  std::optional<std::vector<std::string>> unwrittenFor_;
};

}  // namespace talvo::ui
