// A write of the tournament's files cut short (SIGKILL, a power cut)
// leaves its temporary NAME.XXXXXX: the next start names it with its age
// and leaves it as it is, for the director to look into.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "entry_harness.hpp"

using namespace scorer::testing;
namespace fs = std::filesystem;

TEST(StrayTemporaries, ATemporaryOfTheTournamentsFilesIsNamedAtTheNextStartAndKept) {
  ScratchFolder tmp;
  makeTournament({});
  const char* left[] = {"T.LIS.Ab12Cd", "T.kor.x9Y8z7", "T.VY1.QQQQQQ"};
  const char* others[] = {"U.LIS.Ab12Cd", "T.LIS.ab-12c", "T.LIS.Ab12", "T.TXT.Ab12Cd"};
  for (const char* name : left) std::ofstream(name) << "cut short";
  for (const char* name : others) std::ofstream(name) << "someone else's";
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename() != "T.LIS")
      fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(7));
  EntryRun r = runEntry("<Esc><Esc><Esc><Esc><Esc><Esc>A");
  ASSERT_EQ(r.code, 0);
  for (const char* name : left) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(r.sawText(std::string("Docasny soubor ") + name + " zbyl po prerusenem zapisu"));
    EXPECT_TRUE(fs::exists(name));
  }
  EXPECT_TRUE(r.sawText("(stary 7 min), ponechan beze zmeny. Stisknete ESC."));
  for (const char* name : others) EXPECT_FALSE(r.sawText(std::string(name) + " zbyl")) << name;
}
