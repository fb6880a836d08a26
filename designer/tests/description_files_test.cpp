// "Ulozeni" and "Nacteni" on the headless console in a folder of their
// own: the proposed names, the catalog choice with its questions and
// messages, files that cannot be read, failed saves, and the recovery
// file when the terminal goes away.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "mdf_files.hpp"
#include "movement_builders.hpp"
#include "screen_snapshot.hpp"
#include "talvo/catalog.hpp"
#include "talvo/description.hpp"
#include "talvo/export.hpp"
#include "talvo/ui/designer.hpp"

namespace talvo::ui {
namespace {

using suitetest::ScratchFolder;
using talvo::testing::goldenMdf;
using talvo::testing::readFile;

std::string trimmedRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Runs the designer on a key script and keeps the message box (row 12),
// the hint line and the list window's first rows at every key.
struct Session {
  explicit Session(std::string_view keys) : backend(keys) {
    backend.onKeyWait([this](const console::HeadlessBackend& b) {
      messages.push_back(trimmedRight(b.line(12)));
      hints.push_back(trimmedRight(b.line(24)));
      screens.push_back(b.text());
    });
  }
  // How many keys a message box with this text waited for.
  long messageCount(std::string_view text) const {
    const std::string framed = "\xBA" + std::string(text) + std::string(77 - text.size(), ' ') + "\xBA";
    return std::count(messages.begin(), messages.end(), framed);
  }
  bool shown(std::string_view text) const {
    for (const std::string& s : screens)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  console::HeadlessBackend backend;
  console::Console con{backend};
  Designer designer{con};
  std::vector<std::string> messages, hints, screens;
};

Movement mitchell3() {
  Movement m = talvo::testing::buildMovement({3, 3, 3, 2});
  m.title = "Mitchell 3 stoly";
  return m;
}

TEST(SaveMovement, NewMovementIsProposedAsBezjmenaAndWrittenWithTheCatalog) {
  ScratchFolder folder;
  Session s("u<Enter>k");
  s.designer.movement() = mitchell3();
  EXPECT_EQ(s.designer.run(), 0);
  EXPECT_TRUE(s.shown("BEZJMENA.MDF"));
  EXPECT_EQ(readFile(folder.path() / "BEZJMENA.MDF"), goldenMdf("mitchell3.mdf"));
  EXPECT_EQ(readFile(folder.path() / "TALVO.CAT"), *catalogLine("BEZJMENA.MDF", goldenMdf("mitchell3.mdf")));
  EXPECT_TRUE(s.designer.movement().saved);
  EXPECT_EQ(s.designer.movement().fileName, "BEZJMENA.MDF");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(SaveMovement, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    void (*spoil)(Movement&);
    std::string_view message;
  } cases[] = {
      {"nothing", [](Movement& m) { m = startUpMovement(); }, "Neni co ukladat."},
      {"invalid", [](Movement& m) { m.valid = false; }, "Stridani neni v poradku, nebude ulozeno."},
      {"boards above 40",
       [](Movement& m) {
         m.boardsPerSet = 14;
         for (int s = 1; s <= m.setCount; ++s) {
           m.boardSet(s).firstBoard = static_cast<int16_t>((s - 1) * 14 + 1);
           m.boardSet(s).lastBoard = static_cast<int16_t>(s * 14);
         }
       },
       mdf::kBoardsAbove40},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Session s("u<Esc>k<Enter>");
    s.designer.movement() = mitchell3();
    c.spoil(s.designer.movement());
    s.designer.run();
    EXPECT_NE(std::find(s.messages.begin(), s.messages.end(),
                        "\xBA" + std::string(c.message) + std::string(77 - c.message.size(), ' ') + "\xBA"),
              s.messages.end())
        << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.name;
  }
}

// Board sets in two cycles: the file lists the rounds one by one, the
// movement in memory stays cyclic, and loaded again it exports the same.
TEST(SaveMovement, BoardSetsInSeveralCyclesAreSavedAsAGeneralDescription) {
  ScratchFolder folder;
  Movement cyclic = talvo::testing::buildMovement({7, 2, 7, 2, true, 0});
  exchangeSetSuccessor(cyclic, 1, 5);  // 1 -> 5 -> 6 -> 7 -> 1 and 2 -> 3 -> 4 -> 2
  deriveRounds(cyclic);
  validateMovement(cyclic);
  ASSERT_TRUE(cyclic.valid);
  Session s("u<Enter><Esc>k");
  s.designer.movement() = cyclic;
  EXPECT_EQ(s.designer.run(), 0);
  EXPECT_EQ(s.messageCount(mdf::kSavedAsGeneral), 1);
  EXPECT_EQ(s.designer.movement().descriptionType, DescriptionType::Cyclic);
  EXPECT_TRUE(s.designer.movement().saved);
  const std::string saved = readFile(folder.path() / "BEZJMENA.MDF");

  Session again("n<Enter><Enter><Enter>eo<Enter><Enter>k");
  EXPECT_EQ(again.designer.run(), 0);
  EXPECT_EQ(again.backend.keysLeft(), 0u);
  const Movement& loaded = again.designer.movement();
  EXPECT_EQ(loaded.descriptionType, DescriptionType::General);
  EXPECT_TRUE(loaded.valid);
  EXPECT_EQ(readFile(folder.path() / "STRIDANI.PNU"), exportMovementText(cyclic, RowOrder::FromTop));
  EXPECT_EQ(writeDescription(loaded), saved);
}

TEST(SaveMovement, FailedWriteKeepsTheOldFilesAndTheMovementUnsaved) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "ZAMEK.MDF");
  suitetest::writeFile("TALVO.CAT", "stary katalog\r\n");
  // Ctrl+Y empties the name field; the name of a folder cannot be written over.
  Session s("u\x19ZAMEK<Enter>a<Esc>k<Enter>");
  s.designer.movement() = mitchell3();
  s.designer.movement().saved = false;
  s.designer.run();
  EXPECT_TRUE(s.shown("nelze zapsat"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "ZAMEK.MDF"));
  EXPECT_EQ(readFile(folder.path() / "TALVO.CAT"), "stary katalog\r\n");
  EXPECT_FALSE(s.designer.movement().saved);
}

TEST(LoadMovement, SizeQuestionsListThePairsMovementsAndTheChosenOneLoads) {
  ScratchFolder folder;
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  suitetest::writeFile("B6.MDF", goldenMdf("mitchell6_skip.mdf"));
  suitetest::writeFile("C3ABS.MDF", goldenMdf("mitchell3_absent.mdf"));
  suitetest::writeFile("CTVERICE.MDF", goldenMdf("ctverice_g.mdf"));
  // Three tables and any rounds: A3 and C3ABS; Down chooses the second.
  Session s("n3<Enter><Enter><Down><Enter>k");
  s.designer.run();
  const Movement& m = s.designer.movement();
  EXPECT_TRUE(m.exists);
  EXPECT_TRUE(m.saved);
  EXPECT_TRUE(m.valid);
  EXPECT_EQ(m.fileName, "C3ABS.MDF");
  EXPECT_EQ(m.title, "Mitchell 3 stoly, 102 chybi");
  EXPECT_TRUE(s.shown("A3.MDF       Mitchell 3 stoly"));
  EXPECT_TRUE(s.shown("C3ABS.MDF    Mitchell 3 stoly, 102 chybi"));
  EXPECT_FALSE(s.shown("B6.MDF       "));
  EXPECT_FALSE(s.shown("CTVERICE.MDF Ctverice"));  // individual movements are never offered
  // A catalog was built for the folder: four lines, in name order.
  auto entries = readCatalogText(readFile(folder.path() / "TALVO.CAT"));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 4u);
  EXPECT_EQ((*entries)[0].fileName, "A3.MDF");
  EXPECT_EQ((*entries)[3].fileName, "CTVERICE.MDF");
}

