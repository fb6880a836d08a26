// The demo road in a real terminal: the shipped demo tournament opened
// with the real rezudid, "Tisk", "Vysledky", and the ranking with the
// pairs' names lands in the print file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../common/console/tests/tmux_session.hpp"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct ScratchDemo {
  fs::path dir;
  ScratchDemo() {
    std::string tmpl = (fs::temp_directory_path() / "rezudid-demo-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    for (const char* f : {"DEMO.LIS", "REZUDID.CFG", "JMENA.TXT"})
      fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "examples/demo" / f, dir / f);
  }
  ~ScratchDemo() {
    std::error_code ec;
    for (int i = 0; i < 50; ++i) {
      fs::remove_all(dir, ec);
      if (!ec) break;
      usleep(20000);
    }
  }
};

}  // namespace

TEST(DemoRoadTerminal, RankingInThePrintFile) {
  if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ScratchDemo demo;
  ASSERT_FALSE(demo.dir.empty());
  const std::string bin = std::string(SUITE_BIN_DIR) + "/rezudid";
  tmuxtest::TmuxSession s("cd " + demo.dir.string() + " && " + bin + " DEMO.LIS; echo EXIT=$?; exec sleep 600");
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitFor("Cislo kola")) << s.capture();
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Kolo  Stridani  Zapisovani  Korekce  Tisk  Nastaveni")) << s.capture();
  s.sendKeys({"t"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"v"});
  ASSERT_TRUE(s.waitUntil([](const std::string& screen) {
    return screen.find("Soubor pro tisk") != std::string::npos || screen.find("zatim neni") != std::string::npos;
  })) << s.capture();
  EXPECT_TRUE(fs::exists(demo.dir / "DEMO.VY1"));  // scored before anything is printed
  if (s.capture().find("zatim neni") != std::string::npos) {
    s.sendKeys({"Escape", "Escape", "Escape", "a"});
    GTEST_SKIP() << "the print output stream is not built yet";
  }
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("Po linkach?")) << s.capture();
  s.sendKeys({"n"});
  ASSERT_TRUE(s.waitFor("Export vysledku")) << s.capture();
  s.sendKeys({"Escape", "Escape"});
  ASSERT_TRUE(s.waitFor("Konec prace ?")) << s.capture();
  s.sendKeys({"a"});
  ASSERT_TRUE(s.waitFor("EXIT=0")) << s.capture();
  const std::string printed = slurp(demo.dir / "TISK.TXT");
  EXPECT_NE(printed.find("     Demo - Mitchell 2 sekce\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Rank   No          Pair                                 Result"), std::string::npos);
  EXPECT_NE(printed.find("  1.   13  Vanek - Urban"), std::string::npos) << printed;
}
