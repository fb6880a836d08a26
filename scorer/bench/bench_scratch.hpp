#pragma once
// A scratch folder for one benchmark program's files, removed when the
// program ends (the benchmarks use the library's own main).

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace scorer::bench {

inline std::string scratchFolder(const std::string& name) {
  struct Remover {
    std::vector<std::string> folders;
    ~Remover() {
      std::error_code ec;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);  // never remove the cwd
      for (const auto& f : folders) std::filesystem::remove_all(f, ec);
    }
  };
  static Remover remover;
  std::string folder = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
  remover.folders.push_back(folder);
  return folder;
}

}  // namespace scorer::bench
