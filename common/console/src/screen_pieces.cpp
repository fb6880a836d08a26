// Saved screen areas, the double frame and text at a position.
#include <algorithm>

#include "console/frame.hpp"
#include "console/saved_area.hpp"
#include "console/text_at.hpp"

namespace console {

namespace {

// The part of area that lies on the screen (may be empty).
Rect onScreen(Rect area) {
  // Both corners are inclusive and count from 1. An area wholly outside comes back with its start
  // beyond its end, so loops over it do not run.
  return Rect{std::max(area.x1, 1), std::max(area.y1, 1), std::min(area.x2, kColumns), std::min(area.y2, kLines)};
}

}  // namespace

SavedArea::SavedArea(const Console& con, Rect area) : area_(area) {
  const Rect visible = onScreen(area);
  // Cells are stored row by row, visible ones only; restore has to walk in the same order.
  for (int l = visible.y1; l <= visible.y2; ++l)
    for (int c = visible.x1; c <= visible.x2; ++c) cells_.push_back(con.readCell(c, l));
}

void SavedArea::restore(Console& con) const {
  // Clipping the same area again gives the same cell count as when saving, which keeps i within
  // cells_.
  const Rect visible = onScreen(area_);
  size_t i = 0;
  for (int l = visible.y1; l <= visible.y2; ++l)
    for (int c = visible.x1; c <= visible.x2; ++c) con.writeCell(c, l, cells_[i++]);
}

void drawDoubleFrame(Console& con, Rect outer, uint8_t attr) {
  auto put = [&](int c, int l, uint8_t ch) { con.writeCell(c, l, Cell{ch, attr}); };
  // The edges stop short of the corners, which are put separately below.
  for (int c = outer.x1 + 1; c < outer.x2; ++c) {
    put(c, outer.y1, kFrameHorizontal);
    put(c, outer.y2, kFrameHorizontal);
  }
  for (int l = outer.y1 + 1; l < outer.y2; ++l) {
    put(outer.x1, l, kFrameVertical);
    put(outer.x2, l, kFrameVertical);
  }
  put(outer.x1, outer.y1, kFrameTopLeft);
  put(outer.x2, outer.y1, kFrameTopRight);
  put(outer.x1, outer.y2, kFrameBottomLeft);
  put(outer.x2, outer.y2, kFrameBottomRight);
}

void writeTextAt(Console& con, int x, int y, std::string_view text) { writeTextAt(con, x, y, text, con.textAttr()); }

void writeTextAt(Console& con, int x, int y, std::string_view text, uint8_t attr) {
  // Text past the last column is cut off, not wrapped: starting at column 79 of 80, only two
  // characters are written.
  for (size_t i = 0; i < text.size() && x + static_cast<int>(i) <= kColumns; ++i)
    con.writeCell(x + static_cast<int>(i), y, Cell{static_cast<uint8_t>(text[i]), attr});
}

}  // namespace console
