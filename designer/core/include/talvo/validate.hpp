#pragma once
// The two rules no movement may break: nobody sits twice in one round,
// and nobody plays a board set twice.  Only the first offending seat is
// reported (with at most its two messages).

#include <string>
#include <vector>

#include "talvo/movement.hpp"

namespace talvo {

// Checks the movement, sets m.valid and gives the messages to show, in
// order; none when the movement is sound.
std::vector<std::string> validateMovement(Movement& m);

}  // namespace talvo
