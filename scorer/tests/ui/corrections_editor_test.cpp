// "Korekce" end to end: adding, editing and deleting corrections, the
// corrections file written and read back, refused lines and file faults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "scorer/corrections_file.hpp"
#include "scorer_harness.hpp"
#include "scratch_tournament.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

// Round 1 of T.LIS, then "Korekce" (fourth item of the main menu).
const char* kOpenEditor = "<Enter><Right><Right><Right><Enter>";
// Works from the main menu, where Esc asks whether to end and A agrees; a script must have left
// the editor before it.
const char* kQuit = "<Esc>A";
const std::string kTitle = std::string(kCorrectionsTitle) + "\r\n";

// One expected line of the corrections file with its CRLF. The round goes in twice, as the
// correction's own field and as the formatter's second argument.
std::string line(int competitor, int round, int board, int points, int top, double pct, const std::string& reason) {
  return formatCorrectionLine(Correction{competitor, round, board, points, top, pct, reason}, round) + "\r\n";
}

// The folder is a member, so it exists before SetUp writes T.LIS and lasts until the test body is
// over.
struct EditorTest : ::testing::Test {
  ScratchFolder tmp;
  void SetUp() override { makeTournament("T.LIS", tournamentHeader(TournamentKind::Pairs, 2, 1)); }
};

