// A print output that stops taking text (a pipe whose reader has stopped
// reading, a stalled device or printer) does not hold off a request to
// end: the program ends as from any key wait, with what was typed saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "entry_harness.hpp"
#include "scorer/score_entry.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

// A pipe whose reader is there but reads nothing, already full, so the
// first byte of a printout cannot go out.
struct StalledPipe {
  std::string name;
  int reader = -1;
  explicit StalledPipe(std::string n) : name(std::move(n)) {
    EXPECT_EQ(::mkfifo(name.c_str(), 0644), 0);
    reader = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
    int filler = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
  }
  ~StalledPipe() { ::close(reader); }
};

// Runs the scorer in a child process, so that a program that never ends
// fails the test instead of hanging it; the bound is generous and says
// nothing about speed.  The exit code, or -1 when it had to be killed.
int exitCodeOfRun(const std::string& keys) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    EntryRun r = runEntry(keys);
    ::_exit(r.code);
  }
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Setenv {
  Setenv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~Setenv() { ::unsetenv(name_); }
  const char* name_;
};

}  // namespace

TEST(PrintStall, ARequestToEndEndsAStalledPrintout) {
  struct Case {
    const char* what;
    uint8_t output;
    const char* keysAfterPrintKey;  // the print file's name is taken as proposed
    const char* signal;
    int code;
  };
  const Case cases[] = {
      {"print file is a pipe, SIGTERM", 2, "<Enter>", "<SIGTERM>", 128 + SIGTERM},
      {"print file is a pipe, SIGHUP", 2, "<Enter>", "<SIGHUP>", 128 + SIGHUP},
      {"printer is a pipe, SIGTERM", 0, "", "<SIGTERM>", 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder tmp;
    makeTournament({.sections = 1, .tables = 1, .printFile = "PIPE"});
    writeConfig([&](SettingsBlock& b) { b.bytes[SettingsBlock::kOutput] = c.output; });
    StalledPipe pipe("PIPE");
    const Setenv printer("SUITE_PRINTER", (fs::current_path() / "PIPE").string());
    const int code = exitCodeOfRun(toEntry() + "42<Enter><F3>" + c.keysAfterPrintKey + c.signal);
    ASSERT_EQ(code, c.code);
    const Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
    EXPECT_EQ(resultOf(t.lines[0]).scoreNS, 42);
  }
}
