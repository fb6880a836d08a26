#pragma once
// The double-line frame of the PC character set that the programs draw
// round their boxes and windows.

#include <cstdint>

#include "console/console.hpp"

namespace console {

// Frame characters (the same bytes in code page 437 and Kamenicky).
inline constexpr uint8_t kFrameTopLeft = 201, kFrameTopRight = 187, kFrameBottomLeft = 200, kFrameBottomRight = 188,
                         kFrameHorizontal = 205, kFrameVertical = 186;

// Draws the frame on the border cells of outer (absolute, corners
// included) in attr; the inside is left as it is.  The corners are drawn
// last, so a frame one column or one line wide ends in its corners.
void drawDoubleFrame(Console& con, Rect outer, uint8_t attr);

}  // namespace console
