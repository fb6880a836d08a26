/*
 * Test fixture that works in a folder named after the process id and the running test, with
 * helpers to create one-byte files there and to build their paths.
 */
#pragma once
// A fresh folder for a test's files, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fileio::testing {

struct TempDir : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("suite_files_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    // Clears what an earlier run with the same process id and test name left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }
  std::string at(const std::string& name) { return (dir / name).string(); }
};

}  // namespace fileio::testing
