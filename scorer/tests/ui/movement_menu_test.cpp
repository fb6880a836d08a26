// "Stridani" end to end: loading movement files into pairs and individual
// tournaments, refused files, export and reloading the export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "console/headless.hpp"
#include "entry_harness.hpp"
#include "scorer/ui/print_note.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"

using namespace scorer;
using namespace scorer::testing;
using movefile::Block;
using movefile::SeatingLine;
namespace fs = std::filesystem;

namespace {

// Opens round 1 of the file given on the command line.
const char* kOpenRound1 = "<Enter>";
// Letters choose menu items at once, without Enter, so a script is one letter for each menu
// passed.
const char* kLoad = "SN";            // "Stridani", "Nacteni"
const char* kExport = "E";           // in the movement menu
const char* kLeave = "<Esc><Esc>A";  // movement menu, main menu, "Konec prace ?"

// A block is {section, board, lines}, while TravellerStore::at takes the board first: {2, 3, ...}
// is checked below as at(3, 2). A line starts with North, South, East, West and the relay; a pairs
// line uses the first and third for its two pairs. The last block has no lines, to show that it is
// harmless to load and absent from the export.
std::vector<Block> pairsBlocks() {
  return {
      {1, 1, {{1, 0, 101, 0, 0, 1, 1}, {2, 0, 102, 0, 0, 2, 1}}},
      {2, 3, {{15, 0, 115, 0, 1, 1, 2}}},
      {1, 2, {}},
  };
}

// One run loads a movement over a round that already has a score, then exports it; a second run
// loads that export into another tournament. What must survive the load (scores, South, round 2)
// is put in place or read before the first run.
TEST(MovementMenu, PairsLoadExportAndReload) {
  ScratchFolder tmp;
  makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 2, 2));
  {
    // A score and a South number already on board 3 of section B.
    Header h;
    TravellerStore store;
    ASSERT_TRUE(loadRound("T.LIS", h, 1, store).ok());
    ResultLine& l = store.at(3, 2).lines[0];
    l.scoreNS = 42;
    l.scoreEW = -42;
    l.kindNS = l.kindEW = ResultKind::Played;
    l.south = 55;
    store.at(3, 2).saved = false;
    ASSERT_TRUE(flushTraveller("T.LIS", 1, 3, 2, store).ok());
  }
  // T.PNU is the name the load proposes for T.LIS, so a bare Enter at the question finds this
  // file.
  writeFile("T.PNU", movefile::formatMovement(pairsBlocks()));
  // The size of a file with one round and two sections is also the offset where round 2 starts, so
  // this holds the bytes of round 2 as they were before the load.
  const std::string round2 = fileBytes("T.LIS").substr(tournamentFileSize(1, 2));

  ScorerRun r = runScorer(std::string(kOpenRound1) + kLoad + "<Enter>" + kExport + "X<Enter>" + kLeave, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Nazev souboru stridani : T.PNU"));
  EXPECT_TRUE(r.sawText("Nacteno :      3"));
  EXPECT_TRUE(r.sawText("Ulozit pod jmenem : T.PNU"));
  // The export goes through to the last board of the last section, although nothing in section B
  // is seated beyond board 3.
  EXPECT_TRUE(r.sawText("Sekce : B Rozdani: 40"));

  TravellerStore disk = roundOnDisk("T.LIS", 1);
  EXPECT_EQ(disk.at(1, 1).lines[0].ns, 1);
  EXPECT_EQ(disk.at(1, 1).lines[0].ew, 101);
  EXPECT_EQ(disk.at(1, 1).lines[1].ns, 2);
  const ResultLine& b3 = disk.at(3, 2).lines[0];
  EXPECT_EQ(b3.ns, 15);
  EXPECT_EQ(b3.ew, 115);
  // A relay is any value but 0, so it is not compared with the 1 that was in the movement file.
  EXPECT_NE(b3.relay, 0);
  EXPECT_EQ(b3.scoreNS, 42) << "scores stay";
  EXPECT_EQ(b3.kindNS, ResultKind::Played);
  EXPECT_EQ(b3.south, 55) << "a pairs load leaves South alone";
  EXPECT_EQ(fileBytes("T.LIS").substr(tournamentFileSize(1, 2)), round2) << "other rounds untouched";

  // The export: every traveller line with a North number, South as it stands.
  const std::vector<Block> exported = {
      {1, 1, {{1, 0, 101, 0, 0, 0, 0}, {2, 0, 102, 0, 0, 0, 0}}},
      {2, 3, {{15, 55, 115, 0, 1, 0, 0}}},
  };
  // South 55 comes from the traveller, as the movement file had 0 there. The last two numbers of
  // each line come out as 0 whatever was loaded, and the block without lines is gone.
  EXPECT_EQ(fileBytes("X.PNU"), movefile::formatMovement(exported));
  // Said below the frame until the next choice of the movement menu.
  const std::string exportKeys = std::string(kOpenRound1) + kLoad + "<Enter>" + kExport + "X<Enter>";
  const std::string text = fileBytes("X.PNU");
  // The number in the note is taken from the line ends of the written file, so heads of blocks
  // count as well as seatings.
  const std::string note =
      "Export stridani: " + lineCount(static_cast<int>(std::count(text.begin(), text.end(), '\n'))) + " do X.PNU";
  EXPECT_EQ(cellText(shownAfter(r, exportKeys), 2, 25, static_cast<int>(note.size())), note);
  // The whole row is compared, so a rest of the note left anywhere in it would fail.
  EXPECT_EQ(cellText(shownAfter(r, exportKeys + "<Esc>"), 1, 25, 80), std::string(80, ' '));

  // The export loads into another tournament with the same seatings.
  makeTournament("U.LIS", tournamentHeader(TournamentKind::Pairs, 1, 2, true));
  // Here X is typed over the proposed name, which would have been U.PNU's place, and is completed
  // to X.PNU.
  ScorerRun u = runScorer(std::string(kOpenRound1) + kLoad + "X<Enter>" + kLeave, {"U.LIS"});
  EXPECT_EQ(u.code, 0);
  TravellerStore reloaded = roundOnDisk("U.LIS", 1);
  // All the lines are compared and not just the seated ones, so a seating that landed on a wrong
  // board or line is found too. South is left out: a pairs load does not carry the 55 over.
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= 2; ++s)
      for (int k = 0; k < kLinesPerTraveller; ++k) {
        const ResultLine& a = disk.at(b, s).lines[static_cast<size_t>(k)];
        const ResultLine& c = reloaded.at(b, s).lines[static_cast<size_t>(k)];
        EXPECT_EQ(c.ns, a.ns);
        EXPECT_EQ(c.ew, a.ew);
        EXPECT_EQ(c.relay != 0, a.relay != 0);
      }
}

