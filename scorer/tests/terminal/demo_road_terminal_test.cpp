// The demo road in a real terminal: the shipped demo tournament opened
// with the real rezudid, "Tisk", "Vysledky", and the ranking with the
// pairs' names lands in the print file.
#include <gtest/gtest.h>

#include <filesystem>

#include "rezudid_terminal.hpp"

namespace fs = std::filesystem;
using scorer::testing::RezudidTerminalTest;

class DemoRoadTerminal : public RezudidTerminalTest {};

TEST_F(DemoRoadTerminal, RankingInThePrintFile) {
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT"})
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "examples/demo" / f, dir_ / f);
  session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + rezudid() +
                                                     " DEMO.LIS; echo EXIT=$?; exec sleep 600");
  tmuxtest::TmuxSession& s = *session_;
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitFor("Cislo kola")) << s.capture();
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni")) << s.capture();
  s.sendKeys({"t"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"v"});
  ASSERT_TRUE(s.waitFor("Soubor pro tisk")) << s.capture();
  EXPECT_TRUE(fs::exists(dir_ / "DEMO.VY1"));  // scored before anything is printed
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Po linkach?")) << s.capture();
  s.sendKeys({"n"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"Escape", "Escape"});
  ASSERT_TRUE(s.waitFor("Konec prace ?")) << s.capture();
  s.sendKeys({"a"});
  ASSERT_TRUE(s.waitFor("EXIT=0")) << s.capture();
  const std::string printed = tmuxtest::readFile(dir_ / "TISK.TXT");
  EXPECT_NE(printed.find("     Demo - Mitchell 2 sekce\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Rank   No          Pair                                 Result"), std::string::npos);
  EXPECT_NE(printed.find("  1.   13  Vanek - Urban"), std::string::npos) << printed;
}

// The demo's other road: F3 on board 1 of the entry screen prints the
// board's deal diagram from DEMO.ROZ above its traveller.
TEST_F(DemoRoadTerminal, PrintKeyPutsTheDiagramAboveTheTraveller) {
  for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT", "DEMO.ROZ"})
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "examples/demo" / f, dir_ / f);
  session_ = std::make_unique<tmuxtest::TmuxSession>("cd " + dir_.string() + " && " + rezudid() +
                                                     " DEMO.LIS; echo EXIT=$?; exec sleep 600");
  tmuxtest::TmuxSession& s = *session_;
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitFor("Cislo kola")) << s.capture();
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni")) << s.capture();
  s.sendKeys({"z"});
  ASSERT_TRUE(s.waitFor("Rozdani  1  Sekce A")) << s.capture();
  s.sendKeys({"F3"});
  ASSERT_TRUE(s.waitFor("Soubor pro tisk")) << s.capture();
  s.sendKeys({"Enter"});
  auto printed = [&] { return tmuxtest::readFile(dir_ / "TISK.TXT"); };
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return printed().find("Board No  1") != std::string::npos; })) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni")) << s.capture();
  s.sendKeys({"Escape"});
  ASSERT_TRUE(s.waitFor("Konec prace ?")) << s.capture();
  s.sendKeys({"a"});
  ASSERT_TRUE(s.waitFor("EXIT=0")) << s.capture();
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
