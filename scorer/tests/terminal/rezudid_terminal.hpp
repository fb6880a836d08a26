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
    std::string tmpl = (std::filesystem::temp_directory_path() / "rezudid-term-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    session_.reset();
    // The pane's shell may still be writing as the session goes.
    std::error_code ec;
    for (int i = 0; i < 50 && !dir_.empty(); ++i) {
      std::filesystem::remove_all(dir_, ec);
      if (!ec) break;
      usleep(20000);
    }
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
