#pragma once
// The committed description files the designer's tests read.

#include <fstream>
#include <sstream>
#include <string>

namespace talvo::testing {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string goldenMdf(const std::string& name) {
  return readFile(std::string(SUITE_SOURCE_DIR) + "/designer/tests/golden/mdf/" + name);
}

}  // namespace talvo::testing
