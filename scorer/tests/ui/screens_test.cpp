// The scorer's main screens and dialogs on the demo tournament, each
// compared whole with its snapshot in tests/ui/screens/ (attributes too
// where a highlight carries meaning).  UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/clock.hpp"
#include "fileio/fileio.hpp"
#include "scorer_harness.hpp"
#include "screen_snapshot.hpp"

using namespace scorer::testing;
using console::testing::ScreenShot;
using console::testing::SnapshotOptions;
namespace fs = std::filesystem;

namespace {

const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});

// The screen the scorer waits on once the keys are used up.
ScreenShot screenAfter(std::string_view keys, const std::vector<std::string>& args) {
  console::HeadlessBackend backend(keys);
  ScreenShot last;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { last = ScreenShot::of(b); });
  ScorerRun run;
  runScorerOn(backend, args, run, &kClock);
  return last;
}

struct Case {
  const char* name;
  const char* keys;
  bool withArgument;  // DEMO.LIS on the command line
  bool attributes;
};

const Case kCases[] = {
    {"file_prompt", "", false, false},
    {"creation_form", "NOVY<Enter>AJarni turnaj<Enter>p2<Enter>", false, false},
    {"main_menu", "1<Enter>", true, true},
    {"quit_question", "1<Enter><Esc>", true, true},
    {"print_menu", "1<Enter>T", true, true},
    {"settings_menu", "1<Enter>N", true, true},
    {"movement_menu", "1<Enter>S", true, true},
    {"movement_export_refused", "1<Enter>SEnodir/X<Enter>", true, false},  // the reason below the message
    {"result_entry", "1<Enter>Z", true, true},
    {"corrections_editor", "1<Enter><Right><Right><Right><Enter>", true, true},
    {"ranking_split_question", "1<Enter>TV<Enter>", true, false},
    {"print_file_refused", "1<Enter>TVdemo.lis<Enter>", true, false},  // the tournament file itself
    {"deal_question", "1<Enter>TF<Enter>", true, false},
    {"deal_file_missing", "1<Enter>TF<Enter>A", true, false},  // DEMO.ROZ is not copied
    {"score_cards_dialog", "1<Enter>TS<Enter><Enter>", true, false},
    {"torv_warning", "1<Enter>T<Up><Up><Up><Up><Enter>", true, false},
    {"print_done_note", "1<Enter>TV<Enter>N", true, true},                   // the ranking printed, the menu back
    {"nothing_printed_note", "1<Enter>TF<Enter><Esc>", true, false},         // Esc at "S rozdanimi ?"
    {"entry_deal_file_note", "1<Enter>Z<F3><Enter>", true, false},           // DEMO.ROZ is not copied
    {"entry_print_note", "1<Enter>Z<F3><Enter><F3><Enter>", true, true},     // told once; then where it went
    {"score_cards_width", "1<Enter>TS<Enter><Enter>4<Enter>", true, false},  // at the print file prompt
};

class ScorerScreens : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ScorerScreens, MatchesItsSnapshot) {
  const Case& c = GetParam();
  ScratchFolder tmp;
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT"})
    fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/examples/demo/" + f, f);
  const ScreenShot shot =
      screenAfter(c.keys, c.withArgument ? std::vector<std::string>{"DEMO.LIS"} : std::vector<std::string>{});
  console::testing::expectScreen(shot, std::string("scorer/tests/ui/screens/") + c.name + ".screen",
                                 SnapshotOptions{c.attributes});
}

INSTANTIATE_TEST_SUITE_P(Demo, ScorerScreens, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A REZUDID.CFG that is there but cannot be used is told before anything
// else, with the reason: here a record one byte short.
TEST(ScorerScreensStartup, UnreadableSettingsFileIsTold) {
  ScratchFolder tmp;
  fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/examples/demo/DEMO.LIS", "DEMO.LIS");
  std::string cfg;
  ASSERT_TRUE(fileio::readWholeFile(std::string(SUITE_SOURCE_DIR) + "/examples/demo/REZUDID.CFG", cfg).ok());
  ASSERT_TRUE(fileio::writeWholeFile("REZUDID.CFG", cfg.substr(0, 131)).ok());
  console::testing::expectScreen(screenAfter("", {"DEMO.LIS"}),
                                 "scorer/tests/ui/screens/settings_file_unreadable.screen", SnapshotOptions{false});
}
