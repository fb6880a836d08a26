#include "fileio/name_on_disk.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace fileio;
namespace fs = std::filesystem;

namespace {

struct TempDir : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("name_on_disk_test_" + std::to_string(::getpid()));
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
  touch("jmena.txt");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("jmena.txt"));
  touch("JMENA.TXT");
  EXPECT_EQ(resolveExisting(at("JMENA.TXT")), at("JMENA.TXT"));
  EXPECT_EQ(resolveExisting(at("NONE.TXT")), at("NONE.TXT"));
  EXPECT_TRUE(fileExists(at("Jmena.Txt")));
  EXPECT_FALSE(fileExists(at("none.txt")));
}
