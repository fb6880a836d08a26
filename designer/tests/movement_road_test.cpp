// The director's road on the headless console: create a 7-table
// Mitchell, edit a successor, view round 3, export it and print both
// kinds of cards, in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "movement_builders.hpp"
#include "suite_scratch_folder.hpp"
#include "screen_snapshot.hpp"
#include "talvo/cards.hpp"
#include "talvo/export.hpp"
#include "talvo/ui/designer.hpp"

using namespace talvo;
using namespace talvo::ui;
using suitetest::readFile;
namespace fs = std::filesystem;

namespace {

// Runs talvo on the keys; every screen before a key is kept.
struct TalvoRun {
  explicit TalvoRun(const std::string& keys) : backend(keys) {
    backend.onKeyWait([this](const console::HeadlessBackend& b) {
      shots.push_back(console::testing::ScreenShot::of(b));
      screens.push_back(b.text());
    });
  }
  int go() { return designer.run(); }
  bool anyScreenHas(const std::string& text) const {
    for (const auto& s : screens)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  console::HeadlessBackend backend;
  console::Console con{backend};
  Designer designer{con};
  std::vector<console::testing::ScreenShot> shots;
  std::vector<std::string> screens;
};

const std::string kCreate7 = "vMitchell 7<Enter>7<Enter>7<Enter>7<Enter>2<Enter><Esc>a<Enter>";

Movement expected7() {
  Movement m = talvo::testing::buildMovement({7, 7, 7, 2, true, 0});
  m.title = "Mitchell 7";
  return m;
}

}  // namespace

TEST(MovementRoad, CreateEditViewExportAndPrint) {
  suitetest::ScratchFolder folder("talvo-road");
  const std::string edit = "o<Esc><Esc><Esc>2<Enter><Esc>";  // pair 1 takes pair 2's seat next
  const std::string undo = "o<Esc><Esc><Esc>1<Enter><Esc>";
  TalvoRun run(kCreate7 + edit + "<Esc>" + "e" + "<Esc>" + undo + "p<Down><Down><Esc>" + "eo<Enter><Enter>" +
               "taa<Enter>" + "t<Enter>3<Enter><Enter>" + "kn");
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(run.backend.keysLeft(), 0u);
  EXPECT_TRUE(run.anyScreenHas("Mitchell 7"));
  EXPECT_TRUE(run.anyScreenHas("  7 stolu,  7 sestav, 14 paru,  7 sad rozdani, 2 rozdani v sade, sekce A"));
  // The edit breaks the movement, the export refuses it, and the edit back mends it.
  EXPECT_TRUE(run.anyScreenHas("Stridani neni v poradku, nebude vypisovano."));
  EXPECT_TRUE(run.anyScreenHas("Cislo sestavy:  3"));
  EXPECT_EQ(readFile("STRIDANI.PNU"), exportMovementText(expected7(), RowOrder::FromTop));
  EXPECT_EQ(readFile("LISTKY.DAT"), makeTableCards(expected7(), true).text);
  EXPECT_EQ(readFile("KAM.DAT"), makeGuideCards(expected7(), 3));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3) << "a temporary file stayed";
}

TEST(MovementRoad, ScreensOfTheFormsEditorsAndViewer) {
  // Snapshots: the creation form on its section field, the first-round
  // editor, the pair table and round 3 in the viewer.
  TalvoRun run(kCreate7 + "o<Esc><Esc><Esc><Esc>p<Down><Down><Esc>kn");
  run.go();
  auto shotWith = [&](const std::string& text) -> const console::testing::ScreenShot* {
    for (size_t i = 0; i < run.screens.size(); ++i)
      if (run.screens[i].find(text) != std::string::npos) return &run.shots[i];
    return nullptr;
  };
  const auto* section = shotWith("Uvedte oznaceni sekce (A..Z)");
  const auto* firstRound = shotWith("Pocatecni posazeni.");
  const auto* pairs = shotWith("Uvedte cislo paru nasledujiciho v pristim kole.");
  const auto* round3 = shotWith("Cislo sestavy:  3");
  ASSERT_TRUE(section && firstRound && pairs && round3);
  console::testing::expectScreen(*section, "designer/tests/screens/creation_form_section.screen");
  console::testing::expectScreen(*firstRound, "designer/tests/screens/first_round_editor.screen", {true});
  console::testing::expectScreen(*pairs, "designer/tests/screens/pair_successors.screen");
  console::testing::expectScreen(*round3, "designer/tests/screens/viewer_round3.screen");
}
