// The case-insensitive file lookup and the wildcard search over any
// names: the name chosen for a file the program looks for is the exact
// one when the folder has it, else the first in order that differs only
// in letter case, never another file; the wildcard matcher agrees with a
// plain recursive reference on every pattern and name.
//
// Input: lines; the first is the name looked for (and the pattern), the
// others the folder's entries.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/file_names.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// '*' any run, '?' one character, anything else itself ignoring case:
// the textbook table of which pattern prefix matches which name prefix.
bool referenceMatch(std::string_view p, std::string_view n) {
  std::vector<std::vector<char>> m(p.size() + 1, std::vector<char>(n.size() + 1, 0));
  m[0][0] = 1;
  for (size_t i = 1; i <= p.size(); ++i) {
    m[i][0] = static_cast<char>(p[i - 1] == '*' && m[i - 1][0]);
    for (size_t j = 1; j <= n.size(); ++j) {
      if (p[i - 1] == '*')
        m[i][j] = static_cast<char>(m[i - 1][j] || m[i][j - 1]);
      else
        m[i][j] = static_cast<char>(m[i - 1][j - 1] &&
                                    (p[i - 1] == '?' || sameLetters(p.substr(i - 1, 1), n.substr(j - 1, 1))));
    }
  }
  return m[p.size()][n.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  const std::string leaf = lines[0];
  std::vector<std::string> entries(lines.begin() + 1, lines.end());
  std::sort(entries.begin(), entries.end());

  const auto chosen = fileio::caseVariantOf(leaf, entries);
  const bool exact = std::find(entries.begin(), entries.end(), leaf) != entries.end();
  const auto firstVariant =
      std::find_if(entries.begin(), entries.end(), [&](const std::string& e) { return sameLetters(e, leaf); });
  if (exact) {
    require(chosen && *chosen == leaf);
  } else if (firstVariant != entries.end()) {
    require(chosen && *chosen == *firstVariant);
  } else {
    require(!chosen);
  }

  for (const auto& e : entries) require(fileio::wildcardMatch(leaf, e) == referenceMatch(leaf, e));
  return 0;
}
