/*
 * Tests the file search, the wildcard matcher and the path helpers. The search runs on real files
 * in a TempDir folder, while the others work on plain strings. Letter case does not matter for a
 * match, but it does decide the sort order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fileio/file_names.hpp"
#include "temp_dir.hpp"

using namespace fileio;
namespace fs = std::filesystem;

using fileio::testing::TempDir;

TEST_F(TempDir, FindFilesMatchesDosPatternsSortedWithoutFolders) {
  touch("B.MDF");
  touch("a.mdf");
  touch("T.VY1");
  touch("T.VY10");
  fs::create_directory(dir / "X.MDF");
  // Byte order puts B before a, and the folder X.MDF is left out though its name fits.
  EXPECT_EQ(findFiles(at("*.MDF")), (std::vector<std::string>{at("B.MDF"), at("a.mdf")}));
  // The question mark stands for exactly one character, so T.VY10 is one too long.
  EXPECT_EQ(findFiles(at("T.VY?")), (std::vector<std::string>{at("T.VY1")}));
  EXPECT_EQ(findFiles(at("T.VY*")).size(), 2u);
}

TEST(Wildcard, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.MDF", "x.mdf", true},
               {"*.MDF", "x.mdfx", false},
               {"A*B*C", "AxxBxxC", true},
               {"A*B*C", "AxxBxx", false},
               {"?", "", false},
               {"*", "", true},
               {"T.VY*", "T.VY", true},
               // A star in the pattern is a wildcard even where the name has a star.
               {"*a", "*xa", true},
               {"*.VY?", "*.VY1", true},
               {"a*", "a*b", true}};
  for (const auto& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(SplitPath, Parts) {
  // The dot in /a.b belongs to the folder and must not start the extension.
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
