// The creation and edit forms, the skip prompt, the first-round editor,
// the successor tables and the viewer, driven by keys on the headless
// console; the movement in memory and the messages shown are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/designer.hpp"

using namespace talvo;
using namespace talvo::ui;

namespace {

// A line of spaces only gives npos, and npos + 1 wraps to 0, so the whole string is erased and the
// result is empty.
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Runs one action on the keys, collecting each message box's text once.
struct ActionRun {
  // The hook runs before each key is taken, so screens holds one picture per key and its last
  // entry is what the last key answered. It captures this, so a run must stay where it was built.
  explicit ActionRun(const std::string& keys) : backend(keys) {
    backend.onKeyWait([this](const console::HeadlessBackend& b) {
      screens.push_back(b.text());
      if (b.contains(" Stisknete <ESC>.")) {
        std::string row = b.line(12);
        std::string text = trimmed(row.substr(1, 77));
        if (messages.empty() || messages.back() != text) messages.push_back(text);
      }
    });
  }
  // Members are built in this order: con needs backend and designer needs con, so the three can't
  // be rearranged.
  console::HeadlessBackend backend;
  console::Console con{backend};
  Designer designer{con};
  std::vector<std::string> messages;
  std::vector<std::string> screens;
  Movement& m() { return designer.movement(); }
  // Runs the action; keys running out show where the action stopped.
  void act(void (*action)(Designer&)) {
    // Without the catch, a script one key short would end the test with an exception and no hint
    // of the prompt that was waiting. The empty check covers an action that stops before any key
    // wait.
    try {
      action(designer);
    } catch (const console::Terminated&) {
      ADD_FAILURE() << "the keys ran out; the screen was:\n" << (screens.empty() ? "" : screens.back());
    }
  }
};

using Messages = std::vector<std::string>;

}  // namespace

