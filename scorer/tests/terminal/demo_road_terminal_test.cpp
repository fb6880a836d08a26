// The demo roads in a real terminal: the shipped demo tournament opened
// with the real rezudid; "Tisk", "Vysledky" puts the ranking with the
// pairs' names in the print file, F3 in the entry screen a board's deal
// diagram above its traveller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "rezudid_terminal.hpp"

namespace fs = std::filesystem;
using scorer::testing::RezudidTerminalTest;

class DemoRoadTerminal : public RezudidTerminalTest {
 protected:
  static constexpr const char* kMainMenu = "Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni";

  // The demo's files copied, rezudid started on DEMO.LIS and round 1 opened.
  void openDemo() {
    for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ"})
      fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "examples/demo" / f, dir_ / f);
    session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && sh -c 'echo $$ > pid; exec " +
                                                       rezudid() + " DEMO.LIS'; echo EXIT=$?; exec sleep 600");
    tmuxtest::TmuxSession& s = *session_;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitFor("Cislo kola")) << s.capture();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitFor(kMainMenu)) << s.capture();
  }

  // From the main menu: Esc and "a" end the program.
  void leave() {
    tmuxtest::TmuxSession& s = *session_;
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitFor("Konec prace ?")) << s.capture();
    s.sendKeys({"a"});
    ASSERT_TRUE(s.waitFor("EXIT=0")) << s.capture();
  }

  std::string printed() const { return tmuxtest::readFile(dir_ / "TISK.TXT"); }
};

TEST_F(DemoRoadTerminal, RankingInThePrintFile) {
  ASSERT_NO_FATAL_FAILURE(openDemo());
  tmuxtest::TmuxSession& s = *session_;
  s.sendKeys({"t"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"v"});
  ASSERT_TRUE(s.waitFor("Soubor pro tisk")) << s.capture();
  EXPECT_TRUE(fs::exists(dir_ / "DEMO.VY1"));  // scored before anything is printed
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Po linkach?")) << s.capture();
  s.sendKeys({"n"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor(kMainMenu)) << s.capture();
  ASSERT_NO_FATAL_FAILURE(leave());
  const std::string text = printed();
  EXPECT_NE(text.find("     Demo - Mitchell 2 sekce\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Rank   No          Pair                                 Result"), std::string::npos);
  EXPECT_NE(text.find("  1.   13  Vanek - Urban"), std::string::npos) << text;
}

// F3 on board 1 of the entry screen prints the board's deal from DEMO.ROZ
// above its traveller.
TEST_F(DemoRoadTerminal, PrintKeyPutsTheDiagramAboveTheTraveller) {
  ASSERT_NO_FATAL_FAILURE(openDemo());
  tmuxtest::TmuxSession& s = *session_;
  s.sendKeys({"z"});
  ASSERT_TRUE(s.waitFor("Rozdani  1  Sekce A")) << s.capture();
  s.sendKeys({"F3"});
  ASSERT_TRUE(s.waitFor("Soubor pro tisk")) << s.capture();
  s.sendKeys({"Enter"});
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return printed().find("Board No  1") != std::string::npos; })) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor(kMainMenu)) << s.capture();
  ASSERT_NO_FATAL_FAILURE(leave());
  const std::string text = printed();
  const size_t diagram = text.find("                 | DEAL 1     QT9752          N/-- |                  \r\n");
  ASSERT_NE(diagram, std::string::npos) << text;
  EXPECT_LT(diagram, text.find("Board No  1"));
  EXPECT_NE(text.find("                 +--S------------------------------+                  \r\n"
                      "Demo - Mitchell 2 sekce\r\n"
                      "Board No  1"),
            std::string::npos)
      << text;
}

// A print file that is a pipe whose reader has stopped reading: the
// program, stalled in the printout, still ends at once on SIGTERM, with
// the terminal given back.
TEST_F(DemoRoadTerminal, SigtermEndsAPrintoutStalledOnAPipe) {
  ASSERT_NO_FATAL_FAILURE(openDemo());
  tmuxtest::TmuxSession& s = *session_;
  const fs::path pipe = dir_ / "PIPE";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int filler = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'x');
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  ::close(filler);

  s.sendKeys({"z"});
  ASSERT_TRUE(s.waitFor("Rozdani  1  Sekce A")) << s.capture();
  s.sendKeys({"F3"});
  ASSERT_TRUE(s.waitFor("Soubor pro tisk")) << s.capture();
  s.sendText("PIPE");
  s.sendKeys({"Enter"});
  // The printout has begun once the program holds the pipe open.
  const pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  const fs::path fds = fs::path("/proc") / std::to_string(pid) / "fd";
  ASSERT_TRUE(tmuxtest::pollUntil([&] {
    std::error_code ec;
    for (fs::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec))
      if (fs::read_symlink(it->path(), ec) == pipe) return true;
    return false;
  })) << s.capture();
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_TRUE(s.waitFor("EXIT=143", std::chrono::seconds(60))) << s.capture();
  ::close(reader);
}
