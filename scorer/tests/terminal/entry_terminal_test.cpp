// Result entry in the real rezudid in a real terminal (tmux): travellers
// typed with the real function and cursor keys are there after a restart;
// a program killed outright loses nothing already left behind; a closed
// terminal still saves the traveller being typed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scorer/tournament_file.hpp"
#include "rezudid_terminal.hpp"

namespace fs = std::filesystem;
using namespace scorer;

namespace {

class EntryTerminal : public scorer::testing::RezudidTerminalTest {
 protected:
  void SetUp() override {
    RezudidTerminalTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeSeatedTournament();
  }

  std::string lis() const { return (dir_ / "T.LIS").string(); }

  // Two sections of seven tables, seated as the movement would seat them.
  void makeSeatedTournament() {
    Header h;
    h.setName("Terminal");
    h.setRounds(1);
    h.setSections(2);
    h.setBoardsPerRound(kBoardsPerRound);
    SettingsBlock b;
    b.applyDefaults();
    h.setSettings(b);
    h.applySignature();
    ASSERT_TRUE(createTournamentFile(lis(), h).ok());
    TravellerStore store;
    ASSERT_TRUE(loadRound(lis(), h, 1, store).ok());
    for (int bd = 1; bd <= kBoardsPerRound; ++bd)
      for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= 7; ++k) {
          ResultLine& l = store.at(bd, s).lines[static_cast<size_t>(k - 1)];
          l.ns = static_cast<int16_t>(14 * (s - 1) + k);
          l.ew = static_cast<int16_t>(14 * (s - 1) + 7 + k);
        }
        store.at(bd, s).saved = false;
        ASSERT_TRUE(flushTraveller(lis(), 1, bd, s, store).ok());
      }
  }

  Traveller onDisk(int board, int section) {
    Header h;
    TravellerStore store;
    EXPECT_TRUE(loadRound(lis(), h, 1, store).ok());
    return store.at(board, section);
  }

  // Starts rezudid on T.LIS and goes into the entry screen.  The exit
  // status goes at the start of a line of its own: after SIGKILL the
  // terminal is still raw and the cursor anywhere on the screen.
  void startEntry() {
    fs::remove(dir_ / "pid");
    std::string cmd = "cd " + dir_.string() + " && sh -c 'echo $$ > pid; exec " + rezudid() +
                      " T.LIS'; printf '\\r\\nEXIT=%s\\r\\n' $?; exec sleep 600";
    session_ = std::make_unique<tmuxtest::TmuxSession>(cmd);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitFor("Cislo kola")) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("Kolo  Stridani")) << session_->capture();
    session_->sendKeys({"z"});
    ASSERT_TRUE(session_->waitFor("Rozdani  1  Sekce A")) << session_->capture();
  }
  void leaveProgram() {
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(session_->waitFor("Kolo  Stridani")) << session_->capture();
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(session_->waitFor("Konec prace ?")) << session_->capture();
    session_->sendKeys({"a"});
    ASSERT_TRUE(session_->waitFor("EXIT=0")) << session_->capture();
  }
  bool screenHas(const std::string& text) { return session_->capture().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(EntryTerminal, TwoTravellersTypedWithRealKeysAreThereAfterARestart) {
  startEntry();
  // Board 1: 420, the same again, an adjusted 60%; line 4 played reversed.
  session_->sendText("42");
  session_->sendKeys({"Enter", "Enter"});
  session_->sendText("60%");
  session_->sendKeys({"Enter", "F9"});
  ASSERT_TRUE(session_->waitFor("60%")) << session_->capture();
  // Board 2 (F8): a score for EW with the letter keypad ("p" is "-", "k" is "2"), then line 1 shifted down.
  session_->sendKeys({"F8"});
  ASSERT_TRUE(session_->waitFor("Rozdani  2  Sekce A")) << session_->capture();
  session_->sendText("pk");
  session_->sendKeys({"Enter", "Up", "IC"});
  ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find("20  ") != std::string::npos; }))
      << session_->capture();
  leaveProgram();

  Traveller b1 = onDisk(1, 1), b2 = onDisk(2, 1);
  EXPECT_EQ(b1.lines[0].scoreNS, 42);
  EXPECT_EQ(b1.lines[1].scoreNS, 42);
  EXPECT_EQ(b1.lines[2].kindNS, ResultKind::Adjusted60);
  EXPECT_EQ(b1.lines[3].ns, 11);  // F9 swapped line 4
  EXPECT_FALSE(b2.lines[0].holdsResult());
  EXPECT_EQ(b2.lines[1].scoreNS, -2);

  // Started again, the grid shows what was typed.
  startEntry();
  EXPECT_TRUE(session_->waitFor("420")) << session_->capture();
  EXPECT_TRUE(screenHas("60%"));
  session_->sendKeys({"NPage"});
  ASSERT_TRUE(session_->waitFor("Rozdani  2  Sekce A")) << session_->capture();
  EXPECT_TRUE(session_->waitFor("20  ")) << session_->capture();
  leaveProgram();
}

TEST_F(EntryTerminal, KilledOnTheSecondBoardTheFirstIsIntact) {
  startEntry();
  session_->sendText("45");
  session_->sendKeys({"Enter"});
  session_->sendText("11");
  session_->sendKeys({"Enter", "NPage"});
  ASSERT_TRUE(session_->waitFor("Rozdani  2  Sekce A")) << session_->capture();
  session_->sendText("17");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("170")) << session_->capture();
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_TRUE(session_->waitFor("EXIT=137")) << session_->capture();
  Traveller b1 = onDisk(1, 1);
  EXPECT_EQ(b1.lines[0].scoreNS, 45);
  EXPECT_EQ(b1.lines[1].scoreNS, 11);
  EXPECT_EQ(b1.lines[0].ns, 1);
  EXPECT_EQ(static_cast<long long>(fs::file_size(lis())), tournamentFileSize(1, 2));
}

TEST_F(EntryTerminal, ClosingTheTerminalSavesTheTravellerBeingTyped) {
  startEntry();
  session_->sendKeys({"End"});
  ASSERT_TRUE(session_->waitFor("Rozdani  1  Sekce B")) << session_->capture();
  session_->sendText("38");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("380")) << session_->capture();
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  session_->kill();
  ASSERT_TRUE(tmuxtest::pollUntil([&] { return ::kill(pid, 0) != 0; })) << "rezudid did not end";
  Traveller b = onDisk(1, 2);
  EXPECT_EQ(b.lines[0].scoreNS, 38);
  EXPECT_EQ(b.lines[0].ns, 15);
}

TEST_F(EntryTerminal, ImpossibleScoreIsNotedUntilTheNextKey) {
  startEntry();
  session_->sendText("420");  // 4200 where 420 was meant
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Nemozny vysledek")) << session_->capture();
  EXPECT_NE(session_->capture().find("  Rozdani  1  Sekce A  Kolo 1  Nemozny vysledek"), std::string::npos)
      << session_->capture();
  session_->sendText("4");
  ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find("Nemozny") == std::string::npos; }))
      << session_->capture();
  session_->sendText("2");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("  420  ")) << session_->capture();
  leaveProgram();
  EXPECT_EQ(onDisk(1, 1).lines[0].scoreNS, 420);  // stored as typed: the director decides
  EXPECT_EQ(onDisk(1, 1).lines[1].scoreNS, 42);
}