TEST(CreationForm, ChecksEveryFieldAndKeepsTheOldValue) {
  struct Case {
    const char* keys;
    Messages messages;
    int tables, rounds, sets, boards;
    char section;
  };
  const Case cases[] = {
      {"<Ctrl+Right>0<Enter><Esc><Esc><Enter>", {"Tak malo?"}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Right>31<Enter><Esc><Esc><Enter>", {"To je prilis mnoho."}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Right>30<Enter>40<Enter><Esc><Enter><Esc>", {"Par   2 hraje vicekrat rozdani  1"}, 30, 40, 1, 1, 'A'},
      {"<Ctrl+Right><Ctrl+Right>41<Enter><Esc><Esc><Enter>", {"To je prilis mnoho."}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Right><Ctrl+Right><Ctrl+Right>41<Enter><Esc><Esc><Enter>", {"To je prilis mnoho."}, 1, 1, 1, 1, 'A'},
      // Eight sets for one round: the note that seven are never played.
      {"<Ctrl+Right><Ctrl+Right><Ctrl+Right>8<Enter>9<Enter><Esc><Esc><Enter><Esc>",
       {"Tolik rozdani?", "Pozor: rozdani 1 se hraje 1krat, rozdani 2 jen 0krat."},
       1,
       1,
       8,
       1,
       'A'},
      {"<Ctrl+Right><Ctrl+Right><Ctrl+Right>8<Enter>8<Enter><Esc><Enter><Esc>",
       {"Pozor: rozdani 1 se hraje 1krat, rozdani 9 jen 0krat."},
       1,
       1,
       8,
       8,
       'A'},
      {"<Ctrl+Right><Ctrl+Right><Ctrl+Right><Ctrl+Right>0<Enter><Esc><Esc><Enter>", {"Tak malo?"}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Left>1<Enter><Esc><Esc><Enter>", {"Ma to byt A..Z"}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Left>b<Enter><Esc><Enter>", {}, 1, 1, 1, 1, 'B'},
      {"<Ctrl+Right><Up><Esc><Esc><Enter>", {"Neznamy prikaz"}, 1, 1, 1, 1, 'A'},
      {"<Ctrl+Right><Ctrl+End><Enter>", {}, 1, 1, 1, 1, 'A'},
  };
  for (const Case& c : cases) {
    ActionRun run(c.keys);  // the last <Enter> answers "Bude to Mitchell?" with Ne
    run.act(newMovement);
    EXPECT_EQ(run.messages, c.messages) << c.keys;
    const Movement& m = run.m();
    EXPECT_EQ(m.tableCount, c.tables) << c.keys;
    EXPECT_EQ(m.roundCount, c.rounds) << c.keys;
    EXPECT_EQ(m.setCount, c.sets) << c.keys;
    EXPECT_EQ(m.boardsPerSet, c.boards) << c.keys;
    EXPECT_EQ(m.sectionLetter, c.section) << c.keys;
    EXPECT_EQ(m.competitorCount, c.tables * 2) << c.keys;
    EXPECT_TRUE(m.exists && !m.saved) << c.keys;
    EXPECT_EQ(run.backend.keysLeft(), 0u) << c.keys;
  }
}

TEST(CreationForm, DefaultsLeftWithEscapeGiveAOneTableMovement) {
  ActionRun run("<Esc><Enter>");
  run.act(newMovement);
  EXPECT_EQ(run.m().fileName, "(Bezejmenne)");
  EXPECT_TRUE(run.m().valid);
  // The last screen kept is the one before <Enter>, so the summary line must already be up while
  // the Mitchell question waits.
  EXPECT_NE(run.screens.back().find("  1 stolu,  1 sestav,  2 paru,  1 sad rozdani, 1 rozdani v sade, sekce A"),
            std::string::npos);
}

TEST(SkipPrompt, TypedValueEnterOnTheEmptyFieldAndEscape) {
  const char* kRelayNote = "Pozor: rozdani 3 se hraje 6krat, rozdani 6 jen 4krat.";
  struct Case {
    const char* keys;
    Messages messages;
    int skipRound;
  };
  const Case cases[] = {
      {"2<Enter>", {}, 3},
      {"<Enter>", {}, 4},  // tables / 2 unchecked
      // Without a skip the even Mitchell shares a set and rests another: the note says so.
      {"0<Enter><Esc><Esc><Esc>", {"Nepripustne cislo kola", kRelayNote}, 1},
      {"5<Enter><Esc>3<Enter>", {"Nepripustne cislo kola"}, 4},  // the round count is refused
      {"<Esc><Esc>", {kRelayNote}, 1},
  };
  for (const Case& c : cases) {
    ActionRun run(std::string("<Ctrl+Right>6<Enter>5<Enter>6<Enter><Esc>aa") + c.keys);
    run.act(newMovement);
    EXPECT_EQ(run.messages, c.messages) << c.keys;
    EXPECT_EQ(run.m().skipRound, c.skipRound) << c.keys;
    EXPECT_EQ(run.backend.keysLeft(), 0u) << c.keys;
  }
}

namespace {
// A 3-table Mitchell, 3 rounds, 3 sets of 1 board, made by the form.
const std::string kCreate3 = "<Ctrl+Right>3<Enter>3<Enter>3<Enter><Esc>a<Enter>";
}  // namespace

// editMovement passes through the form, the first round, the set successors and the pair
// successors, each left with <Esc>. The 0 is typed on table 1 North, the seat of competitor 1.
TEST(FirstRoundEditor, ZeroTogglesPresenceWithItsMark) {
  ActionRun run(kCreate3 + "<Esc>" + "0<Enter><Esc>" + "<Esc><Esc>");
  run.act(newMovement);
  run.act(editMovement);
  EXPECT_FALSE(run.m().competitor(1).present);
  bool marked = false;
  // The line break ties the match to the start of a row, and the question mark right after pair 1
  // is the mark of an absent pair.
  for (const auto& s : run.screens) marked |= s.find("\n 1   1?101    1    1 -  1") != std::string::npos;
  EXPECT_TRUE(marked);
  ActionRun again("<Esc>0<Enter><Esc><Esc><Esc>");
  // The second run starts from a copy of the edited movement, so the same 0 has to turn presence
  // back on.
  again.designer.movement() = run.m();
  again.act(editMovement);
  EXPECT_TRUE(again.m().competitor(1).present);
}

TEST(FirstRoundEditor, ADuplicateSendsTheCursorBackToTheSecondSeat) {
  // Pair 1 renumbered 101 clashes with East at table 1; the editor comes
  // back on table 1 East, where 1 is typed.
  ActionRun run(kCreate3 + "<Esc>" + "101<Enter><Esc>" + "<Esc>" + "1<Enter><Esc>" + "<Esc><Esc>");
  run.act(newMovement);
  run.act(editMovement);
  EXPECT_EQ(run.messages, Messages{"Duplicitni cislo paru"});
  EXPECT_EQ(run.m().competitor(1).number, 101);
  // Three tables seat competitors 1 to 3 North-South, so competitor 4 is East at table 1. It held
  // 101 before, and taking 1 makes the numbers distinct again.
  EXPECT_EQ(run.m().competitor(4).number, 1);
  EXPECT_EQ(run.backend.keysLeft(), 0u);
}

// Only sets 1 to 3 exist, so 9 is refused and the cell accepts 2 afterwards. Tables 1 and 2 then
// start on the same set, which is in range but makes a pair repeat boards, so the second message
// comes from validation.
TEST(FirstRoundEditor, SetOutOfRangeIsRefusedAndColumnsMoveWithCtrlArrows) {
  ActionRun run(kCreate3 + "<Esc>" + "<Ctrl+Right><Ctrl+Right>9<Enter><Esc>2<Enter><Esc>" + "<Esc><Esc><Esc>");
  run.act(newMovement);
  run.act(editMovement);
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[0], "Cislo sady mimo meze");
  EXPECT_NE(run.messages[1].find(" hraje vicekrat rozdani "), std::string::npos);
  EXPECT_EQ(run.m().cell(1, 1).boardSet, 2);
  EXPECT_FALSE(run.m().valid);
}

