// Start-up, creation and opening of a tournament, end to end on the headless backend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scorer/tournament_file.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

// Keys that create a tournament: name, kind, rounds, sections, round.
std::string creation(const std::string& kind, const std::string& rounds, const std::string& sections,
                     const std::string& round = "1") {
  // The leading A says yes to the question whether to create the missing file. The kind has no
  // <Enter> after it because one key answers that question. With ("p", "2", "3") the keys are
  // "AJarni turnaj<Enter>p2<Enter>3<Enter>1<Enter>", which end in the main menu.
  return "AJarni turnaj<Enter>" + kind + rounds + "<Enter>" + sections + "<Enter>" + round + "<Enter>";
}

// <Esc> in the main menu asks "Konec prace ?" and A says yes. A message box still open would
// swallow the <Esc>, so each test must close its boxes first.
const char* kQuit = "<Esc>A";

// Once the program is in its menu, changes a traveller as the entry
// screen would (North 9 on board 3) and calls then().
void changeTravellerOnceLoaded(Scorer& app, bool& changed, const std::function<void()>& then = {}) {
  // The key wait hook also fires at the questions before the menu, where no round is loaded yet,
  // and again at later waits. The two conditions pick the first wait with a loaded round and keep
  // then() from running twice.
  if (!changed && app.state().loaded) {
    app.state().store.at(3, 1).lines[0].ns = 9;
    // Writing to lines directly leaves the flag as it was, so it is cleared by hand to mark the
    // traveller as still to be written.
    app.state().store.at(3, 1).saved = false;
    if (then) then();
    changed = true;
  }
}

}  // namespace

TEST(Startup, TypedNameGetsLisAndCreatesExactFile) {
  ScratchFolder tmp;
  ScorerRun r = runScorer("turnaj<Enter>" + creation("p", "2", "3") + kQuit);
  EXPECT_EQ(r.code, 0);
  // A script that runs out of keys also ends the run, so this shows that the program left by its
  // own quit question.
  EXPECT_FALSE(r.scriptEnded);
  ASSERT_TRUE(fs::exists("turnaj.LIS"));
  EXPECT_EQ(static_cast<long long>(fs::file_size("turnaj.LIS")), tournamentFileSize(2, 3));
  EXPECT_TRUE(r.sawText("Soubor neexistuje, zalozit ?"));
  EXPECT_TRUE(r.sawText("Nazev turnaje : Jarni turnaj"));
  EXPECT_TRUE(r.sawText("Druh turnaje  : Parak"));
  EXPECT_TRUE(r.sawText("Pocet sekci   : 3"));
  EXPECT_TRUE(r.sawText("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni"));
  EXPECT_TRUE(r.sawText("Konec prace ?"));
  // Read back through the core, so the header is checked on disk and not just as the screen showed
  // it.
  OpenResult o = openTournament("turnaj.LIS");
  ASSERT_EQ(o.outcome, OpenOutcome::Opened);
  EXPECT_EQ(o.header.name(), "Jarni turnaj");
  EXPECT_EQ(o.header.kind(), 0);
  EXPECT_TRUE(o.header.hasSignature());
}

TEST(Startup, ArgumentWithDotIsUsedAsGivenAndKindsAreTable) {
  struct Case {
    const char* key;
    int kind;
    const char* shown;
  } cases[] = {{"p", 0, "Parak"}, {"I", 1, "Individual"}, {"s", 2, "Skupinovka"}};
  for (const auto& c : cases) {
    // Inside the loop, so each pass starts in an empty folder. A T.DAT left from the pass before
    // would be opened, and the creation keys would go to the wrong questions.
    ScratchFolder tmp;
    ScorerRun r = runScorer(creation(c.key, "1", "1") + kQuit, {"T.DAT"});
    EXPECT_EQ(r.code, 0) << c.key;
    // Fails as well if ".LIS" had been added to a name that already has a dot, since the file
    // would then be T.DAT.LIS.
    ASSERT_EQ(openTournament("T.DAT").outcome, OpenOutcome::Opened) << c.key;
    EXPECT_EQ(openTournament("T.DAT").header.kind(), c.kind);
    EXPECT_TRUE(r.sawText(std::string("Druh turnaje  : ") + c.shown)) << c.key;
  }
}

