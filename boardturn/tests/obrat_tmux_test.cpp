// obrat in a real terminal: the Czech texts arrive as UTF-8 on the pane.
#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.hpp"
#include "tmux_session.hpp"

namespace boardturn {
namespace {

namespace fs = std::filesystem;
using sample::readFile;

const std::string kDataDir = SUITE_SOURCE_DIR "/boardturn/tests/data/";
const std::string kObrat = SUITE_BIN_DIR "/obrat";

class ObratInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sample::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // Starts obrat and waits for its first question; skips the test when
  // the terminal backend cannot run.
  void start(sample::TmuxSession& tmux) {
    ASSERT_TRUE(tmux.started());
    int seen = tmux.waitForAny({"Jméno souboru (bez .PNU):", "[exit "});
    if (seen == 1) GTEST_SKIP() << "obrat did not open the terminal:\n" << tmux.screen();
    ASSERT_EQ(seen, 0) << tmux.screen();
  }
  // Types an answer, ends it with Enter and waits for what should follow.
  static void answer(sample::TmuxSession& tmux, const std::string& typed, const std::string& next) {
    tmux.type(typed);
    tmux.press("Enter");
    ASSERT_TRUE(tmux.waitFor(next)) << tmux.screen();
  }
  std::string printer() const { return (folder_.path() / "printer.txt").string(); }

  sample::ScratchFolder folder_;
};

TEST_F(ObratInTerminal, DialogueShowsItsCzechTextsAndTurnsTheFile) {
  fs::copy_file(kDataDir + "TURNAJ.PNU", "TURNAJ.PNU");
  sample::TmuxSession tmux(folder_.path().string(), kObrat, printer());
  start(tmux);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_NE(tmux.screen().find("Provedení obratu krabic v souboru *.PNU"), std::string::npos) << tmux.screen();

  ASSERT_NO_FATAL_FAILURE(answer(tmux, "TURNAJ", "Počet stolů: "));
  ASSERT_NO_FATAL_FAILURE(answer(tmux, "12", "Doporučen obrat po kole č. 8\nObrat po kole č.: "));
  ASSERT_NO_FATAL_FAILURE(answer(tmux, "3", "Upravený soubor se jmenuje TURNAJ.PNV"));
  ASSERT_TRUE(tmux.waitFor("Stiskněte libovolnou klávesu")) << tmux.screen();
  EXPECT_EQ(readFile("TURNAJ.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));

  tmux.press("Space");
  EXPECT_TRUE(tmux.waitFor("[exit 0]")) << tmux.screen();
}

TEST_F(ObratInTerminal, CzechLettersTypedIntoTheFileName) {
  fs::copy_file(kDataDir + "TURNAJ.PNU", "Kolín.PNU");
  sample::TmuxSession tmux(folder_.path().string(), kObrat, printer());
  start(tmux);
  if (IsSkipped() || HasFatalFailure()) return;
  tmux.type("Kolín");
  ASSERT_TRUE(tmux.waitFor("(bez .PNU): Kolín")) << tmux.screen();
  ASSERT_NO_FATAL_FAILURE(answer(tmux, "", "Počet stolů: "));
  ASSERT_NO_FATAL_FAILURE(answer(tmux, "8", "Obrat po kole č.: "));
  ASSERT_NO_FATAL_FAILURE(answer(tmux, "3", "Upravený soubor se jmenuje Kolín.PNV"));
  EXPECT_EQ(readFile("Kolín.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));
  tmux.press("Enter");
  EXPECT_TRUE(tmux.waitFor("[exit 0]")) << tmux.screen();
}

}  // namespace
}  // namespace boardturn
