// "Prevzit" in a real terminal: the demo with a table journal beside it;
// the line that differs is the director's choice, and what was taken is
// in the tournament file when the program has ended.
#include <gtest/gtest.h>

#include <filesystem>

#include "rezudid_terminal.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/tournament_file.hpp"
#include "tests/core/table_results.hpp"

namespace fs = std::filesystem;
using scorer::testing::RezudidTerminalTest;

// Adds nothing to the base fixture, whose SetUp skips without tmux and makes the scratch folder;
// the test fills session_ itself.
class TakeInTerminal : public RezudidTerminalTest {};

TEST_F(TakeInTerminal, TheTablesResultTakenOverTheTypedOne) {
  // The program writes to its tournament, so it works on copies and the demo in the source tree
  // stays as it is.
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ", "DEMO.PNU"})
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "examples/demo" / f, dir_ / f);
  scorer::Header h;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound((dir_ / "DEMO.LIS").string(), h, 1, store).ok());
  const scorer::ResultLine typed = store.at(1, 1).lines[0];
  // The typed score must not be 0: the table reports a pass, which is also 0, and without a
  // difference there would be nothing to choose between.
  ASSERT_NE(typed.scoreNS, 0);
  {
    // The table says board 1 was passed out.
    scorer::TableJournalWriter w;
    scorer::TableJournalRead back;
    // The journal is opened with the file name, round 1 and a checksum of the seatings just
    // loaded, so loadRound has to come first. The block ends the writer before rezudid starts.
    ASSERT_TRUE(w.open((dir_ / "DEMO.T1").string(), {"DEMO.LIS", 1, scorer::seatingsCrc(store)}, back).ok());
    // The pairs come from the typed line, so only the score differs from it.
    scorer::TableResult r = scorer::testing::tableResult(1, 1, typed.ns, typed.ew, 0, "PASS");
    ASSERT_TRUE(w.append(r).ok());
  }
  session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && sh -c 'exec " + rezudid() +
                                                     " DEMO.LIS'; echo EXIT=$?; exec sleep 600");
  tmuxtest::TmuxSession& s = *session_;
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitFor("Cislo kola")) << s.capture();
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Tisk  Nastaveni  Prevzit")) << s.capture();
  s.sendKeys({"p"});
  ASSERT_TRUE(s.waitFor("Prevzit ze stolku")) << s.capture();
  EXPECT_NE(s.capture().find("Ze stolku  : NS   1  EW   8   0   pas"), std::string::npos) << s.capture();
  s.sendKeys({"p"});
  ASSERT_TRUE(s.waitFor("Prevzato   :    1 (na prazdne radky 0, misto zapsanych 1)")) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor("Tisk  Nastaveni  Prevzit")) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor("Konec prace ?")) << s.capture();
  s.sendKeys({"a"});
  ASSERT_TRUE(s.waitFor("EXIT=0")) << s.capture();
  // Read only after EXIT=0, to check what reached the file. The kind is checked as well as the
  // score, so the 0 must stand as a played result.
  ASSERT_TRUE(scorer::loadRound((dir_ / "DEMO.LIS").string(), h, 1, store).ok());
  EXPECT_EQ(store.at(1, 1).lines[0].scoreNS, 0);
  EXPECT_EQ(store.at(1, 1).lines[0].kindNS, scorer::ResultKind::Played);
}
