#pragma once
// Golden files of the designer's output files: exact bytes, CR LF and
// form feeds included.  UPDATE_GOLDEN=1 rewrites them (review the diff).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace talvo::testing {

inline void expectGoldenFile(const std::string& name, const std::string& actual) {
  const std::string path = std::string(SUITE_SOURCE_DIR) + "/designer/tests/golden/" + name;
  if (const char* update = std::getenv("UPDATE_GOLDEN"); update && *update) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path << " (UPDATE_GOLDEN=1 writes it)";
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(actual, ss.str()) << "differs from " << path;
}

}  // namespace talvo::testing
