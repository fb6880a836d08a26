// A write into the tournament file that did not finish (a power cut tore
// a traveller) is undone when the file is opened, at start and by "Kolo",
// and said in one message; a journal that is not whole is named and
// removed with the file left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "scorer/record_journal.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"
#include "tests/core/stopping_io.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

const char* kQuit = "<Esc>A";

// T.LIS with North 5 on board 3's first line.
void makeFiveOnBoard3() {
  makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 1, 1));
  TravellerStore store = roundOnDisk("T.LIS", 1);
  store.at(3, 1).lines[0].ns = 5;
  store.at(3, 1).saved = false;
  ASSERT_TRUE(flushTraveller("T.LIS", 1, 3, 1, store).ok());
}

// Board 3 changed to North 9 on its first and 18th lines (bytes 3 and
// 530 of the record), its write torn at byte 512 of the record.
void tearBoard3() {
  TravellerStore store = roundOnDisk("T.LIS", 1);
  store.at(3, 1).lines[0].ns = 9;
  store.at(3, 1).lines[17].ns = 9;
  store.at(3, 1).saved = false;
  StoppingIo io;
  io.tearOffset = static_cast<off_t>(recordNumber(1, 1, 3, 1)) * static_cast<off_t>(kRecordSize);
  io.tear = 512;
  ASSERT_FALSE(flushTraveller("T.LIS", 1, 3, 1, store, io).ok());
  ASSERT_TRUE(hasJournal("T.LIS"));
}

}  // namespace

TEST(InterruptedWrite, ATornTravellerIsWrittenBackAtStart) {
  ScratchFolder tmp;
  makeFiveOnBoard3();
  const std::string before = fileBytes("T.LIS");
  tearBoard3();
  ASSERT_TRUE(fileBytes("T.LIS") != before);
  ScorerRun r = runScorer("<Esc><Enter>" + std::string(kQuit), {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Preruseny zapis do T.LIS vracen zpet z T.LIS-journal"));
  EXPECT_TRUE(r.sawText("(zaznamu: 1). Stisknete ESC."));
  EXPECT_TRUE(fileBytes("T.LIS") == before);
  EXPECT_FALSE(fs::exists("T.LIS-journal"));
}

TEST(InterruptedWrite, ATornTravellerIsWrittenBackByKolo) {
  ScratchFolder tmp;
  makeFiveOnBoard3();
  const std::string before = fileBytes("T.LIS");
  console::HeadlessBackend backend("<Enter>K<Esc><Enter>" + std::string(kQuit));
  ScorerRun r;
  bool torn = false;
  console::Console con(backend);
  Scorer app(con);
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    r.screens.push_back(b.text());
    if (!torn && app.state().loaded) {
      tearBoard3();
      torn = true;
    }
  });
  EXPECT_EQ(app.run({"T.LIS"}), 0);
  ASSERT_TRUE(torn);
  EXPECT_TRUE(r.sawText("Preruseny zapis do T.LIS vracen zpet"));
  EXPECT_EQ(app.state().store.at(3, 1).lines[0].ns, 5);
  EXPECT_TRUE(fileBytes("T.LIS") == before);
  EXPECT_FALSE(fs::exists("T.LIS-journal"));
}

TEST(InterruptedWrite, ADamagedJournalIsNamedAndRemoved) {
  ScratchFolder tmp;
  makeFiveOnBoard3();
  const std::string before = fileBytes("T.LIS");
  writeFile("T.LIS-journal", "RZJOURNL\x05");
  ScorerRun r = runScorer("<Esc><Enter>" + std::string(kQuit), {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Poskozeny T.LIS-journal odstranen: zapis nezacal, T.LIS je"));
  EXPECT_TRUE(r.sawText("beze zmeny. Stisknete ESC."));
  EXPECT_TRUE(fileBytes("T.LIS") == before);
  EXPECT_FALSE(fs::exists("T.LIS-journal"));
}

// A journal the scorer cannot read (here a folder under its name): the
// tournament file is not opened, as its records may be torn.
TEST(InterruptedWrite, AJournalThatCannotBeReadKeepsTheFileClosed) {
  ScratchFolder tmp;
  makeFiveOnBoard3();
  fs::create_directory("T.LIS-journal");
  ScorerRun r = runScorer("<Esc><Esc>", {"T.LIS"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.sawText("Chyba 21 (Is a directory): T.LIS-journal nelze pouzit,"));
  EXPECT_TRUE(fs::is_directory("T.LIS-journal"));
}
