// Timed runs of a real interactive program in a pseudo-terminal of 80x25:
// the time from starting it to a text on its screen (its first screen or
// its main menu, after typing the keys that lead there), and the time it
// takes to end after the keys that end it, with the terminal given back.
//
// Usage: terminal_start_bench RUNS FOLDER SHOW-TEXT KEYS-TO-IT END-KEYS PROGRAM [ARGS...]
// Keys are bytes as typed (\r for Enter, \x1b for Esc, given by the shell
// as $'...'); a "|" between keys waits 200 ms, so that an Esc is taken as
// the Esc key and not as the start of a key sequence.  The end is timed
// from the last key.  FOLDER is the working folder ("." for this one).
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double toMenuMs = -1;
  double toExitMs = -1;
  std::string output;
};

// Reads from the terminal until the text shows or the time runs out.
bool readUntil(int fd, std::string& seen, const std::string& text, int timeoutMs) {
  auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (seen.find(text) == std::string::npos) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

struct Setup {
  std::string folder, showText, keysToIt, endKeys;
  std::vector<std::string> argv;
};

bool send(int fd, const std::string& keys) {
  size_t start = 0;
  for (;;) {
    size_t bar = keys.find('|', start);
    std::string group = keys.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!group.empty() && write(fd, group.data(), group.size()) != static_cast<ssize_t>(group.size())) return false;
    if (bar == std::string::npos) return true;
    usleep(200000);
    start = bar + 1;
  }
}

Run runOnce(const Setup& setup) {
  Run r;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  auto start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return r;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("SUITE_PRINTER", "/dev/null", 1);
    if (chdir(setup.folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : setup.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (send(master, setup.keysToIt) && readUntil(master, r.output, setup.showText, 5000)) {
    r.toMenuMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    auto lastBar = setup.endKeys.rfind('|');
    if (lastBar != std::string::npos) {
      if (!send(master, setup.endKeys.substr(0, lastBar))) lastBar = std::string::npos;
      usleep(200000);
    }
    auto quit = Clock::now();
    if (send(master, lastBar == std::string::npos ? setup.endKeys : setup.endKeys.substr(lastBar + 1))) {
      std::string rest;
      readUntil(master, rest, "\x01never", 3000);  // until the program closes the terminal
      int status = 0;
      pid_t ended = 0;
      for (int i = 0; i < 3000 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(1000);
      if (ended == 0) {
        kill(pid, SIGKILL);  // it did not end on its end keys
        waitpid(pid, &status, 0);
        close(master);
        return r;
      }
      r.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - quit).count();
      close(master);
      return r;
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return r;
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-32s min %7.2f ms   median %7.2f ms   max %7.2f ms   (%zu runs)\n", what, ms.front(),
              ms[ms.size() / 2], ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s RUNS FOLDER SHOW-TEXT KEYS-TO-IT END-KEYS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  Setup setup{argv[2], argv[3], argv[4], argv[5], std::vector<std::string>(argv + 6, argv + argc)};
  std::vector<double> toText, toExit;
  for (int i = 0; i < runs; ++i) {
    Run r = runOnce(setup);
    if (r.toMenuMs < 0) {
      std::printf("%s did not show \"%s\" in a terminal; its output was:\n%s\n", setup.argv[0].c_str(),
                  setup.showText.c_str(), r.output.c_str());
      return 1;
    }
    toText.push_back(r.toMenuMs);
    if (r.toExitMs >= 0) toExit.push_back(r.toExitMs);
  }
  std::printf("%s\n", setup.argv[0].c_str());
  report("start to the screen shown", toText);
  if (!toExit.empty()) report("end keys to terminal given back", toExit);
  return 0;
}
