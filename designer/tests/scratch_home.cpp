// The designer names the recovery files it finds in $HOME at every start;
// its tests run with a home of their own, so that files in the real one
// never change what a test sees and no test ever writes there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

class ScratchHome : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvo-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch home");
    home_ = pattern;
    ::setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

 private:
  std::string home_;
};

[[maybe_unused]] ::testing::Environment* const kScratchHome = ::testing::AddGlobalTestEnvironment(new ScratchHome);

}  // namespace
