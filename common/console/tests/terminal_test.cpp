// The terminal backend in a real terminal: the probe program runs in a
// shell under tmux, and the tests look at what the pane shows and at the
// terminal the shell gets back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tmux_session.hpp"

namespace fs = std::filesystem;
using tmuxtest::readFile;
using tmuxtest::TmuxSession;

namespace {

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    std::string tmpl = (fs::temp_directory_path() / "console-terminal-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    session_.reset();
    if (dir_.empty()) return;
    // The probe ends on the hang-up of its closed terminal and writes its
    // marker then; let it finish before its folder goes.
    if (fs::exists(dir_ / "pid")) {
      int pid = probePid();
      tmuxtest::pollUntil([pid] { return kill(pid, 0) != 0; });
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A shell in an 80x25 (or other) pane; the probe is started from it so
  // that the shell's terminal can be checked after the probe ends.
  void startShell(int width = 80, int height = 25) {
    TmuxSession::Options o;
    o.width = width;
    o.height = height;
    o.env = {"PS1=$ ", "ENV="};
    session_ = std::make_unique<TmuxSession>("sh", o);
    ASSERT_TRUE(session_->started());
    // The prompt ($, or # for root; capture-pane drops the space after it).
    ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find_first_of("$#") != std::string::npos; }))
        << session_->capture();
  }

  // Starts the probe from the shell, the shell's settings saved before.
  void startProbe(const std::string& args = "") {
    session_->sendText("stty -g > " + (dir_ / "before").string() + "; clear; " + CONSOLE_PROBE + " --dir " +
                       dir_.string() + " " + args + "; echo EXITED-$?");
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitUntil([](const std::string& s) {
      return s.find("READY") != std::string::npos || s.find("too small") != std::string::npos;
    })) << session_->capture();
  }

  int probePid() { return std::stoi(readFile(dir_ / "pid")); }

  // Sends one key and waits for the probe to show it as the next one.
  void expectKey(std::initializer_list<std::string_view> keys, const std::string& shown, bool literal = false) {
    if (literal)
      session_->sendText(*keys.begin());
    else
      session_->sendKeys(keys);
    std::string want = std::to_string(++keysSent_) + ": KEY " + shown;
    EXPECT_TRUE(session_->waitFor(want)) << "key " << *keys.begin() << " should show " << want << "\n"
                                         << session_->capture();
  }

  // After the probe has ended: the shell is back in its own terminal mode.
  void expectTerminalRestored(const std::string& how) {
    EXPECT_EQ(tmuxtest::shellTerminalProblem(*session_, dir_ / "before", dir_ / "after"), "") << how;
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
  int keysSent_ = 0;
};

TEST_F(TerminalTest, DrawsBoxCharactersAndColours) {
  // An 8-colour terminal (bright foregrounds through bold) and a 256-colour one.
  for (const char* term : {"screen", "tmux-256color"}) {
    SCOPED_TRACE(term);
    TmuxSession::Options o;
    o.env = {std::string("TERM=") + term};
    session_ = std::make_unique<TmuxSession>(std::string(CONSOLE_PROBE), o);
    ASSERT_TRUE(session_->waitFor("READY")) << session_->capture();
    EXPECT_EQ(session_->line(1), "╔══════════════════════════════════════╗");
    EXPECT_EQ(session_->line(2), "║ CONSOLE PROBE  │ single line         ║");
    EXPECT_EQ(session_->line(3), "╚══════════════════════════════════════╝");
    std::string last = session_->line(25);
    EXPECT_EQ(last.substr(0, 26), "Q ends, E exits, ! crashes");
    EXPECT_EQ(last.size(), 80u) << last;
    EXPECT_EQ(last.back(), 'Z') << last;
    std::string coloured = session_->capture(true);
    EXPECT_NE(coloured.find("\x1b[93m\x1b[44m╔"), std::string::npos) << coloured;               // yellow on blue
    EXPECT_NE(coloured.find("\x1b[97m\x1b[41m CONSOLE PROBE"), std::string::npos) << coloured;  // white on red
    EXPECT_NE(coloured.find("\x1b[92m\x1b[44m │"), std::string::npos) << coloured;              // light green on blue
  }
}

