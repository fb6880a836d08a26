// The real rezudid in a real terminal (tmux): loading a movement file
// through "Stridani" and typing a correction in "Korekce", with the real
// keys, checked in the files the program leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scorer/corrections_file.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/tournament_file.hpp"
#include "rezudid_terminal.hpp"

namespace fs = std::filesystem;
using namespace scorer;

namespace {

class ScorerFilesTerminal : public scorer::testing::RezudidTerminalTest {
 protected:
  void SetUp() override {
    RezudidTerminalTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // looked for here before dir_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Header h;
    h.setName("Terminal");
    h.setRounds(1);
    h.setSections(2);
    h.setBoardsPerRound(kBoardsPerRound);
    h.applySignature();
    ASSERT_TRUE(createTournamentFile((dir_ / "T.LIS").string(), h).ok());
  }
  // Starts rezudid on T.LIS, round 1, and waits for the main menu.
  void start() {
    // The shell prints the exit code for quit to wait for, and the sleep keeps the terminal open
    // so the screen can still be read after the program ends.
    session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + rezudid() +
                                                       " T.LIS; echo EXIT=$?; exec sleep 600");
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni")) << session_->capture();
  }
  void quit() {
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
    session_->sendKeys({"a"});
    // Waiting for the exit code means the program has ended before a test reads its files.
    ASSERT_TRUE(session_->waitFor("EXIT=0")) << session_->capture();
  }
};

}  // namespace

TEST_F(ScorerFilesTerminal, LoadsAMovementFile) {
  // Two blocks of one line each, which agrees with the 2 in the load message. The first is for
  // section 2, board 7, and is the one looked up at the end.
  const std::vector<movefile::Block> blocks = {{2, 7, {{3, 0, 103, 0, 1, 0, 0}}}, {1, 1, {{1, 0, 101, 0, 0, 0, 0}}}};
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the program starts.
  std::ofstream(dir_ / "T.PNU", std::ios::binary) << movefile::formatMovement(blocks);
  start();
  session_->sendKeys({"s"});
  ASSERT_TRUE(session_->waitFor("Nacteni")) << session_->capture();
  session_->sendKeys({"n"});
  ASSERT_TRUE(session_->waitFor("Nazev souboru stridani : T.PNU")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Nacteno :      2")) << session_->capture();
  session_->sendKeys({"Escape"});
  quit();
  Header h;
  TravellerStore store;
  ASSERT_TRUE(loadRound((dir_ / "T.LIS").string(), h, 1, store).ok());
  EXPECT_EQ(store.at(7, 2).lines[0].ns, 3);
  EXPECT_EQ(store.at(7, 2).lines[0].ew, 103);
  EXPECT_NE(store.at(7, 2).lines[0].relay, 0);
}

TEST_F(ScorerFilesTerminal, TypesACorrection) {
  start();
  // Three steps right from Kolo reach Korekce.
  session_->sendKeys({"Right", "Right", "Right", "Enter"});
  ASSERT_TRUE(session_->waitFor("Pridani Oprava Smazani Konec: O")) << session_->capture();
  session_->sendKeys({"p", "Enter"});
  ASSERT_TRUE(session_->waitFor("Nedovolene vypujcovani krabic")) << session_->capture();
  session_->sendText("12");
  // An Enter with nothing typed keeps the value offered: the second one here leaves the 1 after
  // 12, and the last two below leave 25.00 and the reason text.
  session_->sendKeys({"Enter", "Enter"});
  session_->sendText("3");
  session_->sendKeys({"Enter"});
  session_->sendText("12");
  session_->sendKeys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(session_->waitFor("->   1  12   1     3    12    25.00  Nedovolene vypujcovani krabic"))
      << session_->capture();
  session_->sendKeys({"k", "Enter"});
  quit();
  // The whole file is compared, so an extra line or another line ending fails too.
  EXPECT_EQ(tmuxtest::readFile(dir_ / "T.kor"),
            std::string(kCorrectionsTitle) + "\r\n" +
                formatCorrectionLine(Correction{12, 1, 1, 3, 12, 25, "Nedovolene vypujcovani krabic"}, 1) + "\r\n");
}
