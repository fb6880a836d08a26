// What the director is told after a printout: the note below the print
// menu's frame and in the entry screen's title row, printouts called off
// with Esc, boards put right during a printout, the widths of wide
// printouts, the deal file's messages and the printer without its spooler.
// End to end on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "console/clock.hpp"
#include "entry_harness.hpp"
#include "screen_snapshot.hpp"
#include "scratch_tournament.hpp"
#include "scorer/ui/print_note.hpp"
#include "tests/core/golden.hpp"
#include "tests/core/round_builder.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

const console::FixedClock kClock(console::DateTime{2026, 3, 7, 6, 9, 5, 0, 0});
const char* kLeave = "<Esc><Esc>A";

void copyDemo() {
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ"})
    fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/examples/demo/" + f, f);
}

int linesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The print menu's note row, trailing blanks dropped.
std::string noteRow(const std::string& screen) {
  std::string row = cellText(screen, 1, 25, 80);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::string entryNote(const std::string& screen) { return cellText(screen, 32, 1, 27); }

std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace

// Each printout names itself, how many lines it wrote and where they went.
TEST(PrintNotes, EveryPrintoutOfTheDemoTellsWhatItWroteAndWhere) {
  struct Case {
    const char* keys;  // after the print menu is open; the print file as offered
    const char* what;
  } cases[] = {
      {"J<Enter>", "Jmena soutezicich"},
      {"F<Enter>N1<Enter>2<Enter>", "Frekvence 1-2"},
      {"Z<Enter>A3<Enter>4<Enter>", "Zapisove listky 3-4"},
      {"V<Enter>N", "Vysledky kola 1"},
      {"H1<Enter>7<Enter>3<Enter><Enter>", "Husty opis 1-7"},
      {"K<Enter>", "Korekce kola 1"},
      {"S<Enter>20<Enter>2<Enter><Enter>", "Soukrome vysledky 1-20"},
      {"<Up><Up><Up><Enter><Enter>", "Export zapisu"},
      {"<Up><Up><Enter><Enter>", "Export vysledku kola 1"},
      {"<Up><Enter><Enter>", "Podezrele vysledky"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    copyDemo();
    const std::string keys = std::string("1<Enter>T") + c.keys;
    ScorerRun r = runScorer(keys + kLeave, {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << c.what;
    const int lines = linesOf(fileBytes("TISK.TXT"));
    EXPECT_GT(lines, 0) << c.what;
    EXPECT_EQ(noteRow(shownAfter(r, keys)), std::string(" ") + c.what + ": " + lineCount(lines) + " do TISK.TXT")
        << c.what;
    // The next choice takes the note away.
    EXPECT_EQ(noteRow(shownAfter(r, keys + "<Esc>")), "") << c.what;
  }
}

TEST(PrintNotes, LineCountsAreCzech) {
  EXPECT_EQ(lineCount(1), "1 radek");
  EXPECT_EQ(lineCount(3), "3 radky");
  EXPECT_EQ(lineCount(0), "0 radku");
  EXPECT_EQ(lineCount(28), "28 radku");
  EXPECT_EQ(boardList({2, 3, 4, 7, 9, 10}), "2-4, 7, 9-10");
}

// A range that ends the printout, or Esc at one of its questions: nothing
// is written, nothing echoed, and the note says so.
TEST(PrintNotes, RangesAndEscEndPrintoutsWithNothingWritten) {
  struct Case {
    const char* name;
    const char* keys;      // after the print menu is open
    const char* question;  // shown unanswered, or ""
  } cases[] = {
      {"BackwardsRange", "F<Enter>N12<Enter>5<Enter>", ""},
      {"ZeroLastBoard", "Z<Enter>N1<Enter>0<Enter>", ""},
      {"EscAtTheDealQuestion", "F<Enter><Esc>", "S rozdanimi ?"},
      {"EscAtTheSplitQuestion", "V<Enter><Esc>", "Po linkach? "},
      {"EscAtTheDenseRange", "H<Esc>", ""},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    copyDemo();
    fileio::writeWholeFile("TISK.TXT", "earlier\r\n");
    const std::string keys = std::string("1<Enter>T") + c.keys;
    ScorerRun r = runScorer(keys + kLeave, {"DEMO.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_EQ(fileBytes("TISK.TXT"), "earlier\r\n") << c.name;
    const std::string screen = shownAfter(r, keys);
    EXPECT_EQ(noteRow(screen), " Nic nebylo vytisteno.") << c.name << "\n" << screen;
    if (*c.question) {
      const std::string before = shownAfter(r, keys.substr(0, keys.size() - 5));
      EXPECT_NE(before.find(c.question), std::string::npos) << c.name << "\n" << before;
      EXPECT_EQ(before.find(std::string(c.question) + " No"), std::string::npos) << c.name;
      EXPECT_EQ(before.find(std::string(c.question) + " Yes"), std::string::npos) << c.name;
    }
  }
}

// The printer's stream gets nothing when the printout is called off:
// not even the empty line it begins with is spooled.
TEST(PrintNotes, EscAtTheCombinedRoundsQuestionAndTheTorvExportWriteNothing) {
  ScratchFolder tmp;
  RoundBuilder first(1), second(1);
  first.play(1, 1, 1, 11, 42);
  first.play(1, 1, 2, 12, 11);
  second.play(1, 1, 1, 12, 11);
  second.add(1, 1, 2, 11, 2, 2);  // 60 % for both: EW is no mirror of NS
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 2, first.store);
  for (int board = 1; board <= kBoardsPerRound; ++board) {
    second.store.at(board, 1).saved = false;
    ASSERT_TRUE(flushTraveller("T.LIS", 2, board, 1, second.store).ok());
  }
  const std::string scoreBoth = "1<Enter>TV<Enter>N<Esc>K2<Enter>TV<Enter>A<Esc>";
  const std::string combined = "TV<Enter><Esc>";
  const std::string torv = "<Up><Up><Up><Up><Up><Up><Up><Enter> <Esc>";  // from "Vysledky" up to "Export - Torv"
  ScorerRun r = runScorer(scoreBoth + combined + torv + kLeave, {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  const std::string printed = fileBytes("TISK.TXT");
  EXPECT_EQ(occurrences(printed, "Rank   No"), 2u) << printed;  // the two rankings only
  EXPECT_TRUE(r.sawText("Vysledky vsech 2 kol dohromady ? "));
  EXPECT_TRUE(r.sawText("Exportovat presto (EW dostanou opak NS) ?"));
  EXPECT_EQ(noteRow(shownAfter(r, scoreBoth + combined)), " Nic nebylo vytisteno.");
  EXPECT_EQ(noteRow(shownAfter(r, scoreBoth + combined + torv)), " Nic nebylo vytisteno.");
  EXPECT_FALSE(r.sawText("dohromady ?  No"));
}

// "Konec prace ?" still waits for A or N whatever else is pressed.
TEST(PrintNotes, TheQuitQuestionIgnoresEsc) {
  ScratchFolder tmp;
  copyDemo();
  ScorerRun r = runScorer("1<Enter><Esc><Esc><Esc>N<Esc>A", {"DEMO.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  const std::string asked = shownAfter(r, "1<Enter><Esc><Esc><Esc>");
  EXPECT_NE(asked.find("Konec prace ?"), std::string::npos) << asked;
  EXPECT_NE(asked.find("Konec prace ?          \xBA"), std::string::npos) << asked;  // no answer yet
  EXPECT_EQ(shownAfter(r, "1<Enter><Esc><Esc><Esc>N").find("Konec prace"), std::string::npos);
}

// A board that fails its checks takes the director to the entry screen;
// put right there, it is printed, else the note names it.
TEST(PrintNotes, ABoardPutRightDuringAPrintoutIsPrintedAndOneLeftFaultyIsNamed) {
  struct Case {
    const char* name;
    const char* keys;     // the print menu item, up to the first fault
    const char* printed;  // what shows the board in the output
    int expectedCount;
  } cases[] = {
      {"Travellers", "Z<Enter>1<Enter>5<Enter>", "Board No  3", 1},
      {"Frequencies", "F<Enter>1<Enter>5<Enter>", "Board No  3", 1},
      {"TravellerExport", "<Up><Up><Up><Enter><Enter>", nullptr, 0},
  };
  for (const Case& c : cases) {
    for (bool putRight : {true, false}) {
      ScratchFolder tmp;
      RoundBuilder b = threeTables();
      b.add(3, 1, 1, 4, 0, 0);  // boards 3 and 5 seated, not typed
      b.add(5, 1, 1, 4, 0, 0);
      makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
      // Board 3 typed at its faulty line (or not), then board 5 left as it is.
      const std::string visit3 = putRight ? "<Esc>42<Enter><Esc>" : "<Esc><Esc>";
      const std::string keys = std::string("1<Enter>T") + c.keys + visit3 + "<Esc><Esc>";
      ScorerRun r = runScorer(keys + kLeave, {"T.LIS"}, &kClock);
      EXPECT_EQ(r.code, 0) << c.name;
      const std::string printed = fileBytes("TISK.TXT");
      if (c.printed) {
        EXPECT_EQ(occurrences(printed, c.printed), putRight ? 1u : 0u) << c.name << putRight << "\n" << printed;
        EXPECT_EQ(occurrences(printed, "Board No  5"), 0u) << c.name;
      } else {
        EXPECT_EQ(linesOf(printed), putRight ? 39 : 38) << c.name << putRight;
      }
      const std::string note = noteRow(shownAfter(r, keys));
      EXPECT_NE(note.find(putRight ? ", vynechana rozdani 5" : ", vynechana rozdani 3, 5"), std::string::npos)
          << c.name << putRight << "\n"
          << note;
    }
  }
}

// The refused name is not offered again: the next printout proposes TISK.TXT.
TEST(PrintNotes, APrintFileRefusedAsATournamentFileIsNotProposedAgain) {
  ScratchFolder tmp;
  copyDemo();
  const std::string refused = "1<Enter>TVdemo.lis<Enter><Esc>";
  ScorerRun r = runScorer(refused + "V" + kLeave + kLeave, {"DEMO.LIS"}, &kClock);
  EXPECT_TRUE(r.sawText("Soubor pro tisk demo.lis je soubor turnaje"));
  EXPECT_NE(shownAfter(r, refused + "V").find("Soubor pro tisk: TISK.TXT"), std::string::npos)
      << shownAfter(r, refused + "V");
  EXPECT_EQ(noteRow(shownAfter(r, refused)), " Nic nebylo vytisteno.");
}

// Score cards and dense travellers wider than the screen say how wide.
TEST(PrintNotes, WidePrintoutsTellTheirWidth) {
  struct Case {
    const char* keys;  // after the print menu is open, up to a screen that waits
    const char* told;  // nullptr: nothing said
  } cases[] = {
      // Score cards, seen at the print file prompt.
      {"S<Enter><Enter>3<Enter>", nullptr},  // 75 columns
      {"S<Enter><Enter>4<Enter>", "(Tisk bude siroky 100 znaku.)"},
      {"S<Enter><Enter>12<Enter>", "(Tisk bude siroky 250 znaku.)"},  // 10 across
      // Dense travellers, seen when board 3 takes the director to its
      // faulty line (the print file prompt stands over the line).
      {"H1<Enter>7<Enter>3<Enter><Enter>", nullptr},  // 78 columns
      {"H1<Enter>7<Enter>4<Enter><Enter>", "(Tisk bude siroky 104 znaku.)"},
      {"H1<Enter>7<Enter>5<Enter><Enter>", "(Tisk bude siroky 130 znaku.)"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    RoundBuilder b = threeTables();
    const bool dense = c.keys[0] == 'H';
    if (dense) b.add(3, 1, 1, 4, 0, 0);
    makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store);
    const std::string keys = std::string("1<Enter>T") + c.keys;
    ScorerRun r = runScorer(keys + "<Enter><Esc><Esc>" + kLeave, {"T.LIS"}, &kClock);
    const std::string screen = shownAfter(r, keys);
    EXPECT_NE(screen.find(dense ? "Chybi vysledek." : "Soubor pro tisk: "), std::string::npos) << c.keys << "\n"
                                                                                               << screen;
    if (c.told)
      EXPECT_NE(screen.find(c.told), std::string::npos) << c.keys << "\n" << screen;
    else
      EXPECT_EQ(screen.find("(Tisk bude siroky"), std::string::npos) << c.keys << "\n" << screen;
  }
}

// The print key's note stands in the title row until the next key.
TEST(PrintNotes, ThePrintKeysNoteGoesWithTheNextKey) {
  ScratchFolder tmp;
  makeTournament(TournamentSpec{.sections = 1, .tables = 1});
  writeConfig([](SettingsBlock& b) { b.setOutput(Output::File); });
  const std::string printed = toEntry() + "42<Enter><F3><Enter>";
  EntryRun r = runEntry(printed + "<Up><F3><Esc>" + kLeave);
  ASSERT_EQ(r.code, 0);
  const int lines = linesOf(fileBytes("TISK.TXT"));
  EXPECT_EQ(entryNote(shownAfter(r, printed)), padded(lineCount(lines) + " do TISK.TXT", 27));
  EXPECT_EQ(cellText(shownAfter(r, printed), 1, 1, 31), cellText(shownAfter(r, toEntry()), 1, 1, 31));
  EXPECT_EQ(entryNote(shownAfter(r, printed + "<Up>")), std::string(27, ' '));
}

// A printer whose spooler is not installed is named as such; one that
// fails keeps the printer's own box.
TEST(PrintNotes, APrinterWithoutItsSpoolerSaysWhatIsMissing) {
  ScratchFolder tmp;
  makeTournament(TournamentSpec{.sections = 1, .tables = 1});
  writeConfig([](SettingsBlock& b) { b.setOutput(Output::Printer); });
  fs::create_directory("bin");  // a PATH without lp
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string printer = std::getenv("SUITE_PRINTER") ? std::getenv("SUITE_PRINTER") : "";
  ::setenv("PATH", (fs::current_path() / "bin").c_str(), 1);
  ::unsetenv("SUITE_PRINTER");
  const std::string pressed = toEntry() + "42<Enter><F3>";
  console::testing::ScreenShot boxShot;
  EntryRun r = runEntry(pressed + "<Esc>" + kLeave, {"T.LIS"}, [&](size_t key, const console::HeadlessBackend& b) {
    if (key == keyCount(pressed)) boxShot = console::testing::ScreenShot::of(b);
  });
  ::setenv("PATH", oldPath.c_str(), 1);
  ::setenv("SUITE_PRINTER", printer.c_str(), 1);
  EXPECT_EQ(r.code, 0);
  console::testing::expectScreen(boxShot, "scorer/tests/ui/screens/spooler_missing.screen");
  const std::string box = shownAfter(r, pressed);
  EXPECT_EQ(cellText(box, 11, 14, 58), "Tisk neni mozny: chybi program lp (balik cups-client).    ") << box;
  EXPECT_EQ(cellText(box, 11, 15, 16), "Stisknete ESC.  ") << box;
  EXPECT_EQ(box.find("Chyba pri pokusu o tisk"), std::string::npos);
  EXPECT_EQ(entryNote(shownAfter(r, pressed + "<Esc>")), padded(kNothingPrinted, 27));
}

// The deal file's box names the file the round reads and why it cannot
// be read; a line with a hand out of its columns prints no diagram.
TEST(PrintNotes, DealFileMessagesNameTheRoundsFileAndTheReason) {
  struct Case {
    const char* name;
    const char* setting;
    bool folder;  // the round's file is a folder
    const char* box;
    const char* reason;
  } cases[] = {
      {"Missing", "R#.ROZ", false, "Soubor rozdani R10.ROZ nelze otevrit. Stisknete ESC.", "No such file or directory"},
      {"Folder", "R#.ROZ", true, "Soubor rozdani R10.ROZ nelze otevrit. Stisknete ESC.", "Is a directory"},
      {"NoHash", "R.ROZ", false, "Soubor rozdani R.ROZ nelze otevrit. Stisknete ESC.",
       "v nazvu souboru chybi # pro cislo kola"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    RoundBuilder b = threeTables();
    makePrintingTournament("T.LIS", TournamentKind::Pairs, 10, b.store, c.setting, 10);
    if (c.folder) fs::create_directory("R10.ROZ");
    const std::string keys = "10<Enter>TZ<Enter>A";
    ScorerRun r = runScorer(keys + "<Esc>1<Enter>2<Enter>" + kLeave, {"T.LIS"}, &kClock);
    const std::string screen = shownAfter(r, keys);
    EXPECT_EQ(cellText(screen, 11, 14, 64), padded(c.box, 64)) << c.name << "\n" << screen;
    EXPECT_EQ(cellText(screen, 11, 15, 64), padded(c.reason, 64)) << c.name << "\n" << screen;
    EXPECT_EQ(cellText(screen, 10, 16, 66).substr(0, 3), "\xC8\xCD\xCD") << c.name;  // the box ends on row 16
    EXPECT_EQ(occurrences(fileBytes("TISK.TXT"), "Board No"), 2u) << c.name;         // printed without deals
  }
}

TEST(PrintNotes, ALineWithAHandOutOfItsColumnsPrintsNoDiagramAndIsNamed) {
  ScratchFolder tmp;
  RoundBuilder b = threeTables();
  makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, b.store, "T.ROZ");
  // Board 2's North has a card too many: its last ";" stands in column 25.
  writeFile("T.ROZ",
            " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984; \r\n"
            " 2 N E AK3;K5;AK6;T97432;8754;QJ942;J983;; QJ92;T873;Q;KQ54; T6;A6;T7542;AJ86; \r\n");
  const std::string keys = "1<Enter>TZ<Enter>A1<Enter>2<Enter>";
  const std::string f3 = "Z<PgDn><F3><Enter>";
  ScorerRun r = runScorer(keys + "<Esc>" + f3 + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  EXPECT_EQ(r.code, 0);
  const std::string printed = fileBytes("TISK.TXT");
  EXPECT_EQ(occurrences(printed, "| DEAL 1 "), 1u) << printed;
  EXPECT_EQ(occurrences(printed, "| DEAL 2"), 0u) << printed;
  EXPECT_EQ(occurrences(printed, std::string(17, ' ') + "Rozdani 2: radek neni rozdani\r\nTest\r\nBoard No  2"), 2u)
      << printed;
  EXPECT_NE(noteRow(shownAfter(r, keys)).find("do TISK.TXT, mimo sloupce: rozdani 2 ruka 1"), std::string::npos)
      << noteRow(shownAfter(r, keys));
  EXPECT_EQ(entryNote(shownAfter(r, keys + "<Esc>" + f3)), padded("Ruka 1 rozdani mimo sloupce", 27));
}

// On the printer the note names the spooler, or the file SUITE_PRINTER names.
TEST(PrintNotes, ThePrintersNoteNamesWhereThePrintoutWent) {
  ScratchFolder tmp;
  copyDemo();
  writeConfig([](SettingsBlock& b) { b.setOutput(Output::Printer); });
  const std::string path = (fs::current_path() / "P").string();
  const std::string old = std::getenv("SUITE_PRINTER") ? std::getenv("SUITE_PRINTER") : "";
  ::setenv("SUITE_PRINTER", path.c_str(), 1);
  ScorerRun r = runScorer(std::string("1<Enter>TJ") + kLeave, {"DEMO.LIS"}, &kClock);
  ::setenv("SUITE_PRINTER", old.c_str(), 1);
  const int lines = linesOf(fileBytes("JMENA.TXT"));
  const std::string expected = " Jmena soutezicich: " + lineCount(lines) + " na tiskarnu (" + path + ")";
  EXPECT_EQ(noteRow(shownAfter(r, "1<Enter>TJ")), expected.substr(0, 79));
}

// The print key tells once that the round's deal file cannot be read;
// the next print key says where the printout went.
TEST(PrintNotes, ThePrintKeyTellsADealFileItCannotReadOnce) {
  struct Case {
    const char* setting;
    int rounds;
    bool folder;
    const char* told;
  } cases[] = {
      {"T.ROZ", 1, false, "Rozdani: T.ROZ chybi"},
      {"T.ROZ", 1, true, "Rozdani: T.ROZ nelze cist"},
      {"T.ROZ", 2, false, "Rozdani: v nazvu chybi #"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    RoundBuilder b = threeTables();
    makePrintingTournament("T.LIS", TournamentKind::Pairs, c.rounds, b.store, c.setting);
    if (c.folder) fs::create_directory("T.ROZ");
    const std::string first = "1<Enter>Z<F3><Enter>", second = first + "<F3><Enter>";
    ScorerRun r = runScorer(second + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
    EXPECT_EQ(r.code, 0) << c.told;
    EXPECT_EQ(entryNote(shownAfter(r, first)), padded(c.told, 27));
    const int each = linesOf(fileBytes("TISK.TXT")) / 2;  // the two printouts are alike
    EXPECT_EQ(entryNote(shownAfter(r, second)), padded(lineCount(each) + " do TISK.TXT", 27));
    EXPECT_EQ(occurrences(fileBytes("TISK.TXT"), "Board No  1"), 2u) << c.told;
  }
}
