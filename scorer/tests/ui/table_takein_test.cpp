// "Prevzit" end to end on the headless backend: a table journal written
// with its own writer, taken into the travellers, checked on disk, and a
// second take-in that writes nothing.  The dialogs as whole screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/clock.hpp"
#include "scorer/record_journal.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"
#include "screen_snapshot.hpp"
#include "tests/core/round_builder.hpp"
#include "tests/core/table_results.hpp"

using namespace scorer;
using namespace scorer::testing;
using console::testing::ScreenShot;
using console::testing::SnapshotOptions;

namespace {

const console::FixedClock kClock(console::DateTime{2027, 1, 2, 21, 30, 0, 0, 0});
constexpr const char* kLeave = "<Esc>A";

// One section, boards 1 and 2 seated for three tables; board 2's first
// line already typed (650 where the table says 620).
TravellerStore seated() {
  RoundBuilder b(1);
  b.add(1, 1, 1, 4, 0, 0);
  b.add(1, 1, 2, 5, 0, 0);
  b.add(1, 1, 6, 3, 0, 0);  // the table seated pair 3 North
  b.play(2, 1, 1, 5, 65);
  b.add(2, 1, 2, 6, 0, 0);
  b.add(2, 1, 3, 4, 0, 0);
  return b.store;
}

void writeJournal(const TravellerStore& store, std::vector<TableResult> results, const std::string& path = "T.T1") {
  TableJournalWriter w;
  TableJournalRead back;
  ASSERT_TRUE(w.open(path, {"T.LIS", 1, seatingsCrc(store)}, back).ok());
  for (TableResult& r : results) ASSERT_TRUE(w.append(r).ok());
}

std::vector<TableResult> evening() {
  return {
      tableResult(1, 1, 1, 4, 420, "4S", 'N', 10),
      tableResult(1, 2, 2, 5, -50, "3NT", 'N', 8),  // corrected below: the later one wins
      tableResult(1, 3, 3, 6, 0, "PASS"),
      tableResult(2, 1, 1, 5, 620),
      tableResult(2, 2, 2, 6, 620, "4S", 'S', 10),  // board 2: North-South vulnerable
      tableResult(2, 3, 7, 8, 100),                 // pairs that did not play it
      tableResult(1, 2, 2, 5, 400, "3NT", 'N', 9),
  };
}

struct SeatedTournament {
  TravellerStore store = seated();
  SeatedTournament() { makePrintingTournament("T.LIS", TournamentKind::Pairs, 1, store); }
};

ScreenShot screenAfter(std::string_view keys) {
  console::HeadlessBackend backend(keys);
  ScreenShot last;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { last = ScreenShot::of(b); });
  ScorerRun run;
  runScorerOn(backend, {"T.LIS"}, run, &kClock);
  return last;
}

void expectScreen(std::string_view keys, const std::string& name) {
  console::testing::expectScreen(screenAfter(keys), "scorer/tests/ui/screens/" + name + ".screen",
                                 SnapshotOptions{false});
}

}  // namespace

