// "Export" and "Tisk" on the headless console: refusals, the append of a
// further section, and failures that name the file and keep the movement.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "golden_file.hpp"
#include "movement_builders.hpp"
#include "screen_snapshot.hpp"
#include "suite_scratch_folder.hpp"
#include "talvo/export.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/designer.hpp"

using namespace talvo;
using namespace talvo::ui;
using suitetest::readFile;
using suitetest::writeFile;
namespace fs = std::filesystem;

namespace {

// Runs one menu action on a given movement with scripted keys, and gathers the message boxes it
// shows. The key-wait handler keeps a pointer to this object, so a run must stay where it was
// built.
struct ActionRun {
  ActionRun(const Movement& m, const std::string& keys) : backend(keys) {
    designer.movement() = m;
    backend.onKeyWait([this](const console::HeadlessBackend& b) {
      // A box that waits for Esc is known by this prompt. Its text is read from screen row 12
      // without the frame column, so a change in the layout of the box has to be followed here.
      if (!b.contains(" Stisknete <ESC>.")) return;
      std::string text = b.line(12).substr(1, 77);
      text.erase(text.find_last_not_of(' ') + 1);
      // The handler may see the same box at more than one key wait, so a text equal to the last
      // one is not added again.
      if (messages.empty() || messages.back() != text) messages.push_back(text);
    });
  }
  // A script that is too short ends in Terminated and is reported together with the screen where
  // it stopped. One that is too long fails on the keys left over, so every script has to match the
  // dialogue exactly.
  void act(void (*action)(Designer&)) {
    try {
      action(designer);
    } catch (const console::Terminated&) {
      ADD_FAILURE() << "the keys ran out:\n" << backend.text();
    }
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
  // The order of these members matters: the console is built on the backend and the designer on
  // the console, and C++ constructs members in the order they are declared.
  console::HeadlessBackend backend;
  console::Console con{backend};
  Designer designer{con};
  std::vector<std::string> messages;
};

Movement mitchell(char section = 'A') {
  Movement m = talvo::testing::buildMovement({3, 3, 3, 2, true, 0});
  m.sectionLetter = section;
  return m;
}

// Counts every entry of the current folder, directories included. The tests that use it first set
// up a scratch folder, so the count shows whether an action left a stray file behind.
size_t filesHere() { return static_cast<size_t>(std::distance(fs::directory_iterator("."), fs::directory_iterator())); }

using Messages = std::vector<std::string>;

}  // namespace

TEST(ExportAction, RefusesWithoutAMovementOrAnInvalidOne) {
  suitetest::ScratchFolder folder("talvo-export");
  Movement invalid = talvo::testing::buildMovement({3, 4, 3, 1, true, 0});
  // The shape has four rounds but only three tables and sets. The second case would prove nothing
  // if the builder took it as valid.
  ASSERT_FALSE(invalid.valid);
  struct Case {
    Movement movement;
    std::string message;
  };
  const Case cases[] = {{startUpMovement(), "Stridani neexistuje. Pouzijte [Nacteni] nebo [Tvorba]."},
                        {invalid, "Stridani neni v poradku, nebude vypisovano."}};
  // Both actions have to give the same two refusals, and a single Esc has to be enough to get out
  // of either.
  for (const Case& c : cases)
    for (auto action : {exportMovement, printCards}) {
      ActionRun run(c.movement, "<Esc>");
      run.act(action);
      EXPECT_EQ(run.messages, Messages{c.message});
    }
  EXPECT_EQ(filesHere(), 0u);
}

TEST(ExportAction, AppendingASecondSectionKeepsTheFirstByteForByte) {
  suitetest::ScratchFolder folder("talvo-export");
  ActionRun first(mitchell('A'), "o<Enter><Enter>");  // Odshora, write, STRIDANI.PNU
  first.act(exportMovement);
  const std::string sectionA = readFile("STRIDANI.PNU");
  ActionRun second(mitchell('B'), "sa<Enter>");  // Stul, append
  second.act(exportMovement);
  const std::string both = readFile("STRIDANI.PNU");
  // This has to be an ASSERT: if the file were shorter than the first section, the substr below
  // would throw instead of reporting a failure.
  ASSERT_EQ(both.substr(0, sectionA.size()), sectionA);
  talvo::testing::expectGoldenFile("mitchell3_sections_ab.pnu", both);
  // When the first section ends with a line end, the second follows directly, with nothing added
  // between them.
  EXPECT_EQ(both.substr(sectionA.size()), exportMovementText(mitchell('B'), RowOrder::Table));
  EXPECT_EQ(filesHere(), 1u);
}

// The existing section was written in another row order than the one chosen for the append, so the
// clash is found by section and board and not by comparing text.
TEST(ExportAction, AppendingWhatTheScorerWouldLoadOverEarlierSeatingsWritesNothing) {
  suitetest::ScratchFolder folder("talvo-export");
  const std::string sectionA = exportMovementText(mitchell('A'), RowOrder::FromTop);
  struct Case {
    std::string existing;
    std::string message;
  };
  const Case cases[] = {
      // The scratch folder's path makes the full name too long: the file's name stands alone.
      {sectionA, "Soubor STRIDANI.PNU uz ma rozdani 1 sekce A, nebude pripsano."},
      {"Table number:  1\r\n", "Soubor STRIDANI.PNU neni soubor stridani, nebude pripsano."},
  };
  for (const Case& c : cases) {
    // The file is written again for each case, so a case that damaged it could not affect the
    // next.
    writeFile("STRIDANI.PNU", c.existing);
    ActionRun run(mitchell('A'), "sa<Enter><Esc>");  // Stul, append to STRIDANI.PNU
    run.act(exportMovement);
    EXPECT_EQ(run.messages, Messages{c.message});
    EXPECT_EQ(readFile("STRIDANI.PNU"), c.existing);
    EXPECT_TRUE(run.designer.movement().valid);
  }
  EXPECT_EQ(filesHere(), 1u);
}

TEST(ExportAction, AppendingToAFileWhoseLastLineHasNoEndStartsTheSectionOnALineOfItsOwn) {
  suitetest::ScratchFolder folder("talvo-export");
  std::string sectionA = exportMovementText(mitchell('A'), RowOrder::FromTop);
  // Two characters are dropped because the export ends its lines with CR and LF. The append then
  // has to supply that pair itself before the new section.
  sectionA.resize(sectionA.size() - 2);  // saved by an editor that drops the last line end
  writeFile("STRIDANI.PNU", sectionA);
  ActionRun run(mitchell('B'), "sa<Enter>");
  run.act(exportMovement);
  EXPECT_EQ(readFile("STRIDANI.PNU"), sectionA + "\r\n" + exportMovementText(mitchell('B'), RowOrder::Table));
}

// Three sets of 16 make 48 boards, and the file stops at 40. The message is a notice and not a
// refusal: the file is written first, and the last Esc only closes the box.
TEST(ExportAction, BoardsTheFileCannotCarryAreNamedAfterTheWrite) {
  suitetest::ScratchFolder folder("talvo-export");
  ActionRun run(talvo::testing::buildMovement({3, 3, 3, 16, true, 0}), "o<Enter><Enter><Esc>");
  run.act(exportMovement);
  EXPECT_EQ(run.messages, Messages{"Rozdani 41 az 48 se do souboru stridani nevejdou (jen 1 az 40)."});
  const std::string text = readFile("STRIDANI.PNU");
  EXPECT_NE(text.find("\r\n40 (board)"), std::string::npos);
  EXPECT_EQ(text.find("\r\n41 (board)"), std::string::npos);
}

TEST(ExportAction, ABoardPlayedMoreOftenThanATravellerHoldsIsNamedAfterTheWrite) {
  suitetest::ScratchFolder folder("talvo-export");
  // With 21 tables and 21 sets of one board, each board is played once a round. Twenty rounds give
  // 20 lines, one more than the 19 that fit.
  ActionRun run(talvo::testing::buildMovement({21, 20, 21, 1, true, 0}), "o<Enter><Enter><Esc>");
  run.act(exportMovement);
  EXPECT_EQ(run.messages, Messages{"Rozdani 1 se hraje 20krat; putovni listek pojme jen 19 radku."});
  EXPECT_TRUE(fs::exists("STRIDANI.PNU"));
}

TEST(ExportAction, ExportingAgainWithoutAppendAsksBeforeOverwriting) {
  suitetest::ScratchFolder folder("talvo-export");
  writeFile("STRIDANI.PNU", "old\r\n");
  std::vector<std::string> questions;
  ActionRun run(mitchell(), "n<Enter><Enter><Enter><Esc>");  // North, write, Ne to the overwrite
  run.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    if (b.contains("Takovy soubor existuje. Prepsat?")) questions.push_back("overwrite");
  });
  run.act(exportMovement);
  // Only the fact that the question came up is checked, not how often, since the handler adds an
  // entry at each key wait while the question is on the screen.
  EXPECT_FALSE(questions.empty());
  EXPECT_EQ(readFile("STRIDANI.PNU"), "old\r\n");
}