// A long name or path on the command line is the file used, whole: never
// a shorter name cut from it.  One the system refuses is told as refused.
TEST(Startup, ALongFileNameIsUsedWholeOrRefusedClearly) {
  ScratchFolder tmp;
  const std::string folder = "slozka-s-velmi-dlouhym-jmenem-pro-turnaje";
  fs::create_directory(folder);
  const std::string name = folder + "/velikonocni-turnaj-druheho-kola.LIS";
  // The path has 77 characters. The check keeps the test meaningful if somebody shortens the names
  // above.
  ASSERT_GT(name.size(), 40u);
  ScorerRun r = runScorer(creation("p", "1", "1") + kQuit, {name});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(openTournament(name).outcome, OpenOutcome::Opened);
  // Both places are listed because a cut path could leave its file in either: a shorter name
  // inside the folder, or a piece of the folder's name beside it.
  std::vector<std::string> inFolder, here;
  for (const auto& e : fs::directory_iterator(folder)) inFolder.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(".")) here.push_back(e.path().filename().string());
  EXPECT_EQ(inFolder, std::vector<std::string>{"velikonocni-turnaj-druheho-kola.LIS"});
  EXPECT_EQ(here.size(), 1u) << "nothing beside the folder";

  // Longer than any file name may be: refused with the reason, nothing made.
  const std::string tooLong = std::string(300, 'x') + ".LIS";
  // The first <Esc> closes the reason, the second the note that the file was not loaded.
  ScorerRun refused = runScorer("<Esc><Esc>", {tooLong});
  EXPECT_NE(refused.code, 0);
  EXPECT_FALSE(refused.scriptEnded);
  // A name the system refuses must not pass for a file that is merely missing, or the creation
  // form would be offered for it.
  EXPECT_FALSE(refused.sawText("Soubor neexistuje, zalozit ?"));
  EXPECT_TRUE(refused.sawText("nelze otevrit pro cteni a zapis (File name too"));  // the box breaks the line there
}

TEST(Startup, RefusedAnswersEndWithNotLoadedAndCreateNothing) {
  // Each row answers correctly up to one question and wrongly there. The limits are tried from
  // both sides: 0 and 21 sections, 11 rounds, and rounds 0 and 3 of a tournament of two.
  struct Case {
    std::string keys;
    const char* message;
  } cases[] = {
      {"N", "Soubor T.LIS nebyl nacten. Stisknete ESC."},
      {"AX<Enter>x<Esc>", "Neznamy druh turnaje. Stisknete ESC."},
      {"AX<Enter>p1<Enter>0<Enter><Esc>", "Nespraveny pocet sekci. Stisknete ESC."},
      {"AX<Enter>p1<Enter>21<Enter><Esc>", "Nespraveny pocet sekci. Stisknete ESC."},
      {"AX<Enter>p11<Enter><Esc>", "Nespraveny pocet kol (max 10). Stisknete ESC."},
      {"AX<Enter>p2<Enter>1<Enter>0<Enter><Esc>", "Nespravene cislo kola. Stisknete ESC."},
      {"AX<Enter>p2<Enter>1<Enter>3<Enter><Esc>", "Nespravene cislo kola. Stisknete ESC."},
  };
  for (const auto& c : cases) {
    ScratchFolder tmp;
    // The added <Esc> closes the closing "nebyl nacten" note, which follows every refusal; the
    // <Esc> inside a row closes the specific message before it.
    ScorerRun r = runScorer(c.keys + "<Esc>", {"T"});
    EXPECT_EQ(r.code, 1) << c.keys;
    EXPECT_FALSE(r.scriptEnded) << c.keys;
    EXPECT_TRUE(r.sawText(c.message)) << c.keys;
    EXPECT_TRUE(r.sawText("Soubor T.LIS nebyl nacten. Stisknete ESC.")) << c.keys;
    // Holds even for the rows refused at the round number, the last question, so the file may be
    // made only after all the answers are accepted.
    EXPECT_FALSE(fs::exists("T.LIS")) << c.keys;
  }
}

