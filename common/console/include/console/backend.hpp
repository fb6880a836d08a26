#pragma once
// What a console backend does: show the virtual screen, deliver keys,
// and make sounds.  The terminal backend and the scripted headless
// backend are the two implementations.

#include <cstdint>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace console {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen and the cursor.  Called before every key wait.
  virtual void present(const ScreenImage& screen, const CursorState& cursor) = 0;
  // Waits for the next key, or for a request to end the program.
  virtual KeyEvent waitKey() = 0;
  // True when a key (or a request to end) is waiting.
  virtual bool keyWaiting() = 0;
  // Waits until fd (an output opened without blocking) can take more, or
  // until the program is asked to end: a None event for the first, a
  // Terminate event for the second.  Keys typed meanwhile stay waiting.
  virtual KeyEvent waitWritable(int fd) = 0;
  virtual void beep() = 0;
  virtual void sound(unsigned hz) = 0;
  virtual void noSound() = 0;
  virtual void delay(unsigned ms) = 0;
};

}  // namespace console
