/*
 * Breaks a message into lines that fit between a box's side columns and lowers its bottom edge
 * when they need more rows.
 */
#include "scorer/ui/message_layout.hpp"

#include <algorithm>

namespace scorer::box {

namespace {

// One line of the text (without its line end) broken to the width.
void breakLine(std::string_view part, size_t width, std::vector<std::string>& lines) {
  do {
    size_t take = std::min(part.size(), width);
    size_t skip = take;
    if (take < part.size()) {
      // Looks one character past the width, so at width 5 "hello world" gives "hello" and "world";
      // without a blank after the first position the word is cut.
      size_t blank = part.substr(0, take + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
        skip = blank + 1;
      }
    }
    lines.emplace_back(part.substr(0, take));
    part.remove_prefix(skip);
  } while (!part.empty());
}

}  // namespace

Layout layout(console::Rect area, std::string_view text) {
  Layout out{area, {}};
  // At least 1, since a zero width would never shorten the text in breakLine.
  const size_t width = static_cast<size_t>(std::max(1, area.x2 - area.x1 - 1));
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    breakLine(part, width, out.lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  const int needed = static_cast<int>(out.lines.size());
  // With y1 = 10, three lines need y2 = 14; the cap may leave more lines than rows.
  if (area.y2 - area.y1 - 1 < needed) out.area.y2 = std::min(console::kLines, area.y1 + needed + 1);
  return out;
}

}  // namespace scorer::box