TEST(LoadMovement, NoMatchSaysSoAndAsksAgainUntilEscape) {
  ScratchFolder folder;
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  Session s("n9<Enter><Enter><Esc><Esc>k");
  s.designer.run();
  EXPECT_TRUE(s.shown("Takove stridani neexistuje."));
  EXPECT_FALSE(s.designer.movement().exists);
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(LoadMovement, BrokenFileIsNamedWithItsLineAndTheMovementStays) {
  ScratchFolder folder;
  std::string broken = goldenMdf("mitchell3.mdf");
  broken.replace(broken.find(" 101 103 102 101"), 16, " 101 104 102 101");
  suitetest::writeFile("ROZBITY.MDF", broken);
  // Ne to the save question, any size, the one file.
  Session s("n<Enter><Enter><Enter><Enter><Esc>k<Enter>");
  s.designer.movement() = mitchell3();
  s.designer.movement().title = "Puvodni";
  s.designer.movement().saved = false;
  s.designer.run();
  EXPECT_TRUE(s.shown("ROZBITY.MDF, radek 25: Nezname cislo hrace.")) << s.screens.back();
  EXPECT_EQ(s.designer.movement().title, "Puvodni");
  EXPECT_FALSE(s.designer.movement().saved);
}

TEST(LoadMovement, UnreadableFilesAndADamagedCatalogDoNotStopLoading) {
  ScratchFolder folder;
  suitetest::writeFile("dobry.mdf", goldenMdf("mitchell3.mdf"));
  std::filesystem::create_directory(folder.path() / "SLOZKA.MDF");
  ASSERT_EQ(::mkfifo("ROURA.MDF", 0600), 0);  // never opened: it would wait for a writer
  std::string noNumbers = goldenMdf("mitchell3.mdf");
  noNumbers.replace(noNumbers.find("3 rounds"), 1, "tri");
  suitetest::writeFile("SPATNY.MDF", noNumbers);
  suitetest::writeFile("DVA\nRADKY.MDF", goldenMdf("mitchell3.mdf"));  // would split its catalog line
  suitetest::writeFile("TALVO.CAT", "tento radek neodpovida\r\n");
  // The notes at the first load, one a file; the second load uses the same catalog.
  Session s("n<Esc><Esc><Esc><Esc><Enter><Enter><Enter>n<Enter><Enter><Enter>k");
  s.designer.run();
  EXPECT_EQ(s.messageCount("Mimo katalog: DVA?RADKY.MDF: v nazvu je ridici znak."), 1);
  EXPECT_EQ(s.messageCount("Mimo katalog: ROURA.MDF: neni obycejny soubor."), 1);
  EXPECT_EQ(s.messageCount("Mimo katalog: SLOZKA.MDF: je to slozka."), 1);
  EXPECT_EQ(s.messageCount("Mimo katalog take: SPATNY.MDF."), 1);
  EXPECT_EQ(s.designer.movement().fileName, "dobry.mdf");
  EXPECT_EQ(s.designer.movement().title, "Mitchell 3 stoly");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

// Each file left out of the catalog is named with its line and reason;
// past three, the others by name.
TEST(LoadMovement, FilesLeftOutOfTheCatalogAreNamedWithTheirReason) {
  ScratchFolder folder;
  const std::string good = goldenMdf("mitchell3.mdf");
  suitetest::writeFile("A3.MDF", good);
  suitetest::writeFile("HOWELL9.MDF", good.substr(0, good.find("C (type")));  // ends after line 3
  for (const char* name : {"X1.MDF", "X2.MDF", "X3.MDF"}) suitetest::writeFile(name, "Jen nadpis\r\n");
  console::HeadlessBackend backend("n<Esc><Esc><Esc><Esc><Enter><Enter><Enter>k");
  console::Console con(backend);
  std::vector<console::testing::ScreenShot> shots;
  std::vector<std::string> rows;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    shots.push_back(console::testing::ScreenShot::of(b));
    rows.push_back(trimmedRight(b.line(12)));
  });
  Designer designer(con);
  designer.run();
  auto framed = [](std::string_view text) {
    return "\xBA" + std::string(text) + std::string(77 - text.size(), ' ') + "\xBA";
  };
  ASSERT_GE(rows.size(), 5u);  // the main menu, then the notes
  EXPECT_EQ(rows[1], framed("Mimo katalog: HOWELL9.MDF: radek 4: Soubor konci drive, nez je popis uplny."));
  EXPECT_EQ(rows[2], framed("Mimo katalog: X1.MDF: radek 2: Soubor konci drive, nez je popis uplny."));
  EXPECT_EQ(rows[3], framed("Mimo katalog: X2.MDF: radek 2: Soubor konci drive, nez je popis uplny."));
  EXPECT_EQ(rows[4], framed("Mimo katalog take: X3.MDF."));
  console::testing::expectScreen(shots[1], "designer/tests/screens/catalog_left_out.screen", {true});
  EXPECT_EQ(designer.movement().fileName, "A3.MDF");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

// A name with letters the code page lacks is listed with "?" and the file
// on disk opens; a byte-order mark before its title is passed over.
TEST(LoadMovement, NameOutsideTheCodePageIsShownWithQuestionMarksAndOpens) {
  ScratchFolder folder;
  const std::string onDisk =
      "\xC5\x81"
      "eb\xC3\xAD"
      "\xC4\x8D"
      "ek.MDF";  // Łebíček.MDF
  suitetest::writeFile(onDisk, "\xEF\xBB\xBF" + goldenMdf("mitchell3.mdf"));
  Session s("n<Enter><Enter><Enter>k");
  s.designer.run();
  EXPECT_TRUE(
      s.shown("?eb\xA1\x87"
              "ek.MDF  Mitchell 3 stoly"));
  EXPECT_TRUE(
      s.shown("T A L V O  ?eb\xA1\x87"
              "ek.MDF ===="));
  const Movement& m = s.designer.movement();
  EXPECT_EQ(m.fileName, onDisk);
  EXPECT_EQ(m.title, "Mitchell 3 stoly");
  EXPECT_TRUE(m.valid);
  auto entries = readCatalogText(readFile(folder.path() / "TALVO.CAT"));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].title.substr(0, 17), "Mitchell 3 stoly ");
}

