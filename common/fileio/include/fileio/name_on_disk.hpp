#pragma once
// The name a file the program looks for has on disk: the exact name, or
// one that differs only in letter case (names come from DOS-era settings
// and files copied from other systems).  Shared by the screen programs
// and the command-line ones.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fileio {

// The name to open for a file the program looks for: the exact name when
// it exists, else the only (or first, alphabetically) entry of its folder
// whose name differs only in letter case, else the name unchanged.
std::string resolveExisting(std::string_view name);
bool fileExists(std::string_view name);  // after resolveExisting
// The choice resolveExisting makes among a folder's entries (sorted by
// name): the exact name, else the first that differs only in letter case.
std::optional<std::string> caseVariantOf(std::string_view leaf, const std::vector<std::string>& sortedEntries);

// Whether two names differ at most in the letter case of ASCII letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// A name split into its folder (with its trailing '/', or empty) and the rest.
std::pair<std::string, std::string> folderAndLeaf(std::string_view name);
// The names in a folder ("" for the current one), sorted; none when it
// cannot be read.
std::vector<std::string> folderEntries(const std::string& folder);

}  // namespace fileio
