#pragma once
// A program run in a real terminal: its own tmux server, one 80x25 pane,
// LANG=C.UTF-8 and the printer bound to a file.  Tests wait for text on
// the pane (polling capture-pane) instead of sleeping.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace boardturn::sample {

struct CommandResult {
  int status = -1;  // exit code, -1 when it did not run or was killed
  std::string output;
};

// Runs argv without a shell and collects its standard output.
inline CommandResult runCommand(const std::vector<std::string>& argv) {
  CommandResult result;
  int fds[2];
  if (::pipe(fds) != 0) return result;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return result;
  }
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.output.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool tmuxAvailable() { return runCommand({"tmux", "-V"}).status == 0; }

class TmuxSession {
 public:
  // The shell command runs in folder; when it ends the pane shows
  // "[exit N]" and stays, so the test can read the last screen.
  TmuxSession(const std::string& folder, const std::string& command, const std::string& printerFile) {
    static std::atomic<int> counter{0};
    socket_ = "obrat-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string wrapped = "cd '" + folder + "' && LANG=C.UTF-8 LC_ALL=C.UTF-8 SUITE_PRINTER='" + printerFile +
                          "' " + command + "; echo \"[exit $?]\"; sleep 600";
    started_ = tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "t", wrapped}).status == 0;
  }
  ~TmuxSession() { tmux({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  std::string screen() { return tmux({"capture-pane", "-p", "-t", "t"}).output; }

  // Polls the pane until it shows one of the texts; returns which (or -1
  // when the time is up).
  int waitForAny(const std::vector<std::string>& texts, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      std::string now = screen();
      for (size_t i = 0; i < texts.size(); ++i)
        if (now.find(texts[i]) != std::string::npos) return static_cast<int>(i);
      if (std::chrono::steady_clock::now() > until) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return waitForAny({text}, limit) == 0;
  }

  void type(const std::string& literal) { tmux({"send-keys", "-t", "t", "-l", literal}); }
  void press(const std::string& key) { tmux({"send-keys", "-t", "t", key}); }

 private:
  CommandResult tmux(std::vector<std::string> args) {
    std::vector<std::string> argv{"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv);
  }

  std::string socket_;
  bool started_ = false;
};

}  // namespace boardturn::sample