TEST(Startup, TwentySectionsAcceptedAndAByteFieldNeverWraps) {
  ScratchFolder tmp;
  // 257 would be 1 section if wrapped: it is refused and asked again.
  ScorerRun r = runScorer("AX<Enter>p1<Enter>257<Enter>20<Enter>1<Enter>" + std::string(kQuit), {"T"});
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(openTournament("T.LIS").outcome, OpenOutcome::Opened);
  // Had 257 wrapped to 1, the 20 would have answered the round question of a one-round tournament
  // and been refused.
  EXPECT_EQ(openTournament("T.LIS").header.sections(), 20);
}

TEST(Startup, OpensExistingAndKoloSwitchesRound) {
  ScratchFolder tmp;
  ASSERT_EQ(runScorer(creation("p", "3", "2") + kQuit, {"T"}).code, 0);
  // Put a seat into round 2 so the loaded round can be seen.
  {
    // The flush takes its data from the store, so round 2 is loaded first, then changed, then
    // written back to the same round.
    Header h;
    TravellerStore store;
    ASSERT_TRUE(loadRound("T.LIS", h, 2, store).ok());
    store.at(1, 1).lines[0].ns = 42;
    store.at(1, 1).saved = false;
    ASSERT_TRUE(flushTraveller("T.LIS", 2, 1, 1, store).ok());
  }
  // 2 is the round at opening, the lone <Enter> picks "Kolo", which is highlighted first, and 3 is
  // the new round. kQuit is wrapped in a string because two C strings cannot be joined with +.
  ScorerRun r = runScorer("2<Enter><Enter>3<Enter>" + std::string(kQuit), {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Cislo kola    : 2"));
  EXPECT_TRUE(r.sawText("Cislo kola    : 3"));
  // Round 0 and round 4 are refused at opening; from Kolo the old round stays.
  ScorerRun bad = runScorer("0<Enter><Esc><Esc>", {"T.LIS"});
  // A wrong round at opening ends the program with 1, while the same mistake from the menu below
  // costs just the message and the program still ends with 0.
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.sawText("Nespravene cislo kola. Stisknete ESC."));
  ScorerRun kolo = runScorer("2<Enter><Enter>4<Enter><Esc>" + std::string(kQuit), {"T.LIS"});
  EXPECT_EQ(kolo.code, 0);
  EXPECT_TRUE(kolo.sawText("Nespravene cislo kola. Stisknete ESC."));
  EXPECT_TRUE(kolo.last.empty() || kolo.sawText("Cislo kola    : 2"));
}

TEST(Startup, EscThenNoReturnsToMenuWithKoloHighlighted) {
  ScratchFolder tmp;
  // Two steps right move the highlight to "Zapisovani", so finding it on "Kolo" afterwards shows
  // that it was reset.
  console::HeadlessBackend backend(creation("p", "1", "1") + "<Right><Right><Esc>N");
  // Built by hand because the attributes are read after the run, and the backend inside runScorer
  // is gone by then.
  console::Console con(backend);
  Scorer app(con);
  EXPECT_THROW(app.run({"T"}), console::Terminated);  // script ends in the menu
  // The menu bar sits on line 2 from column 2; "Kolo" is highlighted again.
  EXPECT_EQ(backend.line(2).substr(1, 4), "Kolo");
  // Column 2 is the K of "Kolo". Four letters and two blanks later, column 8 is the S of
  // "Stridani", which must not be highlighted.
  EXPECT_EQ(backend.attrAt(2, 2), 0x0F);
  EXPECT_EQ(backend.attrAt(8, 2), 0x70);
}

TEST(Startup, BadTournamentFilesAreNamedAndNeverWritten) {
  struct Case {
    const char* what;
    std::string data;
    const char* message;
  };
  Header zero;
  // The number of sections is left alone, and the 0 in the expected message comes from there.
  zero.setRounds(1);
  // The length is given because the header contains zero bytes, and a string made from the pointer
  // alone would stop at the first one.
  std::string zeroSections(reinterpret_cast<const char*>(zero.bytes.data()), 593);
  std::vector<Case> cases = {
      {"short", std::string(100, 'x'), "Soubor T.LIS je kratsi, nez udava jeho hlavicka."},
      {"0 sections", zeroSections + std::string(593 * 40, '\0'), "Soubor T.LIS udava chybny pocet sekci (0)."},
  };
  for (const auto& c : cases) {
    ScratchFolder tmp;
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the scorer opens the file.
    std::ofstream("T.LIS", std::ios::binary) << c.data;
    ScorerRun r = runScorer("<Esc><Esc>", {"T.LIS"});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_TRUE(r.sawText(c.message)) << c.what;
    std::string after;
    ASSERT_TRUE(fileio::readWholeFile("T.LIS", after).ok());
    // Compared byte for byte, since a rewrite of the same length would not show in the size.
    EXPECT_EQ(after, c.data) << c.what;
  }
}

TEST(Startup, UnopenableFileIsNeverReplacedByANewTournament) {
  ScratchFolder tmp;
  // A folder under that name exists but cannot be opened as a tournament, which must be told apart
  // from a missing file.
  fs::create_directory("T.LIS");
  ScorerRun r = runScorer("<Esc><Esc>", {"T.LIS"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.sawText("Soubor neexistuje"));
  EXPECT_TRUE(r.sawText("Soubor T.LIS neni soubor turnaje"));
  EXPECT_TRUE(fs::is_directory("T.LIS"));

  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"R"}).code, 0);
  fs::permissions("R.LIS", fs::perms::owner_read);
  if (::access("R.LIS", W_OK) != 0) {  // root may write anyway
    auto before = fs::file_size("R.LIS");
    ScorerRun ro = runScorer("<Esc><Esc>", {"R.LIS"});
    EXPECT_EQ(ro.code, 1);
    EXPECT_TRUE(ro.sawText("nelze otevrit pro cteni a zapis"));
    EXPECT_EQ(fs::file_size("R.LIS"), before);
  }
}

