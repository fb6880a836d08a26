// When the solver library is loaded, and what a program is told when it
// cannot be.  The first test needs a process that has not loaded it yet.
#include <gtest/gtest.h>

#include "ddsolve/ddsolve.hpp"
#include "ddsolve/solver_library_override.hpp"
#include "deal_text.hpp"
#include "solver_mapping.hpp"

namespace ddsolve {
namespace {

using testing::dealLine;
using testing::kAll;
using testing::solverLibraryMapped;

// North spades, East hearts, South diamonds, West clubs.
BoardDeal oneSuitEach() {
  auto d =
      testing::solvable(dealLine(" 1 - N", kAll + ";;;;", ";;" + kAll + ";;", ";;;" + kAll + ";", ";" + kAll + ";;;"));
  EXPECT_TRUE(d.has_value());
  return *d;
}

TEST(SolverLoading, TheLibraryIsLoadedAtTheFirstDealToSolveWithTheThreadsAskedForBefore) {
  ASSERT_FALSE(solverLibraryMapped()) << "this process loaded the solver before the test";
  const BoardDeal deal = oneSuitEach();
  setSolverThreads(2);
  EXPECT_TRUE(analyse(std::span<const BoardDeal>{}).ok());
  EXPECT_FALSE(solverLoaded());
  EXPECT_FALSE(solverLibraryMapped());

  BatchOutcome out = analyse(std::vector<BoardDeal>{deal});
  ASSERT_TRUE(out.ok()) << out.error;
  EXPECT_EQ(out.analyses[0].table.at(Strain::Spades, Seat::North), 13);
  EXPECT_TRUE(solverLoaded());
  EXPECT_TRUE(solverLibraryMapped());
  EXPECT_EQ(solverThreads(), 2);
}

TEST(SolverLoading, ALibraryThatCannotBeUsedIsNamedWithItsPackageAndNothingIsSolved) {
  const struct {
    const char* library;
    std::string message;  // the start of the error
  } cases[] = {
      {"libdds-missing.so.0",
       "Can't load the double-dummy solver libdds-missing.so.0 (install the package libdds0): "
       "libdds-missing.so.0: cannot open shared object file"},
      // A library that loads but is not the solver.
      {"libm.so.6",
       "Can't use the double-dummy solver libm.so.6: it has no CalcAllTables (install the package libdds0)"},
  };
  const BoardDeal deal = oneSuitEach();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    testing::SolverLibraryOverride library(c.library);
    BatchOutcome out = analyse(std::vector<BoardDeal>{deal});
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.analyses.empty());
    EXPECT_EQ(out.error.substr(0, c.message.size()), c.message) << out.error;
    EXPECT_EQ(loadSolver(), out.error);  // tried once, remembered
    EXPECT_FALSE(solverLoaded());
    EXPECT_EQ(solverThreads(), 0);
  }
  // The library the programs load serves again.
  EXPECT_EQ(loadSolver(), "");
  EXPECT_TRUE(analyse(std::vector<BoardDeal>{deal}).ok());
}

}  // namespace
}  // namespace ddsolve