TEST(ExportAction, AWriteThatFailsNamesTheFileAndKeepsTheMovement) {
  suitetest::ScratchFolder folder("talvo-export");
  fs::create_directory("STRIDANI.PNU");  // a folder under the chosen name
  Movement m = mitchell();
  ActionRun run(m, "o<Enter><Enter>a<Esc>");
  run.act(exportMovement);
  ASSERT_EQ(run.messages.size(), 1u);
  // A search with rfind at position 0 tests only the beginning of the text. The reason after the
  // colon comes from the system and differs between platforms, so it is not compared.
  EXPECT_EQ(run.messages[0].rfind("Soubor " + (fs::current_path() / "STRIDANI.PNU").string() + " nelze zapsat: ", 0),
            0u)
      << run.messages[0];
  EXPECT_TRUE(run.designer.movement().exists && run.designer.movement().valid);
  EXPECT_TRUE(fs::is_directory("STRIDANI.PNU"));
  // The one entry is the directory made above, so the failed write has left no partial or
  // temporary file beside it.
  EXPECT_EQ(filesHere(), 1u);
}

TEST(ExportAction, AppendToAReadOnlyFileLeavesItsBytes) {
  // Root is not bound by these permissions, so the write would succeed and the test would fail for
  // no reason in the code.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  suitetest::ScratchFolder folder("talvo-export");
  writeFile("STRIDANI.PNU", "first section\r\n");
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);  // no new file can be made here
  ActionRun run(mitchell(), "sa<Enter><Esc>");
  run.act(exportMovement);
  // The rights are given back before the first ASSERT, because a failing ASSERT returns at once
  // and would leave the folder locked.
  fs::permissions(".", fs::perms::owner_all);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find("nelze zapsat"), std::string::npos);
  EXPECT_EQ(readFile("STRIDANI.PNU"), "first section\r\n");
  EXPECT_EQ(filesHere(), 1u);
}