TEST(LoadMovement, CatalogFollowsFilesAddedToTheFolder) {
  ScratchFolder folder;
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  // The loaded 6-round skip Mitchell gets its note (pairs meeting twice in round 6).
  Session s("n6<Enter><Enter><Esc><Esc>n6<Enter><Enter><Enter><Esc>k");
  int keysSeen = 0;
  s.backend.onKeyWait([&](const console::HeadlessBackend&) {
    if (++keysSeen == 6)
      suitetest::writeFile("B6.MDF", goldenMdf("mitchell6_skip.mdf"));  // copied in between two loads
  });
  s.designer.run();
  EXPECT_EQ(s.designer.movement().fileName, "B6.MDF");
}

TEST(SaveMovement, LoadedNameIsProposedWholeAndWrittenOverAfterTheQuestion) {
  ScratchFolder folder;
  suitetest::writeFile("turnaj-kveten.mdf", goldenMdf("mitchell3.mdf"));
  Movement loaded;
  {
    Session load("n<Enter><Enter><Enter>k");
    load.designer.run();
    loaded = load.designer.movement();
  }
  // Changed after loading and saved: the same file is proposed and overwritten.
  loaded.saved = false;
  Session s("u<Enter>ak");
  s.designer.movement() = loaded;
  s.designer.run();
  EXPECT_TRUE(s.shown("turnaj-kveten.mdf"));
  EXPECT_TRUE(s.shown("Takovy soubor existuje. Prepsat?"));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"TALVO.CAT", "turnaj-kveten.mdf"}));
  EXPECT_TRUE(s.designer.movement().saved);
  EXPECT_EQ(s.designer.movement().fileName, "turnaj-kveten.mdf");
}