TEST(Startup, NameDifferingOnlyInCaseIsFound) {
  ScratchFolder tmp;
  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"turnaj.lis"}).code, 0);
  // The single <Enter> accepts the round of an existing file. Were the name taken as new, there
  // would be no keys for the creation form.
  ScorerRun r = runScorer("<Enter>" + std::string(kQuit), {"TURNAJ.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.sawText("Soubor neexistuje"));
  // On a file system that ignores case both names exist as one file, so the test fails only if a
  // second, separate file was made.
  EXPECT_FALSE(fs::exists("TURNAJ.LIS") && !fs::equivalent("TURNAJ.LIS", "turnaj.lis"));
}

TEST(Startup, SettingsComeFromConfigFileForNewTournaments) {
  ScratchFolder tmp;
  SettingsBlock cfg;
  cfg.applyDefaults();
  cfg.setOutput(Output::Screen);
  cfg.setAutomaticMovement(false);
  cfg.setWeightRounds(true);
  // Must be on disk before the scorer starts, as the new header takes its settings from it.
  ASSERT_TRUE(writeSettingsFile("REZUDID.CFG", cfg).ok());
  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
  SettingsBlock s = openTournament("T.LIS").header.settings();
  EXPECT_EQ(s.output(), Output::Screen);
  EXPECT_FALSE(s.automaticMovement());
  EXPECT_TRUE(s.weightRounds());
}

TEST(Startup, TerminationSavesChangedTravellers) {
  ScratchFolder tmp;
  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
  console::HeadlessBackend backend("<Enter><SIGHUP>");
  console::Console con(backend);
  Scorer app(con);
  bool changed = false;
  // The first wait with a loaded round is the main menu, just before <SIGHUP> is read, so the
  // change is pending when the signal arrives.
  backend.onKeyWait([&](const console::HeadlessBackend&) { changeTravellerOnceLoaded(app, changed); });
  try {
    app.run({"T.LIS"});
    FAIL() << "expected Terminated";
  } catch (const console::Terminated& t) {
    // 128 plus the signal number is the shell's convention, 129 here. It also tells the signal
    // from a script that merely ran out, where signal is 0.
    EXPECT_EQ(t.exitCode(), 128 + SIGHUP);
  }
  // A fresh store filled from the file, so the 9 can only come from what was written at
  // termination.
  Header h;
  TravellerStore store;
  ASSERT_TRUE(loadRound("T.LIS", h, 1, store).ok());
  EXPECT_EQ(store.at(3, 1).lines[0].ns, 9);
}

TEST(Startup, ASecondScorerOnTheSameFileIsRefused) {
  ScratchFolder tmp;
  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
  // The first scorer is in its main menu when the second one starts.
  console::HeadlessBackend backend("<Enter>");
  console::Console con(backend);
  Scorer first(con);
  ScorerRun second;
  backend.onKeyWait([&](const console::HeadlessBackend&) {
    // The second scorer runs whole inside the first one's key wait. Its code starts at -1, which
    // serves as the mark that it has not run yet. Both share one process, so the refusal must work
    // between two open files, not just between two processes.
    if (first.state().loaded && second.code == -1) second = runScorer("<Esc><Esc>", {"T.LIS"});
  });
  // Running out of keys ends the first run here, though the object lives on to the end of the
  // test; the file must be free again by then.
  EXPECT_THROW(first.run({"T.LIS"}), console::Terminated);
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(second.sawText("Soubor T.LIS prave pouziva jiny rezudid. Stisknete ESC."));
  // Once the first has ended, the file opens again.
  EXPECT_EQ(runScorer("<Enter>" + std::string(kQuit), {"T.LIS"}).code, 0);
}

// A REZUDID.CFG that is there but cannot be used is told with its reason
// before the main menu; a missing one is the usual case and silent.
TEST(Startup, AnUnusableSettingsFileIsToldWithItsReason) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;  // nullptr: nothing told
  } cases[] = {
      {"missing", [] {}, nullptr},
      {"folder", [] { fs::create_directory("REZUDID.CFG"); }, "Is a directory"},
      {"one byte short", [] { std::ofstream("REZUDID.CFG", std::ios::binary) << std::string(131, '\0'); },
       "ma 131 bajtu misto 132"},
      {"one byte long", [] { std::ofstream("REZUDID.CFG", std::ios::binary) << std::string(133, '\2'); },
       "ma 133 bajtu misto 132"},
      {"empty", [] { std::ofstream("REZUDID.CFG", std::ios::binary); }, "ma 0 bajtu misto 132"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
    // Comes after the creation run, which would otherwise meet the bad settings file itself and
    // need one more <Esc>.
    c.make();
    // The <Esc> is sent only where a message is due. Without one it would go to the round question
    // instead.
    ScorerRun r = runScorer(std::string(c.reason ? "<Esc>" : "") + "<Enter>" + kQuit, {"T.LIS"});
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_FALSE(r.scriptEnded) << c.name;
    if (c.reason) {
      ASSERT_FALSE(r.screens.empty());
      const std::string text = std::string("REZUDID.CFG nelze cist: ") + c.reason + ".";
      // The first screen is checked, not just any, because the message must come before the round
      // question.
      EXPECT_NE(r.screens.front().find(text), std::string::npos) << c.name << "\n" << r.screens.front();
      EXPECT_NE(r.screens.front().find("nastaveni. Stisknete ESC."), std::string::npos) << c.name;
    } else {
      EXPECT_FALSE(r.sawText("REZUDID.CFG")) << c.name;
    }
  }
  if (::geteuid() != 0) {
    ScratchFolder tmp;
    ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
    std::ofstream("REZUDID.CFG", std::ios::binary) << std::string(132, '\0');
    // The length of 132 is right, so the missing permission is the only reason left for the
    // refusal.
    fs::permissions("REZUDID.CFG", fs::perms::none);
    ScorerRun r = runScorer("<Esc><Enter>" + std::string(kQuit), {"T.LIS"});
    EXPECT_TRUE(r.sawText("REZUDID.CFG nelze cist: Permission denied."));
  }
}

