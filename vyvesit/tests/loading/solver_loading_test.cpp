// vyvesit and the double-dummy solver: --no-analysis never loads it, and
// a solver that cannot be loaded leaves the round published without
// analysis, with a warning.  The program runs in this process, so that
// its mappings show what it loaded.
#include <gtest/gtest.h>

#include <sstream>

#include "ddsolve/ddsolve.hpp"
#include "ddsolve/solver_library_override.hpp"
#include "scratch_round.hpp"
#include "solver_mapping.hpp"
#include "vyvesit_cli/run.hpp"

namespace vyvesit::testing {
namespace {

using ddsolve::testing::solverLibraryMapped;

// Runs the publisher inside the test process, so what runVyvesit loads stays visible to
// solverLoaded and solverLibraryMapped.
class PublisherSolver : public ScratchRound {
 protected:
  struct Run {
    int code;
    std::string out, err;
  };
  Run publish(std::vector<std::string> extra) {
    std::vector<std::string> args = {kTournament, "1",          "--html",    "round1.html",
                                     "--pbn",     "round1.pbn", "--threads", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The output names in args are relative, so the working folder moves to dir_ for the run and
    // back afterwards.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    std::ostringstream out, err;
    const int code = runVyvesit(args, Date{2026, 12, 23}, out, err);
    fs::current_path(before);
    return {code, out.str(), err.str()};
  }
};

TEST_F(PublisherSolver, NoAnalysisNeverLoadsTheSolver) {
  // A library mapped earlier in this process would make the check after the run meaningless, so
  // the test stops here in that case.
  ASSERT_FALSE(solverLibraryMapped()) << "this process loaded the solver before the test";
  scoreRound();
  Run r = publish({"--no-analysis"});
  ASSERT_EQ(r.code, kExitWritten) << r.err;
  EXPECT_EQ(r.err, kDemoScoreFlags);
  EXPECT_NE(r.out.find("14 boards, 14 with hands, 0 analysed double dummy"), std::string::npos) << r.out;
  EXPECT_FALSE(ddsolve::solverLoaded());
  // Asks about the process's mappings, independently of what solverLoaded reports.
  EXPECT_FALSE(solverLibraryMapped());
  // Nor does the program link it.
  const std::string libraries = ddsolve::testing::librariesLoadedAtStart(std::string(SUITE_BIN_DIR) + "/vyvesit");
  // Finding libc.so shows that the listing was really obtained; an empty one would pass the libdds
  // check below.
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libdds"), std::string::npos) << libraries;
}

TEST_F(PublisherSolver, ASolverThatCannotBeLoadedLeavesTheRoundPublishedWithHandsAndWithoutAnalysis) {
  scoreRound();
  // Stands before publish, so that the run meets this library name; the warning below must quote
  // it.
  ddsolve::testing::SolverLibraryOverride missing("libdds-missing.so.0");
  Run r = publish({});
  ASSERT_EQ(r.code, kExitWritten) << r.err;
  // The whole text is compared, so the solver's warning comes once, ahead of the usual score
  // flags, and the exit code is still kExitWritten.
  EXPECT_EQ(r.err,
            "vyvesit: Can't load the double-dummy solver libdds-missing.so.0 (install the package libdds0): "
            "libdds-missing.so.0: cannot open shared object file: No such file or directory: published without "
            "double-dummy analysis\n" +
                kDemoScoreFlags);
  EXPECT_NE(r.out.find("14 boards, 14 with hands, 0 analysed double dummy"), std::string::npos) << r.out;
  const std::string pbn = readBytes(dir_ / "round1.pbn");
  // The hands do not depend on the solver: the deal is still written, and only the par score's tag
  // is absent.
  EXPECT_NE(pbn.find("[Deal \"N:"), std::string::npos);
  EXPECT_EQ(pbn.find("OptimumScore"), std::string::npos);
}

}  // namespace
}  // namespace vyvesit::testing