TEST(TakeIn, FillsAsksWritesAndASecondTakeInWritesNothing) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, evening());
  // Board 2's typed 650 against the table's 620: "P" takes the table's.
  ScorerRun first = runScorer(std::string("1<Enter>P") + "P" + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(first.code, 0);
  EXPECT_TRUE(first.sawText("Prevzato   :    5 (na prazdne radky 4, misto zapsanych 1)"));
  EXPECT_TRUE(first.sawText("Odmitnuto  :    1"));
  EXPECT_TRUE(first.sawText("Rozdani  2 sekce A stul  3: pary 7 a 8 na listku nejsou"));
  EXPECT_TRUE(first.sawText("Rozdani  1 sekce A stul  3 radek  3: NS 3, EW 6"));  // turned as F9 turns it

  const TravellerStore disk = roundOnDisk("T.LIS", 1);
  auto line = [&](int board, int k) { return disk.at(board, 1).lines[static_cast<size_t>(k - 1)]; };
  EXPECT_EQ(line(1, 1).scoreNS, 42);
  EXPECT_EQ(line(1, 2).scoreNS, 40);  // the table's correction, not its first entry
  EXPECT_EQ(line(1, 3).ns, 3);
  EXPECT_EQ(line(1, 3).ew, 6);
  EXPECT_EQ(line(1, 3).kindNS, ResultKind::Played);
  EXPECT_EQ(line(1, 3).scoreNS, 0);
  EXPECT_EQ(line(2, 1).scoreNS, 62);
  EXPECT_EQ(line(2, 1).scoreEW, -62);
  EXPECT_EQ(line(2, 2).scoreNS, 62);
  EXPECT_FALSE(line(2, 3).holdsResult());
  EXPECT_FALSE(hasJournal("T.LIS"));

  // Nothing differs any more: nothing written.  The turned line changed
  // the seatings and pairs 7 and 8 still find no line: "A" goes on.
  const std::string bytes = fileBytes("T.LIS");
  const auto stamp = std::filesystem::last_write_time("T.LIS");
  ScorerRun second = runScorer(std::string("1<Enter>P") + "A" + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(second.code, 0);
  EXPECT_FALSE(second.sawText("Nechat v listku"));
  EXPECT_TRUE(second.sawText("Prevzato   :    0 (na prazdne radky 0, misto zapsanych 0)"));
  EXPECT_TRUE(second.sawText("Uz shodne  :    5"));
  EXPECT_TRUE(fileBytes("T.LIS") == bytes);
  EXPECT_EQ(std::filesystem::last_write_time("T.LIS"), stamp);
}

TEST(TakeIn, KeptLineIsAskedAgainAndNothingElse) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, evening());
  ScorerRun first = runScorer(std::string("1<Enter>P") + "N" + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(roundOnDisk("T.LIS", 1).at(2, 1).lines[0].scoreNS, 65);
  const std::string bytes = fileBytes("T.LIS");
  ScorerRun second = runScorer(std::string("1<Enter>P") + "AN" + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(second.code, 0);
  EXPECT_TRUE(second.sawText("Ponechano  :    1"));
  EXPECT_TRUE(second.sawText("Rozdani  2 sekce A stul  1 radek  1: stul hlasi 620"));
  EXPECT_TRUE(fileBytes("T.LIS") == bytes);
}

TEST(TakeIn, EscAtTheQuestionWritesNothing) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, evening());
  const std::string bytes = fileBytes("T.LIS");
  ScorerRun r = runScorer(std::string("1<Enter>P") + "<Esc><Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Prevzeti zruseno, nic nebylo zapsano. Stisknete ESC."));
  EXPECT_TRUE(fileBytes("T.LIS") == bytes);
}

TEST(TakeIn, TornLastLineIsToldAndTheRestTaken) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, {tableResult(1, 1, 1, 4, 420, "4S", 'N', 10)});
  {
    std::ofstream torn("T.T1", std::ios::app | std::ios::binary);
    torn << "2\t1\t2\t1\t1\t2\t2\t5\t3NT\tN";  // cut by a crash before its line end
  }
  ScorerRun r = runScorer(std::string("1<Enter>P") + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Posledni radek souboru T.T1 je neuplny (zapis byl prerusen): nebyl prevzat."));
  EXPECT_EQ(roundOnDisk("T.LIS", 1).at(1, 1).lines[0].scoreNS, 42);
}

TEST(TakeIn, DamagedJournalTakesNothing) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, {tableResult(1, 1, 1, 4, 420, "4S", 'N', 10), tableResult(1, 2, 2, 5, 400, "3NT", 'N', 9)});
  std::string bytes = fileBytes("T.T1");
  bytes[bytes.find("4S")] = '5';  // line 2 no longer has its check sum
  { std::ofstream("T.T1", std::ios::binary) << bytes; }
  const std::string lis = fileBytes("T.LIS");
  expectScreen("1<Enter>P", "takein_damaged_journal");
  EXPECT_TRUE(fileBytes("T.LIS") == lis);
}

TEST(TakeIn, NoJournalIsTold) {
  ScratchFolder tmp;
  SeatedTournament s;
  expectScreen("1<Enter>P", "takein_no_journal");
}

TEST(TakeIn, AnotherMovementIsTheDirectorsCall) {
  ScratchFolder tmp;
  SeatedTournament s;
  TravellerStore other(1);  // the journal was begun on other seatings
  other.at(1, 1).lines[0].ns = 9;
  writeJournal(other, evening());
  const std::string lis = fileBytes("T.LIS");
  expectScreen("1<Enter>P", "takein_seatings_changed");
  ScorerRun r = runScorer(std::string("1<Enter>P") + "N" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(fileBytes("T.LIS") == lis);
}

// Each screen on a fresh tournament: a take-in cut short by the end of
// the keys has written what it took.
TEST(TakeInScreens, Difference) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, evening());
  expectScreen("1<Enter>P", "takein_difference");
}

TEST(TakeInScreens, Report) {
  ScratchFolder tmp;
  SeatedTournament s;
  writeJournal(s.store, evening());
  expectScreen("1<Enter>PP", "takein_report");
}

TEST(TakeIn, AnIndividualHasNoTableResults) {
  ScratchFolder tmp;
  TravellerStore store(1);
  makePrintingTournament("T.LIS", TournamentKind::Individual, 1, store);
  ScorerRun r = runScorer(std::string("1<Enter>P") + "<Esc>" + kLeave, {"T.LIS"}, &kClock);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Vysledky ze stolu jsou jen pro parove turnaje.")) << r.last;
}