TEST(Recovery, UnsavedMovementIsWrittenWhenTheTerminalGoesAwayAndAnnouncedAtTheNextStart) {
  for (const char* signal : {"<SIGHUP>", "<SIGTERM>"}) {
    ScratchFolder folder;
    suitetest::writeFile("OBNOVA01.MDF", "a file of the director's\r\n");
    Movement unsaved = mitchell3();
    unsaved.saved = false;
    {
      Session s(signal);
      s.designer.movement() = unsaved;
      EXPECT_THROW(s.designer.run(), console::Terminated);
    }
    EXPECT_EQ(readFile(folder.path() / "OBNOVA01.MDF"), "a file of the director's\r\n");
    DescriptionRead kept = readDescription(readFile(folder.path() / "OBNOVA02.MDF"));
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_TRUE(samePlan(kept.movement, unsaved));

    Session next("<Esc>k");
    next.designer.run();
    EXPECT_TRUE(next.shown("Zachranene stridani (nactete volbou Nacteni): OBNOVA01.MDF, OBNOVA02.MDF."))
        << next.screens.front();
  }
}

// Two talvo ended together in one folder (two tabs of a terminal closed,
// a shutdown) both see OBNOVA01.MDF free: each must keep its movement.
TEST(Recovery, TwoProgramsEndedTogetherKeepBothMovements) {
  ScratchFolder folder;
  const std::string here = folder.path().string();
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    for (const auto& e : std::filesystem::directory_iterator(here)) std::filesystem::remove(e.path());
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t claimers[2];
    for (int c = 0; c < 2; ++c) {
      claimers[c] = ::fork();
      if (claimers[c] == 0) {
        ::close(go[1]);
        char start;
        if (::read(go[0], &start, 1) != 1) ::_exit(3);
        ::_exit(writeRecoveryIn(here, "movement " + std::to_string(c) + "\r\n") ? 0 : 2);
      }
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "go", 2), 2);  // both released at once
    ::close(go[1]);
    for (pid_t pid : claimers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::vector<std::string> kept;
    for (const char* name : {"OBNOVA01.MDF", "OBNOVA02.MDF"})
      if (std::filesystem::exists(folder.path() / name)) kept.push_back(readFile(folder.path() / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"movement 0\r\n", "movement 1\r\n"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here), std::filesystem::directory_iterator()), 2);
  }
}

