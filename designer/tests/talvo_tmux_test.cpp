// The real talvo binary in a real terminal: an 80x25 tmux pane of its own,
// the box characters and colours on the screen, and the shell's terminal
// exactly as it was once the program has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tmux_session.hpp"

namespace fs = std::filesystem;
using tmuxtest::TmuxSession;
using tmuxtest::readFile;

namespace {

class TalvoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("talvo-tmux-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    TmuxSession::Options o;
    o.env = {"PS1=$ ", "ENV="};
    session_ = std::make_unique<TmuxSession>("sh", o);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find_first_of("$#") != std::string::npos; }))
        << session_->capture();
  }
  void TearDown() override {
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void startTalvo() {
    session_->sendText("cd " + dir_.string() + "; stty -g > before; clear; " + std::string(SUITE_BIN_DIR) +
                       "/talvo; echo EXITED-$?");
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("Vyberte cinnost pomoci sipek a ENTER nebo prvnim pismenem."))
        << session_->capture();
  }

  // After the program has ended: the shell's terminal is as it was before.
  void expectTerminalRestored() {
    EXPECT_EQ(tmuxtest::shellTerminalProblem(*session_, dir_ / "before", dir_ / "after"), "");
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace

TEST_F(TalvoInTmux, DrawsBoxesAndColoursAndRestoresTheTerminal) {
  startTalvo();
  EXPECT_EQ(session_->line(1), "   =================== T A L V O   ==================== ver. 1.42");
  EXPECT_EQ(session_->line(2), "Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec");
  std::string coloured = session_->capture(true);
  EXPECT_NE(coloured.find("41m"), std::string::npos) << coloured;  // the menu bar on red
  EXPECT_NE(coloured.find("47m"), std::string::npos) << coloured;  // hint line and current item on grey

  // Cursor keys move along the menu bar; Enter opens the item's message
  // box in its double frame, and Escape takes it away again.
  session_->sendKeys({"Right", "Right", "Right", "Right", "Right", "Left", "Enter"});  // Ulozeni
  ASSERT_TRUE(session_->waitFor("Neni co ukladat.")) << session_->capture();
  EXPECT_EQ(session_->line(11), "╔" + [] {
    std::string s;
    for (int i = 0; i < 77; ++i) s += "═";
    return s;
  }() + "╗");
  EXPECT_EQ(session_->line(12).substr(0, std::string("║Neni co ukladat.").size()), "║Neni co ukladat.");
  EXPECT_NE(session_->line(13).find("╝"), std::string::npos) << session_->capture();
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find("Neni co ukladat") == std::string::npos; }))
      << session_->capture();

  // Konec ends the program with code 0 and gives the shell its terminal back.
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  expectTerminalRestored();
}

TEST_F(TalvoInTmux, EndsOnSigtermWithTheTerminalRestored) {
  startTalvo();
  session_->sendText("u");  // a message box is open when the signal comes
  ASSERT_TRUE(session_->waitFor("Neni co ukladat.")) << session_->capture();
  std::string shell = session_->display("#{pane_pid}");
  tmuxtest::RunResult child = tmuxtest::run({"pgrep", "-P", shell, "talvo"});
  ASSERT_EQ(child.status, 0) << "talvo is not running under the pane's shell";
  tmuxtest::run({"kill", "-TERM", child.out.substr(0, child.out.find('\n'))});
  ASSERT_TRUE(session_->waitFor("EXITED-143")) << session_->capture();
  expectTerminalRestored();
}

// The director's road on the real binary: create a Mitchell, save it, end;
// start again, find it in the catalog by its tables, load it, export it.
TEST_F(TalvoInTmux, SavedMovementIsFoundInTheCatalogAfterARestart) {
  startTalvo();
  session_->sendText("vMitchell 7");
  session_->sendKeys({"Enter"});
  for (const char* count : {"7", "7", "7", "2"}) {
    session_->sendText(count);
    session_->sendKeys({"Enter"});
  }
  ASSERT_TRUE(session_->waitFor("Uvedte oznaceni sekce")) << session_->capture();
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("Bude to Mitchell?")) << session_->capture();
  session_->sendText("a");
  ASSERT_TRUE(session_->waitFor("S preskokem?")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor(" 7 stolu,  7 sestav")) << session_->capture();
  session_->sendText("u");
  ASSERT_TRUE(session_->waitFor("BEZJMENA.MDF")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("T A L V O  BEZJMENA.MDF")) << session_->capture();
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();

  startTalvo();
  session_->sendText("n7");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Pocet sestav :")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("BEZJMENA.MDF Mitchell 7")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("T A L V O  BEZJMENA.MDF")) << session_->capture();
  session_->sendText("e");
  ASSERT_TRUE(session_->waitFor("Odshora")) << session_->capture();
  session_->sendText("o");
  ASSERT_TRUE(session_->waitFor("Chcete toto stridani pripsat")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("STRIDANI.PNU")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Vyberte cinnost pomoci sipek")) << session_->capture();
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  EXPECT_NE(readFile(dir_ / "STRIDANI.PNU").find(" 1 (board)   N    S    E    W Relay Table Round"), std::string::npos);
  EXPECT_NE(readFile(dir_ / "TALVO.CAT").find("BEZJMENA.MDF  P   7   7  Mitchell 7"), std::string::npos);
  expectTerminalRestored();
}
