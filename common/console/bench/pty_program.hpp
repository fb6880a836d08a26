#pragma once
// A real interactive program in a pseudo-terminal of 80x25 for the
// benchmarks that time it: started in a folder, fed keys as typed, its
// output read until a text shows.  Header only; link with util (forkpty).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace console::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class PtyProgram {
 public:
  // Starts argv[0] with its arguments in folder (TERM xterm-256color,
  // LANG C.UTF-8, the printer sent to /dev/null, and env's NAME=value settings).
  PtyProgram(const std::string& folder, const std::vector<std::string>& argv,
             const std::vector<std::string>& env = {}) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("SUITE_PRINTER", "/dev/null", 1);
      for (const std::string& e : env)
        if (size_t eq = e.find('='); eq != std::string::npos) setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
      if (chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      args.reserve(argv.size() + 1);
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes keys as typed (\r Enter, \x1b Esc); a "|" between keys waits
  // 200 ms, so that an Esc is taken as the Esc key and not as the start
  // of a key sequence.
  bool send(const std::string& keys) {
    size_t start = 0;
    for (;;) {
      size_t bar = keys.find('|', start);
      std::string group = keys.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (!group.empty() && write(master_, group.data(), group.size()) != static_cast<ssize_t>(group.size()))
        return false;
      if (bar == std::string::npos) return true;
      usleep(200000);
      start = bar + 1;
    }
  }

  // Reads the output from now on until text shows in it or the time runs out.
  bool waitFor(const std::string& text, int timeoutMs = 5000) {
    seen_.clear();
    return readUntil(text, timeoutMs);
  }

  // Reads the output from now on until any of it comes.
  bool waitForOutput(int timeoutMs = 5000) {
    seen_.clear();
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen_.empty()) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
      if (left <= 0 || !readSome(left)) return false;
    }
    return true;
  }

  // Reads whatever output is there already, without waiting for more.
  void drain() {
    while (readSome(0)) {
    }
  }

  // Waits (up to a second) until the program sleeps waiting for a key,
  // reading what it writes meanwhile: a screen written in several
  // pieces is then all in.
  void settle() {
    const std::string stat = "/proc/" + std::to_string(pid_) + "/stat";
    for (int i = 0; i < 1000; ++i) {
      drain();
      if (sleeping(stat)) break;
      usleep(1000);
    }
    drain();
  }

  // Reads until the program closes the terminal, then waits for it to
  // end; its exit status, or -1 when it did not end in time (it is killed).
  int waitForExit(int timeoutMs = 3000) {
    readUntil("\x01never", timeoutMs);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < timeoutMs && (ended = waitpid(pid_, &status, WNOHANG)) == 0; ++i) usleep(1000);
    if (ended == 0) return -1;
    pid_ = -1;
    return status;
  }

  // The output read by the last wait.
  const std::string& output() const { return seen_; }

 private:
  bool readUntil(const std::string& text, int timeoutMs) {
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen_.find(text) == std::string::npos) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
      if (left <= 0 || !readSome(left)) return false;
    }
    return true;
  }

  // Reads what has come, waiting up to timeoutMs for it.
  bool readSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<size_t>(n));
    return true;
  }

  static bool sleeping(const std::string& statPath) {
    std::FILE* f = std::fopen(statPath.c_str(), "r");
    if (f == nullptr) return true;
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const std::string text(buf, n);
    const size_t end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() || text[end + 2] == 'S';
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
};

// min, median and max of a series of figures, on one line.
inline void report(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("%-32s min %7.2f ms   median %7.2f ms   max %7.2f ms   (%zu runs)\n", what, ms.front(), ms[ms.size() / 2],
              ms.back(), ms.size());
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace console::bench
