/*
 * Checks that a name is looked up exactly first, then regardless of letter case, and comes back as
 * given when nothing matches.
 */
#include "fileio/name_on_disk.hpp"

#include "temp_dir.hpp"

using namespace fileio;
using fileio::testing::TempDir;

TEST_F(TempDir, ExactNameWinsThenCaseInsensitiveFallback) {
  touch("jmena.txt");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("jmena.txt"));
  touch("JMENA.TXT");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("JMENA.TXT"));
  EXPECT_EQ(resolveExisting(at("NONE.TXT")), at("NONE.TXT"));
  EXPECT_TRUE(fileExists(at("Jmena.Txt")));
  EXPECT_FALSE(fileExists(at("none.txt")));
}