// The other program claims the name between the look and the claim; the
// claim then takes the next number and never writes over the other file.
struct RivalIo : fileio::Io {
  bool noHardLinks = false;
  int rivals = 0;
  void rival(const char* to) {
    if (rivals > 0 && !std::filesystem::exists(to)) {
      suitetest::writeFile(to, "the other program's\r\n");
      --rivals;
    }
  }
  int link(const char* from, const char* to) override {
    rival(to);
    if (noHardLinks) {
      errno = EPERM;
      return -1;
    }
    return fileio::Io::link(from, to);
  }
  int renameNoReplace(const char* from, const char* to) override {
    rival(to);
    return fileio::Io::renameNoReplace(from, to);
  }
};

TEST(Recovery, ANameClaimedMeanwhileIsNeverWrittenOver) {
  for (bool noHardLinks : {false, true}) {
    SCOPED_TRACE(noHardLinks ? "file system without hard links" : "hard links");
    ScratchFolder folder;
    RivalIo io;
    io.noHardLinks = noHardLinks;
    io.rivals = 2;
    const std::optional<std::string> name = writeRecoveryIn(folder.path().string(), "mine\r\n", io);
    ASSERT_EQ(name, std::optional<std::string>("OBNOVA03.MDF"));
    EXPECT_EQ(readFile(folder.path() / "OBNOVA01.MDF"), "the other program's\r\n");
    EXPECT_EQ(readFile(folder.path() / "OBNOVA02.MDF"), "the other program's\r\n");
    EXPECT_EQ(readFile(folder.path() / "OBNOVA03.MDF"), "mine\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              3)
        << "a temporary was left";
  }
}

// A save cut short (SIGKILL, a power cut) leaves its temporary beside the
// file: the next start names it with its age and leaves it alone.
TEST(Recovery, TemporariesLeftByAWriteCutShortAreNamedAtTheNextStart) {
  ScratchFolder folder;
  for (const char* name : {"A.MDF.Ab12Cd", "TALVO.CAT.zz99ZZ", "X.TXT.Ab12Cd", "B.MDF.ab-12c"}) {
    suitetest::writeFile(name, "cut short");
    std::filesystem::last_write_time(name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(3));
  }
  Session s("<Esc>k");
  s.designer.run();
  EXPECT_EQ(s.messageCount("Zbyly po prerusenem zapisu: A.MDF.Ab12Cd (3 h), TALVO.CAT.zz99ZZ (3 h)."), 1)
      << s.screens.front();
  for (const char* name : {"A.MDF.Ab12Cd", "TALVO.CAT.zz99ZZ"}) EXPECT_EQ(readFile(folder.path() / name), "cut short");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

// A movement caught half edited may be one that "Ulozeni" refuses; its
// recovery file must still load, with every round as it was.
TEST(Recovery, MovementThatCannotBeSavedAsItStandsComesBackRoundByRound) {
  ScratchFolder folder;
  Movement unsaved = mitchell3();
  unsaved.saved = false;
  exchangeSetSuccessor(unsaved, 1, 1);  // set 1 stays at its table: two cycles of sets
  deriveRounds(unsaved);
  validateMovement(unsaved);
  ASSERT_FALSE(unsaved.valid);  // "Ulozeni" refuses it
  {
    Session s("<SIGHUP>");
    s.designer.movement() = unsaved;
    EXPECT_THROW(s.designer.run(), console::Terminated);
  }
  DescriptionRead kept = readDescription(readFile(folder.path() / "OBNOVA01.MDF"));
  ASSERT_TRUE(kept.ok) << kept.error << " at line " << kept.line;
  Movement listed = unsaved;
  listed.descriptionType = DescriptionType::General;
  EXPECT_TRUE(samePlan(kept.movement, listed));
}

// Caught in the successor table of "Opravy", the later rounds still show
// the old successors; the file keeps what the director has typed so far.
TEST(Recovery, MovementCaughtInTheSuccessorTableKeepsTheNewSuccessors) {
  ScratchFolder folder;
  Movement unsaved = mitchell3();
  unsaved.saved = false;
  exchangeCompetitorSuccessor(unsaved, 4, 4);  // rounds 2 and 3 not derived yet
  Movement typed = unsaved;
  deriveRounds(typed);
  ASSERT_FALSE(samePlan(typed, unsaved));
  {
    Session s("<SIGHUP>");
    s.designer.movement() = unsaved;
    EXPECT_THROW(s.designer.run(), console::Terminated);
  }
  DescriptionRead kept = readDescription(readFile(folder.path() / "OBNOVA01.MDF"));
  ASSERT_TRUE(kept.ok) << kept.error << " at line " << kept.line;
  EXPECT_TRUE(samePlan(kept.movement, typed));
}

// A folder that takes no file (gone, read-only) sends the recovery to the
// director's home folder, and every start names it there.
TEST(Recovery, FolderThatTakesNoFileSendsItHome) {
  ScratchFolder home("suite-home");
  const char* oldHome = std::getenv("HOME");
  const std::string keptHome = oldHome ? oldHome : "";
  ::setenv("HOME", home.path().c_str(), 1);
  {
    ScratchFolder folder;
    std::filesystem::remove(folder.path());  // the working folder is gone
    Movement unsaved = mitchell3();
    unsaved.saved = false;
    Session s("<SIGTERM>");
    s.designer.movement() = unsaved;
    EXPECT_THROW(s.designer.run(), console::Terminated);
    DescriptionRead kept = readDescription(readFile(home.path() / "OBNOVA01.MDF"));
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_TRUE(samePlan(kept.movement, unsaved));
  }
  {
    ScratchFolder elsewhere;
    Session next("<Esc>k");
    next.designer.run();
    EXPECT_TRUE(next.shown("(nactete tam volbou Nacteni): OBNOVA01.MDF.")) << next.screens.front();
  }
  if (oldHome)
    ::setenv("HOME", keptHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(Recovery, SavedMovementLeavesNoFile) {
  ScratchFolder folder;
  Session s("<SIGHUP>");
  s.designer.movement() = mitchell3();
  s.designer.movement().saved = true;
  EXPECT_THROW(s.designer.run(), console::Terminated);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}


// "Opravy" of a general or split-round movement edits its title, rounds
// and section; the boards its tables play stay as the file gave them.
TEST(EditLoadedMovement, GeneralAndSplitRoundKeepTheirBoards) {
  struct Case {
    const char* file;
    std::string from, to;  // a change to the golden file
  } cases[] = {
      {"ctverice_r.mdf", "", ""}, {"pairs_g.mdf", "   1 -  2", "   7 -  8"},  // boards 7-8 where 1-2 stood
  };
  for (const Case& c : cases) {
    std::string bytes = goldenMdf(c.file);
    for (size_t at; !c.from.empty() && (at = bytes.find(c.from)) != std::string::npos;)
      bytes.replace(at, c.from.size(), c.to);
    DescriptionRead loaded = readDescription(bytes);
    ASSERT_TRUE(loaded.ok) << c.file << ": " << loaded.error;
    ScratchFolder folder;
    Session s("o<Esc>kn");
    s.designer.movement() = loaded.movement;
    s.designer.run();
    const Movement& edited = s.designer.movement();
    EXPECT_TRUE(edited.valid) << c.file;
    EXPECT_EQ(edited.boardsPerRound, loaded.movement.boardsPerRound) << c.file;
    EXPECT_EQ(exportMovementText(edited, RowOrder::FromTop), exportMovementText(loaded.movement, RowOrder::FromTop))
        << c.file;
    EXPECT_EQ(writeDescription(edited), bytes) << c.file;
  }
}

TEST(EditLoadedMovement, GeneralWithMoreBoardsPerRoundKeepsTheOrderOfItsSets) {
  std::string bytes = goldenMdf("pairs_g.mdf");
  for (size_t at; (at = bytes.find("   1 -  2")) != std::string::npos;) bytes.replace(at, 9, "   7 -  8");
  ScratchFolder folder;
  Session s("o<Ctrl+Right><Ctrl+Right>3<Enter><Esc>kn");
  s.designer.movement() = readDescription(bytes).movement;
  s.designer.run();
  const Movement& m = s.designer.movement();
  ASSERT_EQ(m.boardsPerSet, 3);
  EXPECT_TRUE(m.valid);
  // Round 1: the set of boards 7-8 stays the last of the three.
  const int firsts[] = {m.boardSet(m.cell(1, 1).boardSet).firstBoard, m.boardSet(m.cell(2, 1).boardSet).firstBoard,
                        m.boardSet(m.cell(3, 1).boardSet).firstBoard};
  EXPECT_EQ(firsts[0], 7);
  EXPECT_EQ(firsts[1], 1);
  EXPECT_EQ(firsts[2], 4);
  EXPECT_TRUE(saveRefusal(m).empty());
}

// The director's road: create a Mitchell, save it, end; start again, find
// it in the catalog by its tables, load it and export it.
TEST(DescriptionRoad, CreateSaveQuitStartLoadFromTheCatalogExport) {
  ScratchFolder folder("talvo-mdf-road");
  const std::string create7 = "vMitchell 7<Enter>7<Enter>7<Enter>7<Enter>2<Enter><Esc>a<Enter>";
  {
    Session first(create7 + "u<Enter>k");
    EXPECT_EQ(first.designer.run(), 0);
    EXPECT_EQ(first.backend.keysLeft(), 0u);
  }
  Movement expected = talvo::testing::buildMovement({7, 7, 7, 2, true, 0});
  expected.title = "Mitchell 7";
  EXPECT_EQ(readFile("BEZJMENA.MDF"), writeDescription(expected));

  Session second("n7<Enter><Enter><Enter>eo<Enter><Enter>k");
  EXPECT_EQ(second.designer.run(), 0);
  EXPECT_EQ(second.backend.keysLeft(), 0u);
  EXPECT_TRUE(second.shown("BEZJMENA.MDF Mitchell 7"));
  EXPECT_TRUE(second.shown("T A L V O  BEZJMENA.MDF ===="));
  EXPECT_EQ(readFile("STRIDANI.PNU"), exportMovementText(expected, RowOrder::FromTop));
}


// The list holds every match and scrolls; the file opened is the one on
// the chosen line, also past the 32 lines a choice code tells apart.
TEST(LoadMovement, EveryMatchIsListedAndTheChosenLineOpensPast32) {
  ScratchFolder folder("talvo-mdf-many");
  for (int i = 1; i <= 35; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.MDF", i);
    std::string bytes = goldenMdf("mitchell3.mdf");
    suitetest::writeFile(name, "Cislo " + std::to_string(i) + bytes.substr(bytes.find("\r\n")));
  }
  struct Case {
    int downs;
    const char* file;
    const char* title;
  } cases[] = {{32, "M33.MDF", "Cislo 33"}, {40, "M35.MDF", "Cislo 35"}, {0, "M01.MDF", "Cislo 1"}};
  for (const Case& c : cases) {
    std::string keys = "n<Enter><Enter>";
    for (int i = 0; i < c.downs; ++i) keys += "<Down>";  // the list stops at its last line
    Session s(keys + "<Enter>k");
    s.designer.run();
    EXPECT_FALSE(s.shown("Prilis mnoho stridani")) << c.file;
    EXPECT_EQ(s.designer.movement().fileName, c.file);
    EXPECT_EQ(s.designer.movement().title, c.title);
    EXPECT_EQ(s.backend.keysLeft(), 0u) << c.file;
    if (c.downs == 40) {
      // Scrolled to the end: the last 14 lines, M22 to M35, on rows 7 to 20.
      std::vector<std::string> rows;
      std::string last = s.screens[s.screens.size() - 2];
      for (size_t at; (at = last.find('\n')) != std::string::npos; last.erase(0, at + 1))
        rows.push_back(last.substr(0, at));
      ASSERT_GE(rows.size(), 21u);
      EXPECT_EQ(rows[6].substr(1, 21), "M22.MDF      Cislo 22");
      EXPECT_EQ(rows[19].substr(1, 21), "M35.MDF      Cislo 35");
    }
  }
}

TEST(LoadMovement, CatalogThatCannotBeWrittenStillGivesTheList) {
  ScratchFolder folder("talvo-mdf-nocat");
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  std::filesystem::create_directory("TALVO.CAT");  // nothing can be written under this name
  Session s("n<Esc><Enter><Enter><Enter>k");
  s.designer.run();
  EXPECT_TRUE(s.shown("Katalog TALVO.CAT nelze zapsat"));
  EXPECT_EQ(s.designer.movement().fileName, "A3.MDF");
  EXPECT_TRUE(std::filesystem::is_directory("TALVO.CAT"));
}

// In a folder that takes no catalog (read-only) the list built once a run
// serves every later "Nacteni", with the note said once.
TEST(LoadMovement, CatalogThatCannotBeWrittenIsNamedOnceARun) {
  ScratchFolder folder("talvo-mdf-nocat");
  std::filesystem::create_directory("TALVO.CAT");  // nothing can be written under this name
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  std::filesystem::last_write_time("A3.MDF", std::filesystem::last_write_time("TALVO.CAT") + std::chrono::hours(1));
  Session s("n<Esc><Enter><Enter><Enter>n<Enter><Enter><Enter>k");
  s.designer.run();
  EXPECT_EQ(s.messageCount("Katalog TALVO.CAT nelze zapsat: Is a directory"), 1);
  EXPECT_EQ(s.designer.movement().fileName, "A3.MDF");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}

TEST(LoadMovement, OtherVersionIsMentionedAndTheFileLoads) {
  ScratchFolder folder("talvo-mdf-version");
  std::string old = goldenMdf("mitchell3.mdf");
  old.replace(old.find("42 (program"), 2, "41");
  suitetest::writeFile("STARY.MDF", old);
  Session s("n<Enter><Enter><Enter><Esc>k");
  s.designer.run();
  EXPECT_TRUE(s.shown("Jina verze programu, mozne chyby pri cteni."));
  EXPECT_EQ(s.designer.movement().fileName, "STARY.MDF");
  EXPECT_TRUE(s.designer.movement().valid);
}

TEST(LoadMovement, AnoToTheSaveQuestionKeepsAMovementThatCouldNotBeSaved) {
  ScratchFolder folder("talvo-mdf-ask");
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  Session s("na<Esc>k<Enter>");
  s.designer.movement() = mitchell3();
  s.designer.movement().title = "Neulozene";
  s.designer.movement().valid = false;
  s.designer.run();
  // The question of "Nacteni" ends in a blank.
  EXPECT_TRUE(s.shown("Stridani (Bezejmenne) neni ulozeno. Ulozit? "));
  EXPECT_TRUE(s.shown("Stridani neni v poradku, nebude ulozeno."));
  EXPECT_EQ(s.designer.movement().title, "Neulozene");
  EXPECT_EQ(s.backend.keysLeft(), 0u);
}


// Whole screens of the catalog choice and of the save dialog, with
// attributes and cursor (tests/screens/; UPDATE_GOLDEN=1 rewrites them).
TEST(DescriptionScreens, CatalogQuestionsListAndSaveDialog) {
  ScratchFolder folder("talvo-mdf-screens");
  suitetest::writeFile("A3.MDF", goldenMdf("mitchell3.mdf"));
  suitetest::writeFile("B6.MDF", goldenMdf("mitchell6_skip.mdf"));
  suitetest::writeFile("C3ABS.MDF", goldenMdf("mitchell3_absent.mdf"));
  console::HeadlessBackend backend("n3<Enter><Enter><Down><Esc><Esc>u<Esc>k");
  console::Console con(backend);
  std::vector<console::testing::ScreenShot> shots;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { shots.push_back(console::testing::ScreenShot::of(b)); });
  Designer designer(con);
  designer.movement() = mitchell3();
  designer.movement().saved = true;
  designer.run();
  ASSERT_EQ(shots.size(), 10u);
  const console::testing::SnapshotOptions full{true};
  auto snapshot = [](const char* name) { return std::string("designer/tests/screens/") + name + ".screen"; };
  console::testing::expectScreen(shots[2], snapshot("catalog_tables_typed"), full);
  console::testing::expectScreen(shots[4], snapshot("catalog_list"), full);
  console::testing::expectScreen(shots[8], snapshot("save_file_name"), full);
}

}  // namespace
}  // namespace talvo::ui
