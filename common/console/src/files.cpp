/*
 * Finds files whose names may be typed in another letter case than on disk, and compares, matches,
 * expands and splits names. Lookups go through resolveExisting, which scans the folder only when
 * the exact name is missing; findFiles scans with the same sorted listing. File system errors are
 * not reported: they come out as a missing file, an empty list or the name unchanged.
 */
#include "console/files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace console {

namespace fs = std::filesystem;

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Splits a name into its folder (with trailing '/', or empty) and the rest.
std::pair<std::string, std::string> folderAndLeaf(std::string_view name) {
  auto slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

// An unreadable folder gives an empty list. Sorting makes the choice among case variants
// repeatable, as the directory's own order is unspecified.
std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Only the last part of the name is matched without case; the folder must be spelled as on disk.
// With no match the name comes back as given, so the result alone does not prove that a file
// exists.
std::string resolveExisting(std::string_view name) {
  std::error_code ec;
  std::string exact(name);
  if (exact.empty() || fs::exists(exact, ec)) return exact;
  auto [folder, leaf] = folderAndLeaf(name);
  if (auto entry = caseVariantOf(leaf, entriesOf(folder))) return folder + *entry;
  return exact;
}

std::optional<std::string> caseVariantOf(std::string_view leaf, const std::vector<std::string>& sortedEntries) {
  for (const auto& entry : sortedEntries)
    if (entry == leaf) return entry;
  for (const auto& entry : sortedEntries)
    if (sameIgnoringCase(entry, leaf)) return entry;
  return std::nullopt;
}

bool fileExists(std::string_view name) {
  std::error_code ec;
  return fs::exists(resolveExisting(name), ec);
}

bool sameFile(std::string_view a, std::string_view b) {
  const std::string first = resolveExisting(a), second = resolveExisting(b);
  struct stat sa {}, sb {};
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
      // The last star takes one more character and matching resumes after it: "*ab" against "aab"
      // fails at the second 'a', then retries from there and succeeds.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Wildcards work only in the last part; in the folder they are ordinary characters. "*.*" needs a
// dot in the name.
std::vector<std::string> findFiles(std::string_view pattern) {
  auto [folder, leaf] = folderAndLeaf(pattern);
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : entriesOf(folder)) {
    if (!wildcardMatch(leaf, entry)) continue;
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
  // A leading dot starts no extension: ".profile" is all name, while "a.tar.gz" splits into
  // "a.tar" and ".gz".
  if (dot == std::string::npos || dot == 0) {
    parts.name = leaf;
  } else {
    parts.name = leaf.substr(0, dot);
    parts.ext = leaf.substr(dot);
  }
  return parts;
}

}  // namespace console
