/*
 * Compares, searches and splits file names. The comparison first resolves letter case against the
 * disk, then asks the system about identity, while the search splits off the folder, lists it and
 * puts each entry through the matcher. No state is kept between calls, so answers follow the disk
 * as it is at that moment.
 */
#include "fileio/file_names.hpp"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fileio {

namespace fs = std::filesystem;

bool sameFile(std::string_view a, std::string_view b) {
  const std::string first = resolveExisting(a), second = resolveExisting(b);
  struct stat sa {
  }, sb{};
  const bool firstExists = ::stat(first.c_str(), &sa) == 0, secondExists = ::stat(second.c_str(), &sb) == 0;
  // Device and inode together identify a file, so hard links and symbolic links to it count as the
  // same.
  if (firstExists && secondExists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (firstExists || secondExists) return false;
  return sameIgnoringCase(expandPath(first), expandPath(second));
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative matcher with backtracking to the last '*'.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  auto eq = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    // A star is a wildcard first, even against a star in the name.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // The last star swallows one more character and matching resumes behind it: "*ab" on "aab"
      // fails at the second 'a', restarts at n = 1 and matches.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> findFiles(std::string_view pattern) {
  auto [folder, leaf] = folderAndLeaf(pattern);
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : folderEntries(folder)) {
    if (!wildcardMatch(leaf, entry)) continue;
    // With ec given, a failed lookup yields false instead of throwing, so the entry is skipped.
    if (!fs::is_regular_file(folder.empty() ? entry : folder + entry, ec)) continue;
    found.push_back(folder + entry);
  }
  return found;
}

std::string expandPath(std::string_view name) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(std::string(name)), ec);
  if (ec) return std::string(name);
  return p.lexically_normal().string();
}

PathParts splitPath(std::string_view path) {
  PathParts parts;
  auto [folder, leaf] = folderAndLeaf(path);
  parts.dir = folder;
  auto dot = leaf.rfind('.');
  // A leading dot starts no extension: ".rc" is all name, while "a.tar.gz" gives "a.tar" and
  // ".gz".
  if (dot == std::string::npos || dot == 0) {
    parts.name = leaf;
  } else {
    parts.name = leaf.substr(0, dot);
    parts.ext = leaf.substr(dot);
  }
  return parts;
}

}  // namespace fileio
