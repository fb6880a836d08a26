#pragma once
// The designer's frame: start-up, the header with banner and movement
// summary, the main menu loop and the end of the program.

#include <string_view>

#include "console/console.hpp"
#include "talvo/movement.hpp"
#include "talvo/ui/description_files.hpp"
#include "talvo/ui/dialogs.hpp"
#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui {

class Designer {
 public:
  // Start-up: the window table and an empty movement.
  explicit Designer(console::Console& con);
  Designer(const Designer&) = delete;
  Designer& operator=(const Designer&) = delete;

  // The main menu until "Konec"; returns the program's exit code.
  int run();

  Movement& movement() { return movement_; }
  Dialogs& dialogs() { return dialogs_; }
  WindowToolkit& toolkit() { return tk_; }

  // Rows 3 and 4: the title and the counts of the movement, blank when none exists.
  void showMovementSummary();
  // "Ulozeni" as the menu runs it.
  void saveMovement();

 private:
  struct MenuItem {
    std::string_view text;
    void (Designer::*action)();  // null: the operation is not built yet
  };
  static const MenuItem kMainMenu[];
  static constexpr int kEndItem = 8;  // "Konec"

  void drawHeader();
  void create();
  void edit();
  void view();
  void exportFile();
  void print();
  void runMenuItem(int word);
  void notAvailable(std::string_view item);
  void finish();
  void load() { files_.loadMovement(); }
  void save() { files_.saveMovement(); }

  console::Console& con_;
  WindowToolkit tk_;
  Dialogs dialogs_;
  Movement movement_;
  DescriptionFiles files_;
};

// Runs the designer on a console; returns the exit code.  A fatal error
// ends it by throwing console::ProgramExit.
int runTalvo(console::Console& con);

}  // namespace talvo::ui