TEST(MovementMenu, IndividualWithRelaysAndWithoutFirstLineUp) {
  ScratchFolder tmp;
  makeTournament("I.LIS", tournamentHeader(TournamentKind::Individual, 1, 1, true));
  // The file is put together by hand because block 6 uses the compact form, which has no numbers
  // after the relay. In block 5 the first two lines differ from each other in the last number, 1
  // against 2, and it is the line with 1 that is left out as the first line-up.
  std::string text = movefile::formatBlockHead(1, 5) + movefile::formatSeatingLine({1, 2, 3, 4, 0, 1, 1}) +
                     movefile::formatSeatingLine({5, 6, 7, 8, 1, 1, 2}) +
                     movefile::formatSeatingLine({9, 10, 11, 12, 256, 2, 11}) + movefile::formatBlockHead(1, 6) +
                     "  1   2     3   4   0\r\n"  // first compact line: the first line-up
                     " 21  22    23  24   2\r\n";
  writeFile("I.PNV", text);
  ScorerRun r = runScorer(std::string(kOpenRound1) + kLoad + "I.PNV<Enter>" + kLeave, {"I.LIS"});
  EXPECT_EQ(r.code, 0);
  TravellerStore disk = roundOnDisk("I.LIS", 1);
  const auto& b5 = disk.at(5, 1).lines;
  // The line-up left out takes no line of the traveller: 5, 6, 7, 8 was second in the file and
  // stands first here.
  EXPECT_EQ((std::array<int, 5>{b5[0].ns, b5[0].south, b5[0].ew, b5[0].west, b5[0].relay}),
            (std::array<int, 5>{5, 6, 7, 8, 1}));
  EXPECT_EQ(b5[1].ns, 9);
  EXPECT_EQ(b5[1].west, 12);
  // The low byte of 256 is 0, so a relay cut to eight bits before the test against 0 would be
  // lost.
  EXPECT_NE(b5[1].relay, 0) << "256 is a relay";
  // Three seatings in the file less the first line-up make two, so the third line stays empty.
  EXPECT_EQ(b5[2].ns, 0);
  const auto& b6 = disk.at(6, 1).lines;
  // The relay is turned into 0 or 1 before comparing, since the file has 2 there and just its
  // being set matters.
  EXPECT_EQ((std::array<int, 5>{b6[0].ns, b6[0].south, b6[0].ew, b6[0].west, b6[0].relay != 0}),
            (std::array<int, 5>{21, 22, 23, 24, 1}));
}

