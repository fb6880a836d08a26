// Timed runs of the real talvo binary in a pseudo-terminal of 80x25: the
// time from starting the program to its main menu on the screen, and the
// time it takes to end on "Konec" with the terminal given back.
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

Run runOnce(const std::string& binary) {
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
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // "ytvoreni" is plain letters of one colour in the menu bar.
  if (readUntil(master, r.output, "ytvoreni", 5000)) {
    r.toMenuMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    auto quit = Clock::now();
    if (write(master, "k", 1) == 1) {
      std::string rest;
      readUntil(master, rest, "\x01never", 3000);  // until the program closes the terminal
      int status = 0;
      waitpid(pid, &status, 0);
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
  std::string binary = argc > 1 ? argv[1] : std::string(SUITE_BIN_DIR) + "/talvo";
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  std::vector<double> toMenu, toExit;
  for (int i = 0; i < runs; ++i) {
    Run r = runOnce(binary);
    if (r.toMenuMs < 0) {
      std::printf("talvo did not show its main menu in a terminal; its output was:\n%s\n", r.output.c_str());
      return 1;
    }
    toMenu.push_back(r.toMenuMs);
    if (r.toExitMs >= 0) toExit.push_back(r.toExitMs);
  }
  report("start to main menu on screen", toMenu);
  if (!toExit.empty()) report("Konec to terminal given back", toExit);
  return 0;
}
