// obrat in a real terminal: the Czech texts arrive as UTF-8 on the pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts obrat in the scratch folder and waits for its first question.
  // When it ends, the pane shows "[exit N]" and stays for the test to read.
  void start() {
    session_ = std::make_unique<tmuxtest::TmuxSession>("cd '" + folder_.path().string() + "' && '" + kObrat +
                                                       "'; echo \"[exit $?]\"; sleep 600");
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitFor("(bez .PNU):")) << session_->capture();
  }
  // Types an answer, ends it with Enter and waits for what should follow
  // (capture-pane drops the blanks at the end of a line).
  void answer(const std::string& typed, const std::string& next) {
    session_->sendText(typed);
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor(next)) << session_->capture();
  }

  sample::ScratchFolder folder_;
  std::unique_ptr<tmuxtest::TmuxSession> session_;
};

TEST_F(ObratInTerminal, DialogueShowsItsCzechTextsAndTurnsTheFile) {
  fs::copy_file(kDataDir + "TURNAJ.PNU", "TURNAJ.PNU");
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_NE(session_->capture().find("Provedení obratu krabic v souboru *.PNU\n\nJméno souboru (bez .PNU):"),
            std::string::npos)
      << session_->capture();

  ASSERT_NO_FATAL_FAILURE(answer("TURNAJ", "Počet stolů:"));
  ASSERT_NO_FATAL_FAILURE(answer("12", "Doporučen obrat po kole č. 8\nObrat po kole č.:"));
  ASSERT_NO_FATAL_FAILURE(answer("3", "Upravený soubor se jmenuje TURNAJ.PNV\n\nStiskněte libovolnou klávesu"));
  EXPECT_EQ(readFile("TURNAJ.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));

  session_->sendKeys({"Space"});
  EXPECT_TRUE(session_->waitFor("[exit 0]")) << session_->capture();
}

TEST_F(ObratInTerminal, CzechLettersTypedIntoTheFileName) {
  fs::copy_file(kDataDir + "TURNAJ.PNU", "Kolín.PNU");
  ASSERT_NO_FATAL_FAILURE(start());
  session_->sendText("Kolín");
  ASSERT_TRUE(session_->waitFor("(bez .PNU): Kolín")) << session_->capture();
  ASSERT_NO_FATAL_FAILURE(answer("", "Počet stolů:"));
  ASSERT_NO_FATAL_FAILURE(answer("8", "Obrat po kole č.:"));
  ASSERT_NO_FATAL_FAILURE(answer("3", "Upravený soubor se jmenuje Kolín.PNV"));
  EXPECT_EQ(readFile("Kolín.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));
  session_->sendKeys({"Enter"});
  EXPECT_TRUE(session_->waitFor("[exit 0]")) << session_->capture();
}

}  // namespace
}  // namespace boardturn
