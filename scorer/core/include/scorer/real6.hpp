#pragma once
// The six-byte real of the scorer's records: byte 0 the exponent biased
// by 129 (0 means zero), bytes 1-5 a 39-bit fraction (least significant
// first) with the sign in bit 7 of byte 5.  Values are kept as double in
// memory and converted only at the record boundary.

#include <array>
#include <cstdint>

namespace scorer {

using Real6 = std::array<uint8_t, 6>;

// Rounds to the nearest representable value; values too small for the
// format become 0, values too large saturate at the largest magnitude.
Real6 encodeReal6(double value);
double decodeReal6(const Real6& bytes);

}  // namespace scorer