TEST_F(EditorTest, AddEditDeleteAndSave) {
  // Each added correction takes six answers: competitor, board, points, top, percentage, reason. A
  // bare Enter accepts what the field shows, so the second one gets competitor 1 and board 1, not
  // the 12 and 3 typed before it.
  const std::string keys = std::string(kOpenEditor) +
                           "P<Enter>12<Enter>3<Enter>3<Enter>12<Enter><Enter><Enter>"  // 3 of 12 proposes 25 %
                           "P<Enter><Enter><Enter>-2<Enter><Enter>7.5<Enter>Pozde<Enter>"
                           "<Up><Enter><Enter><Enter>6<Enter><Enter><Enter><Enter>"  // Enter alone edits: 6 of 12
                           "<Down>S<Enter>"                                          // the last one goes
                           "K<Enter>" +
                           std::string(kQuit);
  ScorerRun r = runScorer(keys, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Hrac Rozd  Body   Top  % topu    Duvod"));
  EXPECT_TRUE(r.sawText("Pridani Oprava Smazani Konec: O"));
  EXPECT_TRUE(r.sawText("->   1  12   3     3    12    25.00  Nedovolene vypujcovani krabic"));
  EXPECT_TRUE(r.sawText("->   2   1   1    -2     0     7.50  Pozde"));
  // The 50 was never typed: changing the points from 3 to 6 of 12 makes the editor propose it in
  // place of the stored 25, and Enter takes it. The deleted "Pozde" leaves no line.
  EXPECT_EQ(fileBytes("T.kor"), kTitle + line(12, 1, 3, 6, 12, 50, "Nedovolene vypujcovani krabic"));
}

TEST_F(EditorTest, EscapeRestoresAndRangesAreAskedAgain) {
  // The second line belongs to round 2 while the editor is opened in round 1; it must come through
  // both saves untouched.
  const std::string original = kTitle + line(9, 1, 2, 3, 12, 25, "Prvni") + line(4, 2, 0, 1, 0, 12.35, "Jine kolo");
  writeFile("T.kor", original);
  // The 99 was already confirmed with Enter, yet Esc in the next field drops it too: the whole
  // edit is undone, not just the current field.
  const std::string keys = std::string(kOpenEditor) +
                           "<Enter>99<Enter><Esc>"  // Esc in the second field: nothing changes
                           "K<Enter>" +
                           std::string(kQuit);
  ScorerRun r = runScorer(keys, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(fileBytes("T.kor"), original) << "written on leaving, the same bytes";

  // Competitors 501 and 0 are refused and 7 is taken; board 41 is refused and 40 is taken. Each
  // refusal asks the same field again, so the last four Enters keep points, top, percentage and
  // reason. Leaving with Esc instead of K saves as well.
  const std::string keys2 = std::string(kOpenEditor) +
                            "<Enter>501<Enter>0<Enter>7<Enter>41<Enter>40<Enter><Enter><Enter><Enter><Enter>"
                            "<Esc>" +
                            std::string(kQuit);
  ScorerRun r2 = runScorer(keys2, {"T.LIS"});
  EXPECT_EQ(r2.code, 0);
  EXPECT_FALSE(r2.scriptEnded);
  EXPECT_EQ(fileBytes("T.kor"), kTitle + line(7, 1, 40, 3, 12, 25, "Prvni") + line(4, 2, 0, 1, 0, 12.35, "Jine kolo"));
}

TEST_F(EditorTest, NewCorrectionLeftAtOnceKeepsItsDefaults) {
  // Esc in a new correction keeps it with its defaults, unlike Esc in an edit, which restores the
  // old values. The first S deletes it, the second S meets an empty list and must do no harm, and
  // the next P adds the one line expected in the file.
  ScorerRun r =
      runScorer(std::string(kOpenEditor) + "P<Enter><Esc>S<Enter>S<Enter>P<Enter><Esc><Esc>" + kQuit, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(fileBytes("T.kor"), kTitle + line(1, 1, 1, 0, 0, 0, "Nedovolene vypujcovani krabic"));
}

TEST_F(EditorTest, RefusedLinesAreShownAndKeptInTheFile) {
  // A hand-edited file, found although its name differs in letter case.
  const std::string refused = "  5    11     0      2     0     1.00  kolo navic";
  // The refused line is the fourth in the file, counting the title, which is the number the
  // message must give.
  writeFile("T.KOR", kTitle + line(1, 1, 0, 1, 0, 0, "a") + line(2, 1, 0, 2, 0, 0, "b") + refused + "\r\n" +
                         line(3, 2, 0, 3, 0, 0, "c"));
  // The first Esc closes the message about refused lines, S deletes "a", and the last Esc leaves
  // the editor and saves.
  ScorerRun r = runScorer(std::string(kOpenEditor) + "<Esc>S<Enter><Esc>" + kQuit, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Soubor korekci T.KOR: radky, ktere nelze nacist:"));
  EXPECT_TRUE(r.sawText("radek 4: kolo 11 mimo interval <1,10>"));
  EXPECT_TRUE(r.sawText("Nezapocitaji se; v souboru zustanou. Stisknete ESC"));
  // The refused line moves behind all accepted ones, including the round 2 line it stood before,
  // but its text is kept byte for byte.
  EXPECT_EQ(fileBytes("T.KOR"), kTitle + line(2, 1, 0, 2, 0, 0, "b") + line(3, 2, 0, 3, 0, 0, "c") + refused + "\r\n");
  EXPECT_FALSE(fs::exists("T.kor"));
}

TEST_F(EditorTest, AnUnreadableFileIsReportedAndNeverReplaced) {
  // A folder under the file's name makes reading fail with error 21 (EISDIR on Linux), even when
  // the tests run as root, which removing read permission would not ensure.
  fs::create_directory("T.kor");
  ScorerRun r = runScorer(std::string(kOpenEditor) + "<Esc>" + kQuit, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Soubor korekci T.kor nelze precist"));
  EXPECT_TRUE(r.sawText("(chyba 21: Is a directory)."));
  EXPECT_TRUE(r.sawText("Korekce se nezapocitaji a soubor se neprepise."));
  EXPECT_FALSE(r.sawText("Pridani Oprava Smazani Konec")) << "nothing to edit that could not be saved";
  EXPECT_TRUE(fs::is_directory("T.kor"));
}

// A pipe under the corrections file's name is refused by name, never
// waited on, and never replaced.
TEST_F(EditorTest, APipeAsTheCorrectionsFileIsToldAsNoRegularFile) {
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo("T.kor", 0600), 0);
  ScorerRun r = runScorer(std::string(kOpenEditor) + "<Esc>" + kQuit, {"T.LIS"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Soubor korekci T.kor nelze precist"));
  // 22 is EINVAL on Linux, but the text beside it is the program's own, not the system's "Invalid
  // argument".
  EXPECT_TRUE(r.sawText("(chyba 22: neni obycejny soubor)."));
  EXPECT_EQ(fs::status("T.kor").type(), fs::file_type::fifo);
}

// Scoring loads and saves the corrections through the same calls: after
// a failed read nothing may be written over the director's file.
TEST_F(EditorTest, NothingIsSavedOverAFileThatWasNotRead) {
  const std::string huge(size_t(17) << 20, ' ');  // larger than any corrections file
  writeFile("T.kor", huge);
  // The scorer is driven directly because the editor does not open after a failed read, so keys
  // alone would not reach the save. Enter accepts the round; the two Esc are for the messages of
  // the failed load and the refused save.
  console::HeadlessBackend backend("<Enter><Esc><Esc>");
  console::Console con(backend);
  Scorer app(con);
  app.state().fileName = "T.LIS";
  app.openTournament();
  ASSERT_TRUE(app.state().loaded);
  EXPECT_FALSE(app.loadCorrections());
  EXPECT_TRUE(backend.contains("(chyba 27: File too large)."));
  // Gives the save something to write, so that its refusal comes from the failed load and not from
  // an empty list.
  app.state().corrections.add(Correction{1, 1, 0, 0, 0, 15, "# Average plus(es) ... result > 60%"});
  EXPECT_FALSE(app.saveCorrections());
  EXPECT_TRUE(backend.contains("korekce nebyly zapsany"));
  EXPECT_EQ(fs::file_size("T.kor"), huge.size());
}

TEST_F(EditorTest, AFailedWriteIsReported) {
  // Once the editor has read the (missing) file, a folder takes its name:
  // the save cannot replace it.
  const std::string keys = std::string(kOpenEditor) + "P<Enter><Esc>K<Enter><Esc>" + kQuit;
  console::HeadlessBackend backend(keys);
  ScorerRun r;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    // The screens stored so far count the earlier key waits. At five, the keys of kOpenEditor are
    // used up and the editor, having read the corrections, waits for its first key. A folder made
    // any sooner would be met by the read, and the test would see a read error instead of a failed
    // write.
    if (r.screens.size() == console::parseKeyScript(kOpenEditor).size()) fs::create_directories("T.kor/inside");
    r.screens.push_back(b.text());
  });
  runScorerOn(backend, {"T.LIS"}, r);
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_TRUE(r.sawText("Soubor korekci T.kor nebyl zapsan"));
  // The folder is not empty, so its content still being there shows that the failed save did not
  // clear it away.
  EXPECT_TRUE(fs::exists("T.kor/inside"));
}

}  // namespace
