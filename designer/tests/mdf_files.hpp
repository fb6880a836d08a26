#pragma once
// The committed description files the designer's tests read.

#include <string>

#include "suite_scratch_folder.hpp"

namespace talvo::testing {

using suitetest::readFile;

inline std::string goldenMdf(const std::string& name) {
  return readFile(std::string(SUITE_SOURCE_DIR) + "/designer/tests/golden/mdf/" + name);
}

}  // namespace talvo::testing
