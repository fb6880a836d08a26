/*
 * Checks file lookup by DOS habits on a file system that tells upper from lower case. The tests
 * that need real files create them in a scratch folder of their own and compare full paths, while
 * the wildcard and path splitting tests work on plain strings. A file name is tried as given first
 * and then without regard to case, and patterns ignore case as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/files.hpp"

using namespace console;
namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps test processes running at the same time apart. SetUp
// deletes the folder before creating it, since a run that was killed never reached TearDown.
struct TempDir : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }
  std::string at(const std::string& name) { return (dir / name).string(); }
};

}  // namespace

TEST_F(TempDir, ExactNameWinsThenCaseInsensitiveFallback) {
  // The order matters: with just the lower-case file there, the upper-case request has to fall
  // back to it. Once both exist, the exact spelling wins.
  touch("jmena.txt");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("jmena.txt"));
  touch("JMENA.TXT");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("JMENA.TXT"));
  // With no match at all the requested path comes back unchanged, so a caller can still use it,
  // for example to create the file.
  EXPECT_EQ(resolveExisting(at("NONE.TXT")), at("NONE.TXT"));
  EXPECT_TRUE(fileExists(at("Jmena.Txt")));
  EXPECT_FALSE(fileExists(at("none.txt")));
}

TEST_F(TempDir, FindFilesMatchesDosPatternsSortedWithoutFolders) {
  touch("B.MDF");
  touch("a.mdf");
  touch("T.VY1");
  touch("T.VY10");
  fs::create_directory(dir / "X.MDF");
  // The order is by byte value, so the capital B sorts before the small a. The folder X.MDF fits
  // the pattern but is left out.
  EXPECT_EQ(findFiles(at("*.MDF")), (std::vector<std::string>{at("B.MDF"), at("a.mdf")}));
  // A question mark stands for exactly one character, so T.VY10 is not found here but is with the
  // star below.
  EXPECT_EQ(findFiles(at("T.VY?")), (std::vector<std::string>{at("T.VY1")}));
  EXPECT_EQ(findFiles(at("T.VY*")).size(), 2u);
}

TEST(Wildcard, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.MDF", "x.mdf", true}, {"*.MDF", "x.mdfx", false}, {"A*B*C", "AxxBxxC", true},
               {"A*B*C", "AxxBxx", false}, {"?", "", false}, {"*", "", true}, {"T.VY*", "T.VY", true},
               // A star in the pattern is a wildcard even where the name has a star.
               {"*a", "*xa", true}, {"*.VY?", "*.VY1", true}, {"a*", "a*b", true}};
  for (const auto& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(SplitPath, Parts) {
  // The dot in the folder a.b must not be taken for the start of the extension. The folder keeps
  // its final slash and the extension its dot, so the three parts joined give the path back.
  auto p = splitPath("/a.b/c/TURNAJ.LIS");
  EXPECT_EQ(p.dir, "/a.b/c/");
  EXPECT_EQ(p.name, "TURNAJ");
  EXPECT_EQ(p.ext, ".LIS");
  p = splitPath("NOEXT");
  EXPECT_EQ(p.dir, "");
  EXPECT_EQ(p.name, "NOEXT");
  EXPECT_EQ(p.ext, "");
  EXPECT_EQ(expandPath("/x/./y/../z"), "/x/z");
}
