#pragma once
// A scratch folder for running the real rezudid under tmux, and the
// program's pid as its wrapper shell writes it to the file "pid".

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tmux_session.hpp"

namespace scorer::testing {

class RezudidTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_ = tmuxtest::makeScratchFolder("rezudid-term");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    session_.reset();
    tmuxtest::removeScratchFolder(dir_);
  }

  // The build's rezudid, or the one in SUITE_PROGRAM_DIR (an installed
  // package's bin folder) when that is set.
  static std::string rezudid() {
    const char* installed = std::getenv("SUITE_PROGRAM_DIR");
    return std::string(installed && *installed ? installed : SUITE_BIN_DIR) + "/rezudid";
  }

  // The pid written by "echo $$ > pid; exec rezudid ..." in the scratch folder.
  pid_t programPid() {
    pid_t pid = 0;
    tmuxtest::pollUntil([&] {
      std::ifstream in(dir_ / "pid");
      return static_cast<bool>(in >> pid);
    });
    return pid;
  }

  std::filesystem::path dir_;
  std::unique_ptr<tmuxtest::TmuxSession> session_;
};

}  // namespace scorer::testing
