#pragma once
// A rectangle of the screen taken before a box or a whole screen is drawn
// over it, and put back when the box goes.  Cells off the screen are
// neither kept nor written.

#include <vector>

#include "console/console.hpp"

namespace console {

class SavedArea {
 public:
  // Takes the cells of area (absolute columns and lines, corners included).
  SavedArea(const Console& con, Rect area);
  // Writes the kept cells back; the window, cursor and attribute stay.
  void restore(Console& con) const;
  Rect area() const { return area_; }

 private:
  Rect area_;
  std::vector<Cell> cells_;  // row by row, the visible part of area_ only
};

}  // namespace console
