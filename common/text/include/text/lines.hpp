#pragma once
// Splitting the suite's text files into lines.

#include <string>
#include <string_view>
#include <vector>

namespace text {

// Whether a CR that is not followed by LF ends a line.  Movement and
// corrections files take it as an ordinary character (so a CR-only file
// is reported as malformed); names and round results files written by
// other tools are read with it as a line end.
enum class LoneCr { Kept, EndsLine };

// A text file saved as UTF-8 by an editor may begin with a byte-order
// mark; it is no part of the first line.
inline std::string_view withoutByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// LF ends a line and a CR before it is dropped, so CR LF and LF-only
// files read alike; a last line without a line end still counts (a CR
// ending it is dropped too).  A Ctrl-Z that ends the file is the old
// end-of-file mark, not a line.
inline std::vector<std::string_view> splitLines(std::string_view text, LoneCr cr = LoneCr::Kept) {
  while (!text.empty() && text.back() == '\x1a') text.remove_suffix(1);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = cr == LoneCr::EndsLine ? text.find_first_of("\r\n", start) : text.find('\n', start);
    if (end == std::string_view::npos) {
      std::string_view line = text.substr(start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      break;
    }
    std::string_view line = text.substr(start, end - start);
    if (text[end] == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace text
