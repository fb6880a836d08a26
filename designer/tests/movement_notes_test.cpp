// The note about a sound movement a club would not expect: two pairs
// meeting twice (a skip Mitchell played for as many rounds as tables) or
// board sets played unequally often.  It follows "Vytvoreni", "Opravy" and
// "Nacteni", and again "Export" once the file is written; the movement
// stays valid and no file changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "mdf_files.hpp"
#include "movement_builders.hpp"
#include "screen_snapshot.hpp"
#include "talvo/export.hpp"
#include "talvo/ui/designer.hpp"

namespace talvo::ui {
namespace {

using suitetest::ScratchFolder;
using talvo::testing::goldenMdf;
using talvo::testing::readFile;

constexpr std::string_view kMeetTwice = "Pozor: pary 1 a 101 se v kole 6 potkaji podruhe.";

// The designer on a key script; every message box's text as it waits.
struct Session {
  explicit Session(std::string_view keys) : backend(keys) {
    backend.onKeyWait([this](const console::HeadlessBackend& b) {
      if (b.contains(" Stisknete <ESC>.")) {
        std::string text = b.line(12).substr(1, 77);
        text.erase(text.find_last_not_of(' ') + 1);
        if (messages.empty() || messages.back() != text) messages.push_back(text);
        if (text == kMeetTwice) {
          shots.push_back(console::testing::ScreenShot::of(b));
          exportWrittenAtNote.push_back(std::filesystem::exists("STRIDANI.PNU"));
        }
      }
    });
  }
  console::HeadlessBackend backend;
  console::Console con{backend};
  Designer designer{con};
  std::vector<std::string> messages;
  std::vector<console::testing::ScreenShot> shots;
  std::vector<bool> exportWrittenAtNote;
};

// 6 tables, East-West skip after round 3, played for 6 rounds: pair 101
// is back at table 1 in round 6.
const talvo::testing::Shape kSkipSixRounds{6, 6, 6, 3, true, 3};

TEST(MovementNotes, VytvoreniOfASkipMitchellOfAsManyRoundsAsTablesNamesTheFirstRepeatedMeeting) {
  ScratchFolder folder;
  Session s("v<Ctrl+Right>6<Enter>6<Enter>6<Enter>3<Enter><Esc>aa3<Enter><Esc>kn");
  s.designer.run();
  EXPECT_EQ(s.messages, std::vector<std::string>{std::string(kMeetTwice)});
  EXPECT_TRUE(s.designer.movement().valid);
  ASSERT_EQ(s.shots.size(), 1u);
  console::testing::expectScreen(s.shots[0], "designer/tests/screens/repeated_meeting_note.screen",
                                 console::testing::SnapshotOptions{true});
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(MovementNotes, OpravyThatAddsTheRoundOfTheRepeatedMeetingNotesIt) {
  ScratchFolder folder;
  // Rounds 5 -> 6; round 1 and the successors left as they are.
  Session s("o<Ctrl+Right>6<Enter><Esc><Esc><Esc><Esc><Esc>kn");
  talvo::testing::Shape five = kSkipSixRounds;
  five.rounds = 5;
  s.designer.movement() = talvo::testing::buildMovement(five);
  s.designer.run();
  EXPECT_EQ(s.messages, std::vector<std::string>{std::string(kMeetTwice)});
  EXPECT_EQ(s.designer.movement().roundCount, 6);
  EXPECT_TRUE(s.designer.movement().valid);
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(MovementNotes, NacteniNotesTheRepeatedMeetingAndAMovementWithoutOneGetsNoNote) {
  ScratchFolder folder;
  suitetest::writeFile("B6.MDF", goldenMdf("mitchell6_skip.mdf"));
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  Session s("n6<Enter><Enter><Enter><Esc>n3<Enter><Enter><Enter>k");
  s.designer.run();
  EXPECT_EQ(s.messages, std::vector<std::string>{std::string(kMeetTwice)});
  EXPECT_EQ(s.designer.movement().fileName, "A3.MDF");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(MovementNotes, ExportShowsTheNoteAgainOnceTheFileIsWrittenAndWritesTheSameBytes) {
  ScratchFolder folder;
  Session s("eo<Enter><Enter><Esc>k");
  Movement m = talvo::testing::buildMovement(kSkipSixRounds);
  m.saved = true;
  s.designer.movement() = m;
  s.designer.run();
  EXPECT_EQ(s.messages, std::vector<std::string>{std::string(kMeetTwice)});
  EXPECT_EQ(s.exportWrittenAtNote, std::vector<bool>{true});
  EXPECT_EQ(readFile(folder.path() / "STRIDANI.PNU"), exportMovementText(m, RowOrder::FromTop));
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

// A Mitchell of 6 tables without a skip shares set 1 between tables 1 and
// 6 and rests set 4 in round 1 (the relay in the middle); over 5 rounds
// its sets are played 4, 5 or 6 times.
TEST(MovementNotes, SetsPlayedUnequallyOftenAreNamedWithTheirTimes) {
  ScratchFolder folder;
  Session s("v<Ctrl+Right>6<Enter>5<Enter>6<Enter><Esc>an<Esc>kn");
  s.designer.run();
  EXPECT_EQ(s.messages, std::vector<std::string>{"Pozor: rozdani 3 se hraje 6krat, rozdani 6 jen 4krat."});
  EXPECT_TRUE(s.designer.movement().valid);
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

}  // namespace
}  // namespace talvo::ui
