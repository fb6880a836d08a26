/*
 * Finds an existing file whose name may differ in letter case from the one asked for.
 * resolveExisting() tries the exact name first, then searches the folder's sorted entries for a
 * case variant of the last part. The folder part itself must be spelled exactly.
 */
#include "fileio/name_on_disk.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fileio {

namespace fs = std::filesystem;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::pair<std::string, std::string> folderAndLeaf(std::string_view name) {
  auto slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error sets ec and ends the loop, so an unreadable folder gives an empty list.
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string resolveExisting(std::string_view name) {
  std::error_code ec;
  std::string exact(name);
  if (exact.empty() || fs::exists(exact, ec)) return exact;
  auto [folder, leaf] = folderAndLeaf(name);
  if (auto entry = caseVariantOf(leaf, folderEntries(folder))) return folder + *entry;
  return exact;
}

// An exact entry wins; otherwise the first in byte order does, so a.MDF picks A.MDF from A.MDF and
// a.mdf.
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

}  // namespace fileio
