// The real rezudid in a real terminal (tmux): creating a tournament with
// the real keys, the double frame in Unicode box characters, and the
// terminal restored after a normal end, SIGTERM and SIGHUP.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rezudid_terminal.hpp"
#include "scorer/header.hpp"

namespace fs = std::filesystem;

namespace {

class RezudidTerminal : public scorer::testing::RezudidTerminalTest {
 protected:
  // Starts rezudid with args in the scratch folder; the shell around it
  // records the terminal settings before and after, and the exit code.
  void start(const std::string& args, const std::string& limits = "") {
    std::string inner = limits + "echo $$ > pid; exec " + rezudid() + " " + args;
    std::string cmd = "cd " + dir_.string() + " && stty -a > before.txt; sh -c '" + inner +
                      "'; echo EXIT=$?; stty -a > after.txt; echo DONE; exec sleep 600";
    session_ = std::make_unique<tmuxtest::TmuxSession>(cmd);
    ASSERT_TRUE(session_->started());
  }
  // After the program ended: its code, the terminal as it was, normal screen.
  void expectRestored(const std::string& exitLine) {
    ASSERT_TRUE(session_->waitFor("DONE")) << session_->capture();
    EXPECT_NE(session_->capture().find(exitLine), std::string::npos) << session_->capture();
    EXPECT_EQ(session_->display("#{alternate_on}"), "0");
    EXPECT_EQ(tmuxtest::readFile(dir_ / "before.txt"), tmuxtest::readFile(dir_ / "after.txt"));
  }
  // Answers the creation questions, then waits for what should follow.
  void createDemoLikeTournament(const std::string& then = "Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni",
                                const std::string& name = "Zkouska") {
    ASSERT_TRUE(session_->waitFor("Soubor neexistuje, zalozit ?")) << session_->capture();
    session_->sendKeys({"a"});
    ASSERT_TRUE(session_->waitFor("Nazev turnaje")) << session_->capture();
    session_->sendText(name);
    session_->sendKeys({"Enter", "p"});
    ASSERT_TRUE(session_->waitFor("Pocet kol")) << session_->capture();
    session_->sendKeys({"1", "Enter", "2", "Enter", "1", "Enter"});
    ASSERT_TRUE(session_->waitFor(then)) << session_->capture();
  }
};

}  // namespace

TEST_F(RezudidTerminal, CreatesATournamentDrawsTheFrameAndEndsRestored) {
  start("T");
  createDemoLikeTournament();
  std::string screen = session_->capture();
  EXPECT_NE(screen.find("╔═══"), std::string::npos) << screen;
  EXPECT_NE(screen.find("║Nazev turnaje : Zkouska"), std::string::npos) << screen;
  EXPECT_NE(screen.find("╚═══"), std::string::npos) << screen;
  EXPECT_EQ(static_cast<long long>(fs::file_size(dir_ / "T.LIS")), scorer::tournamentFileSize(1, 2));
  // The menu moves with the real cursor keys, and Esc asks before ending.
  session_->sendKeys({"Right", "Left", "Escape"});
  ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
  session_->sendKeys({"a"});
  expectRestored("EXIT=0");
}

// Under a file-size limit the new tournament file cannot be written: the
// director is told why, no half file or temporary is left, and the
// program ends by itself with the terminal restored.
TEST_F(RezudidTerminal, AFileSizeLimitIsToldNotAKill) {
  start("T", "ulimit -f 8; ");  // 8 blocks of 512 bytes: far less than a tournament file
  createDemoLikeTournament("nebyl zalozen");
  EXPECT_NE(session_->capture().find("File too large"), std::string::npos) << session_->capture();
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"before.txt", "pid"}));
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("nebyl nacten")) << session_->capture();
  session_->sendKeys({"Escape"});
  expectRestored("EXIT=1");  // no tournament to work on: the program ends, as for any unusable file
}

