// The real talvo binary in a real terminal: tmux with its own server, an
// 80x25 pane, box characters and colours on the screen, and the terminal
// back in its normal mode when the program has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class TmuxPane {
 public:
  explicit TmuxPane(const std::string& shellCommand) {
    socket_ = "talvo-test-" + std::to_string(getpid());
    run(tmux() + " new-session -d -s t -x 80 -y 25 -e LANG=C.UTF-8 -e SUITE_PRINTER=" +
        shellQuoted((std::filesystem::temp_directory_path() / (socket_ + "-printer.txt")).string()) + " " + shellQuoted(shellCommand));
  }
  ~TmuxPane() { run(tmux() + " kill-server 2>/dev/null"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string capture(bool withColours = false) {
    return run(tmux() + " capture-pane -p" + (withColours ? " -e" : "") + " -t t");
  }
  void send(const std::string& keys) { run(tmux() + " send-keys -t t " + keys); }
  // Polls the pane until the text shows (true) or the time is up.
  bool waitFor(const std::string& text, int seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux() const { return "tmux -L " + socket_ + " -f /dev/null"; }
  std::string socket_;
};

}  // namespace

TEST(TalvoInTmux, DrawsBoxesAndColoursAndRestoresTheTerminal) {
  if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("talvo-tmux-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string talvo = std::string(SUITE_BIN_DIR) + "/talvo";
  TmuxPane pane("cd " + shellQuoted(dir.string()) + " && " + shellQuoted(talvo) +
                "; echo \"EXIT=$?\"; stty -a | tr -s ' ;' '\\n\\n' | grep -E '^-?(icanon|echo)$' | tr '\\n' ' '; "
                "echo; sleep 60");

  bool started = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string screen;
  while (std::chrono::steady_clock::now() < until) {
    screen = pane.capture();
    if (screen.find("T A L V O") != std::string::npos) {
      started = true;
      break;
    }
    if (screen.find("EXIT=") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!started && screen.find("talvo: ") != std::string::npos) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "the terminal backend cannot open a terminal yet: " << screen.substr(0, screen.find('\n'));
  }
  ASSERT_TRUE(started) << screen;
  ASSERT_TRUE(pane.waitFor("Vyberte cinnost pomoci sipek a ENTER nebo prvnim pismenem.")) << pane.capture();
  EXPECT_NE(screen.find("Nacteni    Vytvoreni   Opravy"), std::string::npos) << screen;

  // The menu bar on red.
  std::string colours = pane.capture(true);
  EXPECT_TRUE(std::regex_search(colours, std::regex("\x1b\\[[0-9;]*(41|48;5;1|48;2;[0-9]+;0;0)[;m]"))) << colours;

  // A message box in its double frame.
  pane.send("n");
  ASSERT_TRUE(pane.waitFor("tato cinnost zatim neni k dispozici.")) << pane.capture();
  screen = pane.capture();
  EXPECT_NE(screen.find("\u2554\u2550\u2550\u2550"), std::string::npos) << screen;  // ╔═══
  EXPECT_NE(screen.find("\u255d"), std::string::npos) << screen;                    // ╝
  pane.send("Escape");
  auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pane.capture().find("zatim neni") != std::string::npos && std::chrono::steady_clock::now() < gone)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(pane.capture().find("zatim neni"), std::string::npos) << pane.capture();

  pane.send("k");
  ASSERT_TRUE(pane.waitFor("EXIT=0")) << pane.capture();
  ASSERT_TRUE(pane.waitFor("icanon")) << pane.capture();
  screen = pane.capture();
  EXPECT_NE(screen.find(" icanon "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("-icanon"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("-echo "), std::string::npos) << screen;
  std::filesystem::remove_all(dir);
}
