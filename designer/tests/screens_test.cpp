// The designer's main screen and dialogs, each compared whole with its
// snapshot in tests/screens/ (attributes and cursor too: the highlight
// and the field cursor carry meaning).  UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "screen_snapshot.hpp"
#include "talvo/ui/designer.hpp"
#include "talvo/ui/dialogs.hpp"
#include "ui_fixture.hpp"

using console::testing::ScreenShot;
using talvo::ui::testing::HeadlessUi;

namespace {

const console::testing::SnapshotOptions kFull{true};

std::string snapshot(const char* name) { return std::string("designer/tests/screens/") + name + ".screen"; }

// Every screen the designer waited on while the keys ran.
std::vector<ScreenShot> talvoScreens(std::string_view keys) {
  console::HeadlessBackend backend(keys);
  console::Console con(backend);
  std::vector<ScreenShot> shots;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { shots.push_back(ScreenShot::of(b)); });
  talvo::ui::runTalvo(con);
  return shots;
}

// The screen a dialog waits on for its first key.
ScreenShot dialogScreen(std::string_view keys, const std::function<void(talvo::ui::Dialogs&)>& open) {
  HeadlessUi ui(keys);
  talvo::ui::Dialogs dialogs(ui.tk);
  std::optional<ScreenShot> first;
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    if (!first) first = ScreenShot::of(b);
  });
  open(dialogs);
  return first.value_or(ScreenShot{});
}

}  // namespace

TEST(DesignerScreens, MainMenuAndAMessage) {
  const std::vector<ScreenShot> shots = talvoScreens("p<Esc>k");
  ASSERT_EQ(shots.size(), 3u);
  console::testing::expectScreen(shots[0], snapshot("main_menu"), kFull);
  console::testing::expectScreen(shots[1], snapshot("no_movement_message"), kFull);
}

TEST(DesignerScreens, Dialogs) {
  console::testing::expectScreen(
      dialogScreen("<Enter>", [](talvo::ui::Dialogs& d) { d.askYesNo("Stridani X neni ulozeno. Ulozit?"); }),
      snapshot("ask_yes_no"), kFull);
  console::testing::expectScreen(dialogScreen("<Esc>",
                                              [](talvo::ui::Dialogs& d) { d.showMessage("Stridani neni v poradku."); }),
                                 snapshot("show_message"), kFull);
  console::testing::expectScreen(dialogScreen("<Enter>",
                                              [](talvo::ui::Dialogs& d) { d.editMovementName("Howell 7 stolu"); }),
                                 snapshot("movement_name"), kFull);
}
