// The real rezudid in a real terminal (tmux): loading a movement file
// through "Stridani" and typing a correction in "Korekce", with the real
// keys, checked in the files the program leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../common/console/tests/tmux_session.hpp"
#include "core/corrections_file.hpp"
#include "core/movement_file.hpp"
#include "core/tournament_file.hpp"

namespace fs = std::filesystem;
using namespace scorer;

namespace {

class ScorerFilesTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    std::string tmpl = (fs::temp_directory_path() / "rezudid-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Header h;
    h.setName("Terminal");
    h.setRounds(1);
    h.setSections(2);
    h.setBoardsPerRound(kBoardsPerRound);
    h.applySignature();
    ASSERT_TRUE(createTournamentFile((dir_ / "T.LIS").string(), h).ok());
  }
  void TearDown() override {
    session_.reset();
    std::error_code ec;
    for (int i = 0; i < 50 && !dir_.empty(); ++i) {
      fs::remove_all(dir_, ec);
      if (!ec) break;
      usleep(20000);
    }
  }
  // Starts rezudid on T.LIS, round 1, and waits for the main menu.
  void start() {
    std::string bin = std::string(SUITE_BIN_DIR) + "/rezudid";
    session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + bin +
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
    ASSERT_TRUE(session_->waitFor("EXIT=0")) << session_->capture();
  }
  std::string bytes(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::unique_ptr<tmuxtest::TmuxSession> session_;
};

}  // namespace

TEST_F(ScorerFilesTerminal, LoadsAMovementFile) {
  const std::vector<movement::Block> blocks = {{2, 7, {{3, 0, 103, 0, 1, 0, 0}}}, {1, 1, {{1, 0, 101, 0, 0, 0, 0}}}};
  std::ofstream(dir_ / "T.PNU", std::ios::binary) << movement::formatMovement(blocks);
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
  session_->sendKeys({"Right", "Right", "Right", "Enter"});
  ASSERT_TRUE(session_->waitFor("Pridani Oprava Smazani Konec: O")) << session_->capture();
  session_->sendKeys({"p", "Enter"});
  ASSERT_TRUE(session_->waitFor("Nedovolene vypujcovani krabic")) << session_->capture();
  session_->sendText("12");
  session_->sendKeys({"Enter", "Enter"});
  session_->sendText("3");
  session_->sendKeys({"Enter"});
  session_->sendText("12");
  session_->sendKeys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(session_->waitFor("->   1  12   1     3    12    25.00  Nedovolene vypujcovani krabic"))
      << session_->capture();
  session_->sendKeys({"k", "Enter"});
  quit();
  EXPECT_EQ(bytes("T.kor"),
            std::string(kCorrectionsTitle) + "\r\n" +
                formatCorrectionLine(Correction{12, 1, 1, 3, 12, 25, "Nedovolene vypujcovani krabic"}, 1) + "\r\n");
}
