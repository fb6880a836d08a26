// The settings menu end to end: every switch, the deal file name and the
// tournament name, REZUDID.CFG, and the header rewritten on leaving.
#include <gtest/gtest.h>

#include <filesystem>

#include "entry_harness.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {
const char* kQuit = "<Esc><Esc>A";     // leave the settings menu, then the program
const std::string kOpen = "<Enter>N";  // round 1, then "Nastaveni"
}  // namespace

TEST(SettingsMenu, EverySwitchAndSavingTheProgramSettings) {
  ScratchFolder tmp;
  makeTournament({});
  writeConfig([](SettingsBlock& b) {
    b.setOutput(Output::Printer);
    b.setBeepAtRelay(false);
  });
  // The menu keeps the last choice highlighted: Enter, then Down+Enter for the next four.
  const std::string toggles = "<Enter><Down><Enter><Down><Enter><Down><Enter><Down><Enter>";
  EntryRun r = runEntry(kOpen + toggles + "U<Esc>" + kQuit);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Nastaveni programu ulozeno. Stisknete ESC."));
  EXPECT_TRUE(r.sawText("Vystup              : Tiskarna"));
  const std::string after = shownAfter(r, kOpen + toggles);
  for (const char* line : {"Vystup              : Soubor", "Pipat pri rele      : Ano", "Stridani            : Rucni",
                           "Bez 1. sestavy      : Ne", "Vazit kola rozdanimi: Ano"})
    EXPECT_NE(after.find(line), std::string::npos) << line;

  SettingsBlock cfg;
  ASSERT_TRUE(readSettingsFile("REZUDID.CFG", cfg).ok());
  EXPECT_EQ(cfg.outputByte(), 2);
  EXPECT_TRUE(cfg.beepAtRelay());
  EXPECT_FALSE(cfg.automaticMovement());
  EXPECT_FALSE(cfg.withoutFirstLineUp());
  EXPECT_TRUE(cfg.weightRounds());
  // The same block went into the tournament file when the menu was left.
  EXPECT_EQ(headerOnDisk("T.LIS").settings().bytes, cfg.bytes);

  // Another tournament, made with the printer and no beeps, takes this computer's output and beep.
  makeTournament({.file = "U.LIS"});
  Header u = headerOnDisk("U.LIS");
  SettingsBlock ub = u.settings();
  ub.setOutput(Output::Printer);
  ub.setBeepAtRelay(false);
  u.setSettings(ub);
  ASSERT_TRUE(saveHeader("U.LIS", u).ok());
  EntryRun other = runEntry(kOpen + kQuit, {"U.LIS"});
  EXPECT_TRUE(other.sawText("Vystup              : Soubor"));
  EXPECT_TRUE(other.sawText("Pipat pri rele      : Ano"));
  EXPECT_TRUE(other.sawText("Stridani            : Automaticke"));  // the tournament's own
}

TEST(SettingsMenu, OutputTwiceFromPrinterComesBackAndLeavingSavesTheHeaderOnly) {
  ScratchFolder tmp;
  makeTournament({});
  EntryRun r = runEntry(kOpen + "<Enter><Enter>P" + kQuit);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Vystup              : Soubor"));
  const SettingsBlock s = headerOnDisk("T.LIS").settings();
  EXPECT_EQ(s.outputByte(), 0);  // no REZUDID.CFG: printer, and back to it
  EXPECT_TRUE(s.beepAtRelay());
  EXPECT_FALSE(fs::exists("REZUDID.CFG"));  // saved only on request
}

TEST(SettingsMenu, DealFileNameProposalRefusalAndTournamentName) {
  ScratchFolder tmp;
  makeTournament({.file = "VELKYTURNAJ.LIS", .rounds = 3, .sections = 1});
  const std::string toDealFile = "<Down><Down><Down><Down><Down><Enter>";
  const std::string keys = "<Enter>N" + toDealFile +
                           "<Enter>"                         // the proposal is taken
                           "<Enter>ROZDANI.ROZ<Enter><Esc>"  // no "#": refused
                           "<Enter>X<Esc>"                   // Esc keeps the name
                           "N<Right> 2026<Enter>"            // the tournament name, appended to
                           + kQuit;
  EntryRun r = runEntry(keys, {"VELKYTURNAJ.LIS"});
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Soubor rozdani      : VELKYT#.ROZ"));
  EXPECT_TRUE(r.sawText("Chyba. Vicekolovy turnaj musi mit cislo kola ve jmene"));
  EXPECT_TRUE(r.sawText("nahrazeno \"#\". Stisknete ESC."));
  const Header h = headerOnDisk("VELKYTURNAJ.LIS");
  EXPECT_EQ(h.settings().dealFile(), "VELKYT#.ROZ");
  EXPECT_EQ(h.name(), "Zimni turnaj 2026");
}

TEST(SettingsMenu, FailuresToWriteAreTold) {
  ScratchFolder tmp;
  makeTournament({});
  fs::create_directory("REZUDID.CFG");             // cannot be replaced by a file
  const std::string keys = "<Esc>" + kOpen + "U";  // Esc: "REZUDID.CFG nelze cist" at start-up
  const size_t inMenu = keyCount(keys + "<Esc>");
  EntryRun r = runEntry(keys + "<Esc><Esc><Esc>" + "<Esc>A", {"T.LIS"}, [&](size_t i, const console::HeadlessBackend&) {
    if (i == inMenu) fs::remove("T.LIS");  // the tournament file is gone when the header is rewritten
  });
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("nastaveni nebylo ulozeno"));
  EXPECT_FALSE(r.sawText("Nastaveni programu ulozeno."));
  EXPECT_TRUE(r.sawText("hlavicka souboru T.LIS"));
}