// A movement file that cannot be opened: the box's line as it stands,
// the system's reason on the row below it.
TEST(MovementMenu, AnUnopenableFileNamesTheReasonBelowTheMessage) {
  // The number says what stands under the name T.PNU: 0 nothing, 1 a folder, 2 a pipe. The first
  // two reasons are the system's texts, the third is the program's own.
  for (auto [make, why] :
       {std::pair<int, const char*>{0, "No such file or directory"}, std::pair<int, const char*>{1, "Is a directory"},
        std::pair<int, const char*>{2, "neni obycejny soubor"}}) {
    ScratchFolder tmp;
    makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 1, 2));
    if (make == 1) fs::create_directory("T.PNU");
    if (make == 2) {
      // Opening a pipe for reading normally blocks until somebody opens it for writing; nobody
      // does here, so a load that tried it would hang the test.
      ASSERT_EQ(::mkfifo("T.PNU", 0600), 0);  // refused at once, never waited on
    }
    const std::string keys = std::string(kOpenRound1) + kLoad + "<Enter>";
    ScorerRun r = runScorer(keys + "<Esc>" + kLeave, {"T.LIS"});
    // A screen is recorded before each key is read, so the index equals the number of keys already
    // used: Enter, S, N and Enter make 4, and screens[4] shows the message. The closing Esc is
    // kept out of `keys` for this count.
    const size_t shown = console::parseKeyScript(keys).size();
    ASSERT_GT(r.screens.size(), shown);
    const std::string& screen = r.screens[shown];
    // Rows count from 1 as on the screen: row(11) steps over ten line ends and takes the text up
    // to the next one.
    const auto row = [&](int n) {
      size_t at = 0;
      for (int i = 1; i < n; ++i) at = screen.find('\n', at) + 1;
      return screen.substr(at, screen.find('\n', at) - at);
    };
    // The byte before the message is matched with it, which fixes where the text begins. The
    // escape ends by itself at the "S", which is no hexadecimal digit.
    EXPECT_NE(row(11).find("\xBASoubor T.PNU nelze otevrit. Stisknete ESC"), std::string::npos) << screen;
    EXPECT_NE(row(12).find(why), std::string::npos) << screen;
  }
}

// Most cases put a sound block in front of the fault. A load that wrote seatings while still
// reading would change T.LIS before it met the fault, and the comparison of the whole file would
// show it.
TEST(MovementMenu, RefusedFilesLeaveTheTournamentFileAsItWas) {
  // Section 1, board 1, pairs 1 and 2: valid in the tournament made below, which has one round and
  // two sections. That is also why section 3 is refused, and board 41 is one above the 40 of a
  // round.
  const std::string good = movefile::formatBlockHead(1, 1) + movefile::formatSeatingLine({1, 0, 2, 0, 0, 0, 0});
  struct Case {
    const char* name;
    std::string file;  // empty: no file at all
    const char* note;  // the note before the format message, or nullptr
    const char* message;
  } cases[] = {
      {"missing", "", nullptr, "Soubor T.PNU nelze otevrit. Stisknete ESC"},
      {"not a movement", "hello\r\n", nullptr, " Chybny format souboru. Stisknete ESC"},
      {"lone CR line ends", "000000000000000000000000000\rA section\r", nullptr,
       " Chybny format souboru. Stisknete ESC"},
      {"bad block after a good one", good + movefile::formatBlockHead(2, 41),
       "Nespravne cislo krabice ve stridani : 41", " Chybny format souboru. Stisknete ESC"},
      {"section C of two", good + movefile::formatBlockHead(3, 1), "Nespravne oznaceni sekce ve stridani : C",
       " Chybny format souboru. Stisknete ESC"},
      {"compact line in pairs", good + "  1   2     3   4   0\r\n", nullptr, " Chybny format souboru. Stisknete ESC"},
      {"10 000 characters", good + std::string(13, ' ') + "1" + std::string(10000, 'x') + "\r\n",
       "Chyba pri cteni cisla hrace : xxxxx", " Chybny format souboru. Stisknete ESC"},
      {"binary junk", std::string(movefile::kMarkLine) + "\r\n" + std::string("\x01\x00\xff", 3),
       "Nespravne oznaceni sekce", " Chybny format souboru. Stisknete ESC"},
  };
  for (const Case& c : cases) {
    ScratchFolder tmp;
    makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 1, 2));
    if (!c.file.empty()) writeFile("T.PNU", c.file);
    const std::string before = fileBytes("T.LIS");
    // Each message takes one Esc, so a case with a note needs two before the keys that leave. With
    // one too few, the leaving keys would be spent on the messages.
    const std::string keys = std::string(kOpenRound1) + kLoad + "<Enter>" + (c.note ? "<Esc>" : "") + "<Esc>" + kLeave;
    ScorerRun r = runScorer(keys, {"T.LIS"});
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_FALSE(r.scriptEnded) << c.name;
    if (c.note) {
      EXPECT_TRUE(r.sawText(c.note)) << c.name;
    }
    EXPECT_TRUE(r.sawText(c.message)) << c.name;
    EXPECT_EQ(fileBytes("T.LIS"), before) << c.name << ": no seating of the good block reaches the file";
  }
}