TEST(PrintAction, CardsThatCannotBeLaidOutWriteNothingAndKeepTheProgram) {
  suitetest::ScratchFolder folder("talvo-print");
  Movement m = talvo::testing::buildMovement({3, 2, 4, 1, true, 0});  // set 1 rests in round 2
  m.descriptionType = DescriptionType::General;
  ActionRun run(m, "aa<Esc>");
  run.act(printCards);
  EXPECT_EQ(run.messages, Messages{"Chybejici krabice."});
  // The missing set must be noticed before any output file is created, so that no half-written one
  // remains.
  EXPECT_EQ(filesHere(), 0u);
  EXPECT_TRUE(run.designer.movement().exists);
}

TEST(PrintAction, GuideCardCountIsChecked) {
  suitetest::ScratchFolder folder("talvo-print");
  struct Case {
    const char* keys;
    Messages messages;
    bool written;
  };
  // The accepted counts run from 1 to 12, and 0 and 13 are the nearest values outside. The cases
  // share one folder and nothing deletes KAM.DAT between them, so the case that writes it has to
  // stay last.
  const Case cases[] = {
      {"<Enter>0<Enter><Esc>", {"To je moc malo."}, false},
      {"<Enter>13<Enter><Esc>", {"To je moc."}, false},
      {"<Enter><Esc>", {}, false},
      {"<Enter>12<Enter><Enter>", {}, true},
  };
  for (const Case& c : cases) {
    ActionRun run(mitchell(), c.keys);
    run.act(printCards);
    EXPECT_EQ(run.messages, c.messages) << c.keys;
    EXPECT_EQ(fs::exists("KAM.DAT"), c.written) << c.keys;
  }
}

TEST(ExportAction, ScreenOfTheRowOrderMenu) {
  // Esc at the first menu writes nothing, so this test needs no scratch folder.
  ActionRun run(mitchell(), "<Esc>");
  std::vector<console::testing::ScreenShot> shots;
  run.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    shots.push_back(console::testing::ScreenShot::of(b));
  });
  run.act(exportMovement);
  // One key means one wait and one picture. The ASSERT also guards the access to the first element
  // below.
  ASSERT_EQ(shots.size(), 1u);
  console::testing::expectScreen(shots[0], "designer/tests/screens/export_row_order.screen", {true});
}
