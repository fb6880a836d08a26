#pragma once
// Where a message box's text goes, apart from the screen.

#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace scorer::box {

struct Layout {
  console::Rect area;              // the box, its frame on the border
  std::vector<std::string> lines;  // the text's lines inside the frame
  friend bool operator==(const Layout&, const Layout&) = default;
};

// Breaks the text at line ends, and at the last blank that keeps a line
// within the box's width (a word longer than the box is cut).  A text
// longer than the box holds makes the box taller, down to the screen's
// last line, rather than scrolling the beginning of the message away.
Layout layout(console::Rect area, std::string_view text);

}  // namespace scorer::box
