// The programs as the Debian package installs them: run from the folder
// into which the package was unpacked (SUITE_PACKAGE_ROOT), on the
// package's own example files.  The command-line tools convert and draw
// deals; rezudid, talvo and obrat start and end in a real terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "about/about.hpp"
#include "text/concat.hpp"
#include "tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using tmuxtest::readFile;

// Expected results come from the source tree; only the programs and the demo come from the
// package.
const fs::path kGolden = fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden";

// An unset variable gives an empty path, which the directory check in SetUp is there to catch.
fs::path packageRoot() {
  const char* root = std::getenv("SUITE_PACKAGE_ROOT");
  return root ? fs::path(root) : fs::path();
}

// Standard output and error are kept apart, because the tests check which of the two a program
// writes to.
struct Result {
  int code = -1;
  std::string out, err;
};

// Gives each test its own scratch folder and two ways to start a program: run waits for it and
// collects its output, startInTerminal leaves it running for the test to type into.
class InstalledPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(packageRoot() / "usr/bin"))
        << "SUITE_PACKAGE_ROOT must name an unpacked package (ctest runs this after package.build)";
    dir_ = tmuxtest::makeScratchFolder("installed");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    // The session goes first, because its shell works inside the folder that is removed next.
    session_.reset();
    tmuxtest::removeScratchFolder(dir_);
  }

  // The programs start after a change of folder, so SUITE_PACKAGE_ROOT has to be an absolute path.
  static std::string program(const std::string& name) { return (packageRoot() / "usr/bin" / name).string(); }

  // Runs an installed program in the scratch folder, without a terminal.
  Result run(const std::string& name, const std::vector<std::string>& args) const {
    const fs::path outFile = dir_ / ".stdout", errFile = dir_ / ".stderr";
    const std::string exe = program(name);
    pid_t pid = fork();
    if (pid == 0) {
      // The child leaves by _exit, so it doesn't run the test program's exit handlers or flush its
      // buffers a second time. 126 and 127 tell a failed change of folder and a failed start
      // apart.
      if (chdir(dir_.c_str()) != 0) _exit(126);
      int in = open("/dev/null", O_RDONLY);
      // Output goes to files, not pipes: the parent reads only after the child has ended, and a
      // full pipe would block the child for good.
      int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(o, 1);
      dup2(e, 2);
      // execv wants writable strings and a null pointer after the last one; the copy provides the
      // first without touching args.
      std::vector<std::string> copy = args;
      std::vector<char*> argv{const_cast<char*>(exe.c_str())};
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    // A program killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
  }

  // Starts an installed program in the scratch folder in a tmux pane;
  // when it ends the pane shows "[exit N]".
  void startInTerminal(const std::string& name, const std::string& args = "") {
    // The echo puts the exit code on the screen, and the sleep keeps the pane open long enough for
    // waitFor to find it. Folder and program are quoted; args is not, so the shell splits it at
    // spaces.
    session_ = std::make_unique<tmuxtest::TmuxSession>(
        // The scratch folder is the home folder too: a recovery file in the
        // real home would put talvo's note in front of its menu.
        text::concat({"cd '", dir_.string(), "' && HOME='", dir_.string(), "' '", program(name), "' ", args,
                      "; echo \"[exit $?]\"; sleep 600"}));
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(session_->started());
  }

  fs::path dir_;
  std::unique_ptr<tmuxtest::TmuxSession> session_;
};

