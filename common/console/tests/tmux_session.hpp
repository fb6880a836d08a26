#pragma once
// Runs a program in a real terminal for a test: a tmux server of its own
// (so tests never meet each other or the user's sessions), one detached
// window of a fixed size, LANG=C.UTF-8 and SUITE_PRINTER set, keys sent by
// their tmux names (F2, Up, C-Left, C-NPage, BSpace, Escape, C-q ...), and
// the screen read back with capture-pane.  Waits poll the screen until the
// text shows or the time runs out; nothing sleeps blind.
//
//   if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
//   tmuxtest::TmuxSession s("/path/to/program arg");
//   ASSERT_TRUE(s.waitFor("Main menu")) << s.capture();
//   s.sendKeys({"F2", "Enter"});

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace tmuxtest {

using namespace std::chrono_literals;

struct RunResult {
  int status = -1;  // exit code, or -1 when the program could not run
  std::string out;  // what it wrote on standard output
};

// Runs a program (looked up on PATH) with arguments and collects its output.
inline RunResult run(const std::vector<std::string>& argv) {
  RunResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return r;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) r.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A whole file as text ("" when it cannot be read).
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How often what stands in text.
inline size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

inline bool tmuxAvailable() { return run({"tmux", "-V"}).status == 0; }

// A fresh folder for a program run in a pane ("" when none could be made).
inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}
// Removes it once the session has gone; the pane's shell may still be
// writing in it for a moment, so this tries for a second.
inline void removeScratchFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (int i = 0; i < 50 && !dir.empty(); ++i) {
    std::filesystem::remove_all(dir, ec);
    if (!ec) break;
    usleep(20000);
  }
}

// Polls until ready() holds or the time is up.
inline bool pollUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout = 10s) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

class TmuxSession {
 public:
  struct Options {
    int width = 80;
    int height = 25;
    std::vector<std::string> env;  // more NAME=value settings for the program (they win over LANG above)
  };

  // Starts `command` (run by the shell) in a new detached session.
  explicit TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}
  TmuxSession(const std::string& command, const Options& options) {
    static std::atomic<int> counter{0};
    server_ = "suite-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const char* printer = std::getenv("SUITE_PRINTER");
    std::vector<std::string> argv = {"tmux",
                                     "-L",
                                     server_,
                                     "-f",
                                     "/dev/null",
                                     "new-session",
                                     "-d",
                                     "-s",
                                     "main",
                                     "-x",
                                     std::to_string(options.width),
                                     "-y",
                                     std::to_string(options.height),
                                     "-e",
                                     "LANG=C.UTF-8",
                                     "-e",
                                     "LC_ALL=",
                                     "-e",
                                     std::string("SUITE_PRINTER=") + (printer ? printer : "/dev/null")};
    for (const std::string& e : options.env) {
      argv.push_back("-e");
      argv.push_back(e);
    }
    argv.push_back(command);
    started_ = run(argv).status == 0;
    // The session keeps its size whatever clients come and go.
    if (started_) tmux({"set-option", "-g", "window-size", "manual"});
  }
  ~TmuxSession() { tmux({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  const std::string& server() const { return server_; }

  // Keys by their tmux names, one after another.
  void sendKeys(std::initializer_list<std::string_view> keys) const {
    for (std::string_view k : keys) tmux({"send-keys", "-t", "main", std::string(k)});
  }
  // Text typed as it is (UTF-8 included).
  void sendText(std::string_view text) const { tmux({"send-keys", "-t", "main", "-l", std::string(text)}); }

  // The pane's text, one line per screen line; withAttributes keeps the
  // colour escape sequences.
  std::string capture(bool withAttributes = false) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (withAttributes) args.push_back("-e");
    return tmux(args).out;
  }
  // The lines of the pane (from 1).
  std::string line(int n) const {
    std::string all = capture();
    size_t pos = 0;
    for (int i = 1; i < n && pos != std::string::npos; ++i) {
      pos = all.find('\n', pos);
      if (pos != std::string::npos) ++pos;
    }
    if (pos == std::string::npos || pos >= all.size()) return "";
    return all.substr(pos, all.find('\n', pos) - pos);
  }

  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = 10s) const {
    return waitUntil([&](const std::string& screen) { return screen.find(text) != std::string::npos; }, timeout);
  }
  bool waitUntil(const std::function<bool(const std::string&)>& ready, std::chrono::milliseconds timeout = 10s) const {
    return pollUntil([&] { return ready(capture()); }, timeout);
  }

  // A tmux format of the pane, e.g. "#{alternate_on}" or "#{pane_pid}".
  std::string display(const std::string& format) const {
    std::string out = tmux({"display-message", "-p", "-t", "main", format}).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  void resize(int width, int height) const {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
  }
  // Ends the session: the terminal closes and its programs get SIGHUP.
  void kill() const { tmux({"kill-session", "-t", "main"}); }
  bool alive() const { return tmux({"has-session", "-t", "main"}).status == 0; }

 private:
  RunResult tmux(std::vector<std::string> args) const {
    std::vector<std::string> argv = {"tmux", "-L", server_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
  }

  std::string server_;
  bool started_ = false;
};

// For a program started from the pane's shell after `stty -g > before`:
// once it has ended, checks that the shell's terminal is back as it was
// (normal screen, typed text echoes, the same settings).  Returns what is
// wrong, or "" when all is well.
inline std::string shellTerminalProblem(const TmuxSession& s, const std::filesystem::path& before,
                                        const std::filesystem::path& after) {
  if (s.display("#{alternate_on}") != "0") return "still on the alternate screen:\n" + s.capture();
  s.sendText("stty -g > " + after.string() + "; echo saved-settings");
  s.sendKeys({"Enter"});
  // Typed text echoes again: the command shows once as typed and once as output.
  if (!s.waitUntil([](const std::string& screen) { return countOf(screen, "saved-settings") >= 2; }))
    return "typed text does not echo:\n" + s.capture();
  if (!pollUntil([&] { return !readFile(after).empty(); })) return "stty wrote nothing";
  if (readFile(after) != readFile(before))
    return "terminal settings differ:\nbefore " + readFile(before) + "after  " + readFile(after);
  return "";
}

}  // namespace tmuxtest
