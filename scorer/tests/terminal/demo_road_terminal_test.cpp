// The demo roads in a real terminal: the shipped demo tournament opened
// with the real rezudid; "Tisk", "Vysledky" puts the ranking with the
// pairs' names in the print file, F3 in the entry screen a board's deal
// diagram above its traveller.
#include <gtest/gtest.h>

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
    session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + rezudid() +
                                                       " DEMO.LIS; echo EXIT=$?; exec sleep 600");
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