TEST(SuccessorTables, SetAndPairExchangesAndRefusals) {
  ActionRun run(kCreate3 + "<Esc><Esc>" + "3<Enter><Up>0<Enter><Esc>9<Enter><Esc><Esc>" + "777<Enter><Esc>" + "<Esc>" +
                "<Esc>");
  run.act(newMovement);
  run.act(editMovement);
  const Movement& m = run.m();
  // Set 1 took successor 3 from set 2, which got set 1's old 2.
  EXPECT_EQ(m.boardSet(1).successor, 3);
  EXPECT_EQ(m.boardSet(2).successor, 2);
  ASSERT_EQ(run.messages.size(), 3u);  // the same message twice in a row is counted once
  EXPECT_EQ(run.messages[0], "Cislo sady mimo meze");
  EXPECT_EQ(run.messages[1], "Nezname cislo paru");
  EXPECT_NE(run.messages[2].find(" hraje vicekrat rozdani "), std::string::npos);
  EXPECT_EQ(run.backend.keysLeft(), 0u);
}

namespace {

// The round number the viewer showed at each key wait.
std::vector<std::string> roundsShown(const ActionRun& run) {
  std::vector<std::string> rounds;
  for (const auto& s : run.screens)
    if (auto at = s.find("Cislo sestavy: "); at != std::string::npos) rounds.push_back(s.substr(at + 15, 2));
  return rounds;
}

}  // namespace

TEST(Viewer, UpAndDownWrapAroundTheRounds) {
  ActionRun run(kCreate3 + "<Up><Down><Down><Down><Esc>");
  run.act(newMovement);
  run.act(viewRounds);
  EXPECT_EQ(roundsShown(run), (std::vector<std::string>{" 1", " 3", " 1", " 2", " 3"}));
}

// The bytes of Up (185) and Down (193) in the key tables, typed or pasted
// as characters (box drawing in the code page), page nothing.
TEST(Viewer, CharactersWithTheCodesOfTheArrowsPageNothing) {
  ActionRun run(kCreate3 + "<xB9><xC1><Down><Esc>");
  run.act(newMovement);
  run.act(viewRounds);
  EXPECT_EQ(roundsShown(run), (std::vector<std::string>{" 1", " 1", " 1", " 2"}));
}

// One <Ctrl+Right> reaches the round count here, whereas in the creation form it reaches the
// tables.
TEST(EditForm, RoundsAddedToAGeneralMovementStartEmpty) {
  ActionRun run("<Ctrl+Right>5<Enter><Esc>");
  // This is a reference to the designer's own movement, so the assignments below are what
  // editMovement sees.
  Movement& m = run.m();
  m = startUpMovement();
  m.exists = true;
  m.descriptionType = DescriptionType::General;
  setTableCount(m, 2);
  m.roundCount = 3;
  m.setCount = 2;
  m.sets[1] = {1, 1, 2, 2};
  m.sets[2] = {2, 2, 1, 1};
  for (int i = 1; i <= 4; ++i) m.competitor(i).number = static_cast<int16_t>(i);
  m.cell(1, 1) = {1, 2, 0, 0, 1};
  m.cell(2, 1) = {3, 4, 0, 0, 2};
  m.cell(1, 4) = {3, 1, 0, 0, 2};  // left over in the grid beyond the rounds
  run.act(editMovement);
  EXPECT_EQ(m.roundCount, 5);
  // Growing from 3 to 5 rounds must clear the stale seating in round 4, or old pairs would
  // reappear there.
  EXPECT_EQ(m.cell(1, 4), SeatingCell{});
  EXPECT_EQ(m.cell(1, 1), (SeatingCell{1, 2, 0, 0, 1}));
  EXPECT_TRUE(m.valid);
}
