#pragma once
// File names the way the programs use them: exact names with a fallback
// to a name that differs only in letter case, wildcard directory search,
// expanding a typed name to a full path and splitting a path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/fileio.hpp"
#include "fileio/name_on_disk.hpp"

namespace console {

// The lookup by letter case lives in common/fileio, for the programs
// without a screen too.
using fileio::caseVariantOf;
using fileio::fileExists;
using fileio::resolveExisting;

// Why a file could not be read, in the interactive programs' language: a
// pipe, a device or a socket under its name "neni obycejny soubor".
inline std::string readReason(int error) { return fileio::readReason(error, "neni obycejny soubor"); }
// Whether two names, each found as resolveExisting finds it, lead to one
// file: the same device and inode when both exist (a link, another letter
// case), the same folder and name in any letter case when neither exists
// yet (the first to be written would become the other).
bool sameFile(std::string_view a, std::string_view b);

// Entries of a folder matching a DOS-style pattern (* and ?), compared
// without regard to case, sorted by name.  The pattern may carry a folder.
std::vector<std::string> findFiles(std::string_view pattern);
bool wildcardMatch(std::string_view pattern, std::string_view name);  // case-insensitive

// The typed name as an absolute, normalised path.  Letter case is kept:
// upper-casing a path would name another file on this system.
std::string expandPath(std::string_view name);

struct PathParts {
  std::string dir;   // with its trailing '/', or empty
  std::string name;  // without extension
  std::string ext;   // with its leading '.', or empty
};
PathParts splitPath(std::string_view path);

}  // namespace console
