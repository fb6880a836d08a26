#pragma once
// Helpers of the scorer's text files: splitting into lines and numbers
// right-aligned in fixed columns.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace scorer {

// LF ends a line and a CR before it is dropped, so CR LF and LF-only
// files read alike; a last line without a line end still counts (a CR
// ending it is dropped too); a CR inside a line is an ordinary character.
// A Ctrl-Z that ends the file is the old end-of-file mark, not a line.
inline std::vector<std::string_view> splitLines(std::string_view text) {
  while (!text.empty() && text.back() == '\x1a') text.remove_suffix(1);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

// The value right-aligned in width columns (wider when it needs more).
inline std::string rightAligned(long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, value);
  return buf;
}

}  // namespace scorer
