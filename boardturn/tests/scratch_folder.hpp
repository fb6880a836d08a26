#pragma once
// The suite's scratch folder under the names the board turn's tests use.

#include "suite_scratch_folder.hpp"

namespace boardturn::sample {

class ScratchFolder : public suitetest::ScratchFolder {
 public:
  ScratchFolder() : suitetest::ScratchFolder("obrat-test") {}
};
using suitetest::readFile;
using suitetest::writeFile;

}  // namespace boardturn::sample
