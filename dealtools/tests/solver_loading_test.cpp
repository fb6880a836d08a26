// The deal tools and the double-dummy solver: only tessaron --dd loads
// it, and a solver that cannot be loaded stops --dd with its library and
// package named.  The programs run in this process, so that its mappings
// show what they loaded; the first test needs a process that has not
// loaded the solver yet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dealcli/programs.hpp"
#include "ddsolve/ddsolve.hpp"
#include "ddsolve/solver_library_override.hpp"
#include "solver_mapping.hpp"

namespace fs = std::filesystem;

namespace {

using ddsolve::testing::solverLibraryMapped;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SolverLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dealtools_solver_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals.roz", path("in.roz"));
    ddsolve::setSolverThreads(2);  // plenty on a shared machine
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  struct Run {
    int code;
    std::string console;
  };
  static Run run(dealcli::Program program, const std::vector<std::string>& args) {
    dealcore::StringSink console;
    const int code = program(args, console);
    return {code, console.text()};
  }

  fs::path dir_;
};

TEST_F(SolverLoading, OnlyTessaronWithDdLoadsTheSolver) {
  ASSERT_FALSE(solverLibraryMapped()) << "this process loaded the solver before the test";
  EXPECT_EQ(run(dealcli::runTessaron, {path("in.roz"), path("plain.txt")}).code, 0);
  EXPECT_EQ(run(dealcli::runTessaron, {path("in.roz"), path("two.txt"), "2", "i"}).code, 0);
  EXPECT_EQ(run(dealcli::runMelvorin, {"D", path("in.roz"), path("in.dup")}).code, 0);
  EXPECT_EQ(run(dealcli::runMelvorin, {"R", path("in.dup"), path("back.roz")}).code, 0);
  EXPECT_EQ(slurp(path("plain.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
  EXPECT_FALSE(ddsolve::solverLoaded());
  EXPECT_FALSE(solverLibraryMapped());

  Run dd = run(dealcli::runTessaron, {"--dd", path("in.roz"), path("dd.txt")});
  EXPECT_EQ(dd.code, 0) << dd.console;
  EXPECT_NE(slurp(path("dd.txt")).find("  Par "), std::string::npos);
  EXPECT_TRUE(solverLibraryMapped());
}

TEST_F(SolverLoading, ASolverThatCannotBeLoadedStopsDdWithNoOutputAndTheLibraryAndPackageNamed) {
  ddsolve::testing::SolverLibraryOverride missing("libdds-missing.so.0");
  Run dd = run(dealcli::runTessaron, {"--dd", path("in.roz"), path("dd.txt")});
  EXPECT_EQ(dd.code, 1);
  EXPECT_EQ(dd.console,
            "*** ERROR: Can't load the double-dummy solver libdds-missing.so.0 (install the package libdds0): "
            "libdds-missing.so.0: cannot open shared object file: No such file or directory\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "only in.roz is left";
  // Without --dd the solver is not wanted.
  Run plain = run(dealcli::runTessaron, {path("in.roz"), path("plain.txt")});
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(slurp(path("plain.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
}

// Neither program has the solver among the libraries it starts with.
TEST(SolverLinking, TheDealToolsDoNotLinkTheSolver) {
  for (const char* program : {"tessaron", "melvorin"}) {
    const std::string libraries = ddsolve::testing::librariesLoadedAtStart(std::string(SUITE_BIN_DIR) + "/" + program);
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << program << ": " << libraries;
    EXPECT_EQ(libraries.find("libdds"), std::string::npos) << program << ": " << libraries;
  }
}

}  // namespace
