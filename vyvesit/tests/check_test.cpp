// vyvesit --check: the score checks on standard output and the exit code,
// before the round is even scored.
#include <gtest/gtest.h>

#include "run_program.hpp"

namespace vyvesit::testing {
namespace {

// Runs the real program inside the scratch folder, so file names in the arguments and messages
// stay relative.
class Check : public ScratchRound {
 protected:
  RunResult run(const std::vector<std::string>& args) { return runProgram("vyvesit", args, dir_); }
};

TEST_F(Check, TheDemoRoundsImpossibleScoresExitThreeAndNothingIsWritten) {
  RunResult r = run({kTournament, "1", "--check"});  // not scored yet: the check needs no scoring
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err, "");
  std::string expected = kDemoScoreFlags;
  // The expected flags carry the program's prefix on each line, as publishing prints them, while
  // --check alone prints them bare. Each "vyvesit: " is 9 characters; the search resumes at the
  // same place because the text has moved up.
  for (size_t at = expected.find("vyvesit: "); at != std::string::npos; at = expected.find("vyvesit: ", at))
    expected.erase(at, 9);
  EXPECT_EQ(r.out, "vyvesit: round 1: suspicious scores:\n" + expected);
  // Counting the entries also catches a stray file of unexpected name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);  // DEMO.LIS, .ROZ, JMENA
}

TEST_F(Check, ExitCodeByWhatIsFound) {
  const struct {
    const char* name;
    // The last number of a table is its score in tens: 42 stands for 420, and 420 for the mistyped
    // 4200.
    std::vector<Table> board1;
    // A board passed out everywhere is listed but still exits 0; an impossible score or a doubtful
    // sign exits 3.
    int code;
    std::string out;
  } cases[] = {
      {"sound scores", {{1, 0, 2, 0, 42}, {3, 0, 4, 0, -5}}, 0, "vyvesit: round 1: no suspicious scores\n"},
      {"passed out everywhere: listed, no fault",
       {{1, 0, 2, 0, 0}, {3, 0, 4, 0, 0}},
       0,
       "vyvesit: round 1: suspicious scores:\nboard 1: passed out at every table\n"},
      {"4200 typed for 420",
       {{1, 0, 2, 0, 42}, {3, 0, 4, 0, 420}},
       3,
       "vyvesit: round 1: suspicious scores:\nboard 1, section A, line 2: NS 4200: no contract gives this score\n"},
      {"a sign the wrong way",
       {{1, 0, 2, 0, 42}, {3, 0, 4, 0, 42}, {5, 0, 6, 0, 42}, {7, 0, 8, 0, -42}},
       3,
       "vyvesit: round 1: suspicious scores:\nboard 1, section A, line 4: NS -420: sign typed the wrong way? most "
       "other lines have its negation\n"},
  };
  for (const auto& c : cases) {
    // A tournament is made for each case, so the previous case's scores play no part.
    makeTournament(scorer::TournamentKind::Pairs, 1);
    playBoard(1, 1, c.board1);
    RunResult r = run({kTournament, "1", "--check"});
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST_F(Check, ARoundThatDoesNotExistOrAFileThatIsNoTournament) {
  RunResult r = run({kTournament, "2", "--check"});
  // A missing round exits 2, an unreadable file 1.
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "vyvesit: Tournament DEMO.LIS has no round 2 (it has 1)\n");
  r = run({"NONE.LIS", "1", "--check"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vyvesit: Can't read tournament file NONE.LIS: open NONE.LIS: No such file or directory\n");
  writeBytes(dir_ / "JUNK.LIS", std::string(700, 'x'));
  r = run({"JUNK.LIS", "1", "--check"});
  // Only the start is compared, leaving the wording of the reason open.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("vyvesit: Can't read tournament file JUNK.LIS: ", 0), 0u) << r.err;
}

TEST_F(Check, PublishingTellsTheListOnStandardErrorAndStillPublishes) {
  makeTournament(scorer::TournamentKind::Pairs, 1);
  playBoard(1, 1, {{1, 0, 2, 0, 42}, {3, 0, 4, 0, 420}});
  scoreRound();
  RunResult r = run({kTournament, "1", "--html", "round1.html", "--no-analysis", "--check"});
  // The same 4200 exits 3 under --check alone; with an output asked for, it is only a warning.
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("vyvesit: board 1, section A, line 2: NS 4200: no contract gives this score\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "round1.html"));
}

}  // namespace
}  // namespace vyvesit::testing