TEST_F(RezudidTerminal, SigtermAndSighupEndWithTheTerminalRestored) {
  for (auto [sig, code] : {std::pair{SIGTERM, "EXIT=143"}, std::pair{SIGHUP, "EXIT=129"}}) {
    SCOPED_TRACE(code);
    fs::remove(dir_ / "pid");
    start("T");
    if (!fs::exists(dir_ / "T.LIS")) {
      createDemoLikeTournament();
    } else {
      ASSERT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
      session_->sendKeys({"Enter"});
      ASSERT_TRUE(session_->waitFor("Kolo  Stridani")) << session_->capture();
    }
    pid_t pid = programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, sig), 0);
    expectRestored(code);
    session_.reset();
  }
}

TEST_F(RezudidTerminal, TooSmallTerminalGetsAMessageNotABrokenScreen) {
  tmuxtest::TmuxSession::Options small;
  small.width = 60;
  small.height = 20;
  session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + rezudid() + " T", small);
  ASSERT_TRUE(session_->started());
  ASSERT_TRUE(session_->waitFor("80x25")) << session_->capture();
  session_->resize(80, 25);
  ASSERT_TRUE(session_->waitFor("Soubor neexistuje, zalozit ?")) << session_->capture();
}

// --help and --version are answered on standard output; any other
// argument beginning with "-" is refused on standard error and no file is
// created, while a tournament file named "-x.LIS" opens as ./-x.LIS.
TEST_F(RezudidTerminal, OptionsAreAnsweredOrRefusedAndADashFileOpensWithItsFolder) {
  struct Case {
    std::string args;
    std::string exitLine, out, err;
  };
  const Case cases[] = {
      {"--version", "EXIT=0", "rezudid (bridge-suite) ", ""},
      {"--help", "EXIT=0", "Usage: rezudid [FILE[.LIS]]\n", ""},
      {"-x", "EXIT=1", "", "Pouziti: rezudid [SOUBOR[.LIS]]\n"},
      {"--help T", "EXIT=1", "", "Pouziti: rezudid [SOUBOR[.LIS]]\n"},
      {"T -x", "EXIT=1", "", "Pouziti: rezudid [SOUBOR[.LIS]]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    start(c.args + " > out.txt 2> err.txt");
    ASSERT_NO_FATAL_FAILURE(expectRestored(c.exitLine));
    const std::string out = tmuxtest::readFile(dir_ / "out.txt");
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    if (c.out.empty()) {
      EXPECT_EQ(out, "");
    }
    EXPECT_EQ(tmuxtest::readFile(dir_ / "err.txt"), c.err);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"after.txt", "before.txt", "err.txt", "out.txt", "pid"}));
    session_.reset();
  }

  start("./-x.LIS");
  createDemoLikeTournament();
  EXPECT_TRUE(fs::exists(dir_ / "-x.LIS"));
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
  session_->sendKeys({"a"});
  expectRestored("EXIT=0");
  session_.reset();
  start("./-x.LIS");
  ASSERT_TRUE(session_->waitFor("Nazev turnaje : Zkouska")) << session_->capture();
  EXPECT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
}

// A tournament name typed with Czech letters is stored in Kamenicky bytes
// and shown whole after a restart; a character the page lacks (the euro
// sign) is not taken.
TEST_F(RezudidTerminal, CzechLettersOfATypedNameAreKeptAndShownAfterARestart) {
  start("T");
  createDemoLikeTournament("Nazev turnaje : Klubový večer úterý", "Klubový večer€ úterý");
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
  session_->sendKeys({"a"});
  expectRestored("EXIT=0");
  EXPECT_EQ(tmuxtest::readFile(dir_ / "T.LIS").substr(0, 20),
            "\x13Klubov\x98 ve\x87"
            "er \xA3ter\x98");

  session_.reset();
  start("T");
  ASSERT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
  EXPECT_NE(session_->capture().find("Nazev turnaje : Klubový večer úterý"), std::string::npos) << session_->capture();
}