TEST_F(InstalledPrograms, VersionAndHelpAreAnsweredWithoutATerminal) {
  struct Case {
    std::string program;
    std::string helpStart;  // how the help begins
  };
  const Case cases[] = {
      {"rezudid", "Usage: rezudid [FILE[.LIS]]\n"},
      {"talvo", "Usage: talvo\n"},
      {"obrat", "Usage: obrat\n"},
      {"tessaron", "TESSARON, version 1.1\n"},
      {"melvorin", "\nDeals convertor MELVORIN, v. 1.0\n\nCommand line:  melvorin D|R infile outfile [option]"},
      {"vyvesit", "Usage: vyvesit TOURNAMENT ROUND"},
      {"stolek", "Usage: stolek TOURNAMENT SESSION MOVEMENT.PNU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Result version = run(c.program, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, about::versionText(c.program));
    EXPECT_EQ(version.err, "");
    Result help = run(c.program, {"--help"});
    EXPECT_EQ(help.code, 0);
    // rfind from position 0 can only match at the very start, so this tests a prefix.
    EXPECT_EQ(help.out.rfind(c.helpStart, 0), 0u) << help.out;
    EXPECT_EQ(help.out.back(), '\n') << "the shell's prompt would follow the help on its last line";
    EXPECT_EQ(help.err, "");
  }
  // Nothing was read or written in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // .stdout, .stderr
}

// Without arguments the two tools differ: tessaron prints its usage to standard output and
// succeeds, while melvorin writes to standard error and returns 1.
TEST_F(InstalledPrograms, CommandLineToolsPrintTheirUsage) {
  Result tessaron = run("tessaron", {});
  EXPECT_EQ(tessaron.code, 0);
  EXPECT_EQ(tessaron.out, readFile(kGolden / "tessaron_usage.txt"));
  Result melvorin = run("melvorin", {});
  EXPECT_EQ(melvorin.code, 1);
  EXPECT_EQ(melvorin.out, "");
  EXPECT_NE(melvorin.err.find("Command line:  melvorin D|R infile outfile [option]"), std::string::npos)
      << melvorin.err;
}

TEST_F(InstalledPrograms, CommandLineToolsConvertAndDrawDeals) {
  fs::copy_file(kGolden / "five_deals.roz", dir_ / "DEALS.ROZ");
  EXPECT_EQ(run("melvorin", {"D", "DEALS.ROZ", "DEALS.DUP"}).code, 0);
  // Five deals of 156 bytes each, 780 in all.
  EXPECT_EQ(fs::file_size(dir_ / "DEALS.DUP"), 5 * 156u);
  EXPECT_EQ(run("melvorin", {"R", "DEALS.DUP", "BACK.ROZ"}).code, 0);
  // Converting there and back must give the same bytes; tessaron then draws from this result, not
  // from the original.
  EXPECT_EQ(readFile(dir_ / "BACK.ROZ"), readFile(kGolden / "five_deals.roz"));
  EXPECT_EQ(run("tessaron", {"BACK.ROZ", "DEALS.TXT"}).code, 0);
  EXPECT_EQ(readFile(dir_ / "DEALS.TXT"), readFile(kGolden / "five_deals_row4.txt"));
}

TEST_F(InstalledPrograms, RezudidOpensTheInstalledDemoAndEnds) {
  if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const fs::path demo = packageRoot() / "usr/share/doc/bridge-suite/examples/demo";
  // The demo is copied because the program runs in the scratch folder, and the unpacked package
  // stays as it was.
  for (const char* file : {"DEMO.LIS", "JMENA.TXT", "REZUDID.CFG"}) fs::copy_file(demo / file, dir_ / file);
  ASSERT_NO_FATAL_FAILURE(startInTerminal("rezudid", "DEMO.LIS"));
  ASSERT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
  session_->sendKeys({"Enter"});
  // Each key waits for the screen it belongs to; sent earlier, it could reach the one before.
  ASSERT_TRUE(session_->waitFor("Zapisovani")) << session_->capture();
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
  session_->sendKeys({"a"});
  EXPECT_TRUE(session_->waitFor("[exit 0]")) << session_->capture();
}

TEST_F(InstalledPrograms, TalvoShowsItsMenuAndEnds) {
  if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_NO_FATAL_FAILURE(startInTerminal("talvo"));
  ASSERT_TRUE(session_->waitFor("Vytvoreni")) << session_->capture();
  ASSERT_TRUE(session_->waitFor("T A L V O")) << session_->capture();
  // One of the main menu's choosing letters, for the item "Konec"; no Enter is needed.
  session_->sendKeys({"k"});
  EXPECT_TRUE(session_->waitFor("[exit 0]")) << session_->capture();
}

TEST_F(InstalledPrograms, ObratTurnsAMovementFile) {
  if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const fs::path data = fs::path(SUITE_SOURCE_DIR) / "boardturn/tests/data";
  fs::copy_file(data / "TURNAJ.PNU", dir_ / "TURNAJ.PNU");
  ASSERT_NO_FATAL_FAILURE(startInTerminal("obrat"));
  ASSERT_TRUE(session_->waitFor("(bez .PNU):")) << session_->capture();
  // The answers go in one after another without waiting for the questions between them. The file
  // name is given without its extension, as the prompt asks.
  for (const char* answer : {"TURNAJ", "12", "3"}) {
    session_->sendText(answer);
    session_->sendKeys({"Enter"});
  }
  ASSERT_TRUE(session_->waitFor("Upravený soubor se jmenuje TURNAJ.PNV")) << session_->capture();
  // Read only after the closing message has appeared, since the program is still running at this
  // point.
  EXPECT_EQ(readFile(dir_ / "TURNAJ.PNV"), readFile(data / "TURNAJ_AFTER3.PNV"));
  session_->sendKeys({"Enter"});
  EXPECT_TRUE(session_->waitFor("[exit 0]")) << session_->capture();
}

}  // namespace