TEST_F(TerminalTest, KeysArriveWithTheirPcCodes) {
  startShell();
  startProbe();
  struct Key {
    const char* tmuxName;
    const char* shown;
  };
  const Key keys[] = {
      {"F2", "0 60"},     {"F10", "0 68"},      {"Up", "0 72"},       {"Down", "0 80"},     {"Left", "0 75"},
      {"Right", "0 77"},  {"Home", "0 71"},     {"End", "0 79"},      {"PPage", "0 73"},    {"NPage", "0 81"},
      {"IC", "0 82"},     {"DC", "0 83"},       {"C-Left", "0 115"},  {"C-Right", "0 116"}, {"C-Home", "0 119"},
      {"C-End", "0 117"}, {"C-PPage", "0 132"}, {"C-NPage", "0 118"}, {"BSpace", "8"},      {"C-h", "8"},
      {"Enter", "13"},    {"Tab", "9"},         {"Escape", "27"},     {"C-q", "17"},        {"C-s", "19"},
      {"C-z", "26"},      {"C-c", "3"},         {"C-y", "25"},        {"C-k", "11"},        {"a", "97"},
  };
  for (const Key& k : keys) expectKey({k.tmuxName}, k.shown);
  // Esc straight after Esc, and Esc followed by a letter typed a moment later.
  expectKey({"Escape"}, "27");
  expectKey({"Escape"}, "27");
  // Ctrl+C and Ctrl+Z were keys, not signals: the probe still runs.
  expectKey({"b"}, "98");
}

TEST_F(TerminalTest, KamenickyModeShowsCzechAndTakesTypedLetters) {
  startShell();
  startProbe("--kamenicky");
  EXPECT_TRUE(session_->waitFor("Počet stolů")) << session_->capture();
  expectKey({"é"}, "130", true);
  expectKey({"ř"}, "169", true);
  expectKey({"Č"}, "128", true);
  // A letter the page does not have gives no key: the next key is still number 4.
  session_->sendText("ñ");
  expectKey({"x"}, "120");
}

TEST_F(TerminalTest, TerminalRestoredOnEveryWayOut) {
  struct Way {
    const char* name;
    int signal;       // sent with kill, 0: a key ends it
    const char* key;  // the key that ends it
    std::string exited;
    std::string marker;
  };
  const Way ways[] = {
      {"normal end", 0, "Q", "EXITED-0", "EXIT\n"},
      {"SIGTERM", SIGTERM, nullptr, "EXITED-143", "TERMINATED 15\n"},
      {"SIGHUP", SIGHUP, nullptr, "EXITED-129", "TERMINATED 1\n"},
      {"SIGINT", SIGINT, nullptr, "EXITED-130", "TERMINATED 2\n"},
      {"exit() from inside", 0, "E", "EXITED-7", ""},
      {"crash", 0, "!", "EXITED-13", ""},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    fs::remove(dir_ / "marker");
    fs::remove(dir_ / "after");
    startShell();
    startProbe();
    ASSERT_TRUE(tmuxtest::pollUntil([&] { return fs::exists(dir_ / "pid"); }));
    if (w.signal != 0)
      ASSERT_EQ(kill(probePid(), w.signal), 0);
    else
      session_->sendKeys({w.key});
    ASSERT_TRUE(session_->waitFor(w.exited)) << session_->capture();
    expectTerminalRestored(w.name);
    if (!w.marker.empty()) {
      EXPECT_EQ(readFile(dir_ / "marker"), w.marker);
    }
  }
}

// The write system calls a process has made so far, as the kernel counts
// them; -1 when they cannot be read.
long writeCalls(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (in >> name >> value)
    if (name == "syscw:") return value;
  return -1;
}

// The process waits (for a key): what it wrote for its last screen is counted.
bool waiting(int pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S';
}

