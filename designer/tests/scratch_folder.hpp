/*
 * Moves the whole process into a fresh temporary folder on construction and back on destruction,
 * so relative file names land there; if two instances overlap, they must end in reverse order of
 * creation.
 */
#pragma once
// A fresh folder for a test that the designer works in as its current
// folder, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace talvo::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/talvo-mdf-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    // Leave the folder before deleting it; the error_code forms keep a file system failure from
    // throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace talvo::testing
