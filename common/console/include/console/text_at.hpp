#pragma once
// Text written straight into the screen's cells at an absolute position:
// it never wraps, scrolls or moves the cursor, and whatever lies beyond
// the screen's edges is cut off.

#include <cstdint>
#include <string_view>

#include "console/console.hpp"

namespace console {

// In the console's current attribute.
void writeTextAt(Console& con, int x, int y, std::string_view text);
void writeTextAt(Console& con, int x, int y, std::string_view text, uint8_t attr);

}  // namespace console
