// Which files a program may read, why one is refused, and when an output
// name is the input itself.
#include "fileio/input_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using fileio::InputFile;
using fileio::InputKinds;

namespace {

// Each test starts with a folder holding a regular file, a subfolder and a pipe that nobody opens
// for writing.
class InputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("input_file_" + std::to_string(::getpid()));
    // Process ids come round again, so leftovers of an earlier run are cleared first.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    std::ofstream(path("deals.roz"), std::ios::binary) << "first line\r\n";
    fs::create_directory(path("folder"));
    EXPECT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string readAll(InputFile& in) {
    std::string all;
    // Four bytes are fewer than the 12 of deals.roz, so the text takes three reads and a fourth
    // that returns 0; an error, -1, ends the loop as well.
    char buf[4];
    for (long n; (n = in.read(buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
    return all;
  }

  fs::path dir_;
};

TEST_F(InputFileTest, EachKindOfNameIsTakenOrRefusedWithItsReason) {
  struct Case {
    const char* name;
    InputKinds kinds;
    int error;  // 0: opened
  };
  const Case cases[] = {
      {"deals.roz", InputKinds::kRegularOnly, 0},
      {"folder", InputKinds::kRegularOnly, EISDIR},
      // No writer: refused at once instead of waiting for one.
      {"pipe", InputKinds::kRegularOnly, EINVAL},
      {"/dev/null", InputKinds::kRegularOnly, EINVAL},
      {"missing", InputKinds::kRegularOnly, ENOENT},
  };
  for (const Case& c : cases) {
    // Joining the folder with an absolute name yields that name alone, so /dev/null means the
    // device itself.
    InputFile in(path(c.name), c.kinds);
    EXPECT_EQ(in.isOpen(), c.error == 0) << c.name;
    EXPECT_EQ(in.error(), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(readAll(in), "first line\r\n") << c.name;
    }
  }
}

TEST_F(InputFileTest, SameFileIsFoundThroughLinksAndNotConfusedWithAnother) {
  fs::create_symlink(path("deals.roz"), path("link.roz"));
  fs::create_hard_link(path("deals.roz"), path("hard.roz"));
  // Same contents as deals.roz but another inode: the comparison must go by identity.
  std::ofstream(path("other.roz")) << "first line\r\n";
  // Opening follows the symbolic link, so the details kept are those of deals.roz.
  InputFile in(path("link.roz"), InputKinds::kRegularOnly);
  ASSERT_TRUE(in.isOpen());
  EXPECT_TRUE(in.isSameFileAs(path("deals.roz")));
  EXPECT_TRUE(in.isSameFileAs(path("hard.roz")));
  EXPECT_FALSE(in.isSameFileAs(path("other.roz")));
  EXPECT_FALSE(in.isSameFileAs(path("missing")));
  EXPECT_FALSE(in.isSameFileAs(path("folder")));

  // The refused folder is closed again, and without an open file even its own path is no match.
  InputFile refused(path("folder"), InputKinds::kRegularOnly);
  EXPECT_FALSE(refused.isSameFileAs(path("folder")));
}

}  // namespace
