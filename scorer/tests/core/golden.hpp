#pragma once
// Golden files of the scorer's printouts and text files: exact bytes;
// and counting what a printout holds.
// UPDATE_GOLDEN=1 in the environment rewrites them (review the diff).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace scorer::testing {

inline std::string goldenPath(const std::string& name) {
  return std::string(SUITE_SOURCE_DIR) + "/scorer/tests/core/golden/" + name;
}

inline void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = goldenPath(name);
  if (std::getenv("UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(actual, ss.str()) << "differs from " << path;
}

// How many times what stands in text (overlapping ones counted).
inline size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace scorer::testing
