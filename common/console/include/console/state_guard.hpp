#pragma once
// The console's window, cursor and attribute, taken before a box or a
// toolkit operation draws and put back when it ends, so that the caller's
// own output carries on where it was.

#include <cstdint>

#include "console/console.hpp"

namespace console {

class ConsoleStateGuard {
 public:
  explicit ConsoleStateGuard(Console& con)
      : con_(con), window_(con.window()), x_(con.whereX()), y_(con.whereY()), attr_(con.textAttr()) {}
  ~ConsoleStateGuard() {
    con_.setWindow(window_.x1, window_.y1, window_.x2, window_.y2);
    con_.gotoXY(x_, y_);
    con_.setTextAttr(attr_);
  }
  ConsoleStateGuard(const ConsoleStateGuard&) = delete;
  ConsoleStateGuard& operator=(const ConsoleStateGuard&) = delete;

 private:
  Console& con_;
  Rect window_;
  int x_, y_;
  uint8_t attr_;
};

}  // namespace console