// A traveller that cannot be written back when the program ends is told,
// and the program ends with 1, not with the 0 of a clean end.
TEST(Startup, AWriteBackFailingAtTheEndGivesExitCodeOne) {
  ScratchFolder tmp;
  ASSERT_EQ(runScorer(creation("p", "1", "1") + kQuit, {"T"}).code, 0);
  // The keys after the quit answer hold one more <Esc>, for the message about the failed write.
  console::HeadlessBackend backend("<Enter><Esc>A<Esc>");
  console::Console con(backend);
  Scorer app(con);
  bool changed = false;
  std::vector<std::string> screens;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    screens.push_back(b.text());
    // In the menu: a changed traveller, and the file gone from under it.
    changeTravellerOnceLoaded(app, changed, [] {
      // The folder put in the file's place makes the write fail for root too, which taking away
      // permissions would not.
      fs::rename("T.LIS", "T.BAK");
      fs::create_directory("T.LIS");
    });
  });
  EXPECT_EQ(app.run({"T.LIS"}), 1);
  ASSERT_TRUE(changed);
  // The last screen waited on is the failure message. Board 3 in section 1 is shown as 3A.
  EXPECT_NE(screens.back().find("listek 3A nebyl zapsan do T.LIS"), std::string::npos) << screens.back();
}