TEST_F(TerminalTest, EachScreenUpdateReachesTheTerminalInOneWrite) {
  startShell();
  startProbe();
  const int pid = probePid();
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return waiting(pid); }));
  long before = writeCalls(pid);
  if (before < 0) GTEST_SKIP() << "the kernel's count of writes cannot be read here";
  // A whole window of box drawing in colours, then a line of text.
  session_->sendText("P");
  ASSERT_TRUE(session_->waitFor("1: PAINTED")) << session_->capture();
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return waiting(pid); }));
  EXPECT_EQ(writeCalls(pid) - before, 1);
  keysSent_ = 1;
  before = writeCalls(pid);
  expectKey({"a"}, "97");
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return waiting(pid); }));
  EXPECT_EQ(writeCalls(pid) - before, 1);
}

TEST_F(TerminalTest, TheTerminalsOwnSizeWinsOverLinesAndColumnsInTheEnvironment) {
  // Left over from another terminal, they would hide the screen behind the size notice.
  TmuxSession::Options o;
  o.env = {"LINES=20", "COLUMNS=60"};
  session_ = std::make_unique<TmuxSession>(std::string(CONSOLE_PROBE), o);
  ASSERT_TRUE(session_->waitFor("READY")) << session_->capture();
  EXPECT_EQ(session_->line(2), "║ CONSOLE PROBE  │ single line         ║");
  EXPECT_EQ(session_->line(25).size(), 80u) << session_->capture();
}

TEST_F(TerminalTest, TerminalWithoutUnicodeGetsItsOwnLineDrawingCharacters) {
  TmuxSession::Options o;
  o.env = {"LANG=C"};
  session_ = std::make_unique<TmuxSession>(std::string(CONSOLE_PROBE), o);
  ASSERT_TRUE(session_->waitFor("READY")) << session_->capture();
  // Shift Out, then the corner and line letters of the terminal's line-drawing set.
  std::string screen = session_->capture(true);
  EXPECT_NE(screen.find("\x0elqqqq"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\x0emqqqq"), std::string::npos) << screen;
}

TEST_F(TerminalTest, ClosedTerminalEndsTheProgramThroughItsTerminationHandler) {
  startShell();
  startProbe();
  session_->kill();
  EXPECT_TRUE(tmuxtest::pollUntil([&] { return fs::exists(dir_ / "marker"); }));
  EXPECT_EQ(readFile(dir_ / "marker"), "TERMINATED 1\n");
}

TEST_F(TerminalTest, SmallTerminalShowsAMessageUntilItIsBigEnough) {
  startShell(60, 20);
  startProbe();
  EXPECT_TRUE(session_->waitFor("Terminal too small: 80x25 needed, this one is 60x20")) << session_->capture();
  EXPECT_EQ(session_->capture().find("CONSOLE PROBE"), std::string::npos);
  // Keys typed at the hidden program are not passed on (they beep):
  // after the resize the first key the probe sees is the one typed then.
  session_->sendKeys({"a"});
  session_->sendKeys({"Enter"});
  // Still too small: the notice is redrawn after the keys were read.
  session_->resize(70, 20);
  EXPECT_TRUE(session_->waitFor("this one is 70x20")) << session_->capture();
  session_->resize(80, 25);
  EXPECT_TRUE(session_->waitFor("║ CONSOLE PROBE")) << session_->capture();
  session_->sendKeys({"b"});
  EXPECT_TRUE(session_->waitFor("1: KEY 98")) << session_->capture();
  EXPECT_EQ(session_->capture().find("KEY 97"), std::string::npos) << session_->capture();
  // A larger terminal shows the screen whole at the top left.
  session_->resize(100, 30);
  EXPECT_TRUE(session_->waitUntil([](const std::string& s) { return s.rfind("╔═", 0) == 0; })) << session_->capture();
  EXPECT_EQ(session_->line(2).rfind("║ CONSOLE PROBE", 0), 0u) << session_->capture();
  session_->resize(70, 25);
  EXPECT_TRUE(session_->waitFor("this one is 70x25")) << session_->capture();
  // A request to end still reaches it while the notice shows.
  kill(probePid(), SIGTERM);
  EXPECT_TRUE(tmuxtest::pollUntil([&] { return fs::exists(dir_ / "marker"); }));
  EXPECT_EQ(readFile(dir_ / "marker"), "TERMINATED 15\n");
}

}  // namespace
