// --watch: the real program left running publishes the round again each
// time rezudid writes its results file, until Ctrl+C.  The test waits for
// files to change (inotify, with one bound on the whole wait), never for
// a stretch of time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "fileio/fileio.hpp"
#include "scratch_round.hpp"

namespace vyvesit::testing {
namespace {

class Watch : public ScratchRound {
 protected:
  void SetUp() override {
    ScratchRound::SetUp();
    changes_ = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(changes_, 0);
    ASSERT_GE(::inotify_add_watch(changes_, dir_.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE), 0);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (changes_ >= 0) ::close(changes_);
    ScratchRound::TearDown();
  }

  void start(const std::vector<std::string>& args) {
    const std::string binary = std::string(SUITE_BIN_DIR) + "/vyvesit";
    const fs::path out = dir_ / "watch.out", err = dir_ / "watch.err";
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ASSERT_GT(pid_, 0);
  }

  // Waits until the condition holds, looking again whenever a file of the
  // folder changes; false when the whole wait passes its bound.
  bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{changes_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) > 0) {
        char buffer[4096];
        if (::read(changes_, buffer, sizeof buffer) < 0) return false;
      }
    }
    return true;
  }

  std::string page() const { return readBytes(dir_ / "round1.html"); }

  int changes_ = -1;
  pid_t pid_ = -1;
};

TEST_F(Watch, EachNewResultsFileIsPublishedUntilCtrlC) {
  // Started before the round is scored: told, and still watching.
  start({kTournament, "1", "--html", "round1.html", "--date", "2026-12-23", "--threads", "2", "--watch"});
  ASSERT_TRUE(waitUntil([&] { return readBytes(dir_ / "watch.err").find("is not scored yet") != std::string::npos; }))
      << readBytes(dir_ / "watch.err");
  EXPECT_NE(readBytes(dir_ / "watch.out").find("vyvesit: watching DEMO.VY1 (Ctrl+C ends)\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));

  scoreRound();  // "Tisk", "Vysledky"
  ASSERT_TRUE(waitUntil([&] { return fs::exists(dir_ / "round1.html"); })) << readBytes(dir_ / "watch.err");
  ASSERT_TRUE(waitUntil([&] {
    return readBytes(dir_ / "watch.out").find("analysed double dummy") != std::string::npos;
  }));
  const std::string first = page();
  EXPECT_NE(first.find("</html>\n"), std::string::npos);

  // A score mended and the round scored again: the page follows.
  changeScore(3, 1, 2, 62);
  scoreRound();
  ASSERT_TRUE(waitUntil([&] { return page() != first; })) << readBytes(dir_ / "watch.err");
  EXPECT_NE(page().find("</html>\n"), std::string::npos);  // replaced whole, never seen half written
  ASSERT_TRUE(waitUntil([&] { return readBytes(dir_ / "watch.out").find("(14 from DEMO.ddc)") != std::string::npos; }))
      << readBytes(dir_ / "watch.out");

  ASSERT_EQ(::kill(pid_, SIGINT), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
  pid_ = -1;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(fileio::temporariesOf((dir_ / "round1.html").string()).empty());
}

// The tables' results come in while the round stands scored: each
// append to the session's table journal brings its contract to the page.
TEST_F(Watch, AGrowingTableJournalIsPublishedAsItGrows) {
  using scorer::testing::tableResult;
  makeTournament(scorer::TournamentKind::Pairs, 1);
  playBoard(1, 1, {{1, 0, 4, 0, 42}, {2, 0, 5, 0, 45}});
  scoreRound();
  appendTableResults({tableResult(1, 1, 1, 4, 420, "4S", 'N', 10)});
  start({kTournament, "1", "--html", "round1.html", "--date", "2026-12-23", "--no-analysis", "--watch"});
  ASSERT_TRUE(waitUntil([&] { return page().find("4&spades; S =") != std::string::npos; }))
      << readBytes(dir_ / "watch.err");
  EXPECT_EQ(page().find("4&spades; S +1"), std::string::npos);
  appendTableResults({tableResult(1, 2, 2, 5, 450, "4S", 'N', 11)});  // stolek appends in place
  ASSERT_TRUE(waitUntil([&] { return page().find("4&spades; S +1") != std::string::npos; }))
      << readBytes(dir_ / "watch.err");
  EXPECT_NE(page().find("</html>\n"), std::string::npos);
}

// A tournament that cannot be read is no round to wait for.
TEST_F(Watch, AFileThatCannotBeReadEndsTheWatchAtOnce) {
  start({"NONE.LIS", "1", "--html", "round1.html", "--watch"});
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
  pid_ = -1;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace vyvesit::testing