// Another scorer creates the tournament while this one asks for its
// settings: this one says so and opens that file as it stands.
TEST(Startup, ATournamentCreatedMeanwhileIsOpenedNotReplaced) {
  ScratchFolder tmp;
  // The two tournaments differ on purpose: one round and two sections here, two rounds and one
  // section typed below, so the screen tells which one was opened.
  ASSERT_EQ(runScorer(creation("p", "1", "2") + kQuit, {"OTHER"}).code, 0);
  const std::string other = fileBytes("OTHER.LIS");
  // After the form, <Esc> closes the "jiz existuje" message and <Enter> accepts the round of the
  // file found.
  console::HeadlessBackend backend(creation("p", "2", "1") + "<Esc><Enter>" + kQuit);
  ScorerRun r;
  bool made = false;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    r.screens.push_back(b.text());
    // The section question comes after T.LIS was found missing and before it is created, which is
    // the gap to be hit. The main menu shows the same words, so without made the copy would run
    // again and throw, as its target exists.
    if (!made && b.text().find("Pocet sekci") != std::string::npos) {
      fs::copy_file("OTHER.LIS", "T.LIS");
      made = true;
    }
  });
  runScorerOn(backend, {"T"}, r);
  ASSERT_TRUE(made);
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Soubor T.LIS jiz existuje. Stisknete ESC."));
  EXPECT_TRUE(r.sawText("Pocet sekci   : 2")) << "the other scorer's tournament is opened";
  // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
  EXPECT_TRUE(fileBytes("T.LIS") == other);
  // The refused creation must not leave a half-made file beside the real one.
  EXPECT_TRUE(fileio::temporariesOf("T.LIS").empty());
}