// The steps share one run and build on each other: the exports contain what "M" loaded, and the
// OLD.PNU kept at the first question is replaced at the last. "S" is typed once, because the
// movement menu stays open after every load, export, refusal and cancelling.
TEST(MovementMenu, NamesQuestionsAndCancelling) {
  ScratchFolder tmp;
  makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 1, 1));
  // The last two numbers are 0 here, as the export writes them, so the exported files can be
  // expected to equal this one byte for byte.
  writeFile("M.PNU", movefile::formatMovement(std::vector<Block>{{1, 7, {{3, 0, 4, 0, 0, 0, 0}}}}));
  writeFile("OLD.PNU", "old");
  fs::create_directory("D.PNU");
  const std::string keys = std::string(kOpenRound1) +
                           "S"
                           "N<Esc>"                // cancelled load
                           "NM<Enter>"             // "M" gets ".PNU"
                           "EOLD<Enter>N"          // keep the old file
                           "ENEW.TXT<Enter>"       // a name with a dot is used as typed
                           "Enodir/X<Enter><Esc>"  // cannot be created
                           "ED<Enter>A<Esc>"       // a folder of that name: asked, then refused
                           "EOLD<Enter>A" +        // replace it
                           std::string(kLeave);
  ScorerRun r = runScorer(keys, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(roundOnDisk("T.LIS", 1).at(7, 1).lines[0].ns, 3);
  EXPECT_TRUE(r.sawText("Soubor OLD.PNU jiz exisuje. Prepsat? No"));
  EXPECT_TRUE(r.sawText("Soubor nodir/X.PNU nelze vytvorit. Stisknete ESC"));
  EXPECT_TRUE(r.sawText("Soubor D.PNU nelze vytvorit. Stisknete ESC"));
  const std::string expected = movefile::formatMovement(std::vector<Block>{{1, 7, {{3, 0, 4, 0, 0, 0, 0}}}});
  // Had the extension been added to a name with a dot, this file would not exist under the typed
  // name.
  EXPECT_EQ(fileBytes("NEW.TXT"), expected);
  EXPECT_EQ(fileBytes("OLD.PNU"), expected);
  // Agreeing to replace does not remove a folder that has the name.
  EXPECT_TRUE(fs::is_directory("D.PNU"));
  EXPECT_TRUE(fileio::temporariesOf("OLD.PNU").empty());
}

TEST(MovementMenu, AFailingWriteBackIsReportedOnce) {
  ScratchFolder tmp;
  makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 1, 2));
  writeFile("T.PNU", movefile::formatMovement(pairsBlocks()));
  // The swap may happen just once: the question can be on the screen at several key waits, and a
  // second rename would try to put the new folder in the place of the file T.BAK and throw.
  bool swapped = false;
  // While the name is asked, the tournament file is replaced by a folder,
  // so writing the travellers back fails.
  console::HeadlessBackend backend(std::string(kOpenRound1) + kLoad + "<Enter><Esc>");
  ScorerRun r;
  // The hook has to be set before the run starts. It collects the screens itself, as the swap
  // hangs on what is shown at that moment.
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    r.screens.push_back(b.text());
    // By the time the name is asked the round has been opened from the real T.LIS, so it is the
    // writing that meets the folder.
    if (!swapped && r.screens.back().find("Nazev souboru stridani") != std::string::npos) {
      fs::rename("T.LIS", "T.BAK");
      fs::create_directory("T.LIS");
      swapped = true;
    }
  });
  runScorerOn(backend, {"T.LIS"}, r);
  ASSERT_TRUE(swapped);
  int reports = 0;
  for (const std::string& s : r.screens)
    if (s.find("nebyl zapsan do T.LIS") != std::string::npos) ++reports;
  // The movement seats two travellers, 1A and 3B, so a report for each would show the text twice.
  EXPECT_EQ(reports, 1) << "one report, not one per traveller";
  EXPECT_TRUE(r.sawText("listek 1A nebyl zapsan do T.LIS"));
}

}  // namespace
