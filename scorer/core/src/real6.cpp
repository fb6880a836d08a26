/*
 * Converts between double and a six-byte real: the exponent, biased by 129, in byte 0, then a
 * 39-bit fraction, lowest byte first, with the sign in the top bit of byte 5. The leading 1 of the
 * mantissa is not stored, and exponent 0 means the value 0. For example -2.5 is -1.25 * 2^1,
 * stored as 130, 0, 0, 0, 0, 0xA0.
 */
#include "scorer/real6.hpp"

#include <cmath>

namespace scorer {

namespace {
constexpr int kBias = 129;
constexpr uint64_t kFractionBits = 39;
constexpr uint64_t kFractionOne = uint64_t(1) << kFractionBits;
}  // namespace

Real6 encodeReal6(double value) {
  Real6 out{};
  if (value == 0.0 || std::isnan(value)) return out;
  bool negative = value < 0;
  double magnitude = std::fabs(value);
  int exp2 = 0;
  double mantissa = std::frexp(magnitude, &exp2);  // magnitude = mantissa * 2^exp2, mantissa in [0.5, 1)
  // (1 + f/2^39) * 2^(e-129) with 1 + f/2^39 = 2 * mantissa.
  int e = exp2 - 1 + kBias;
  uint64_t f = static_cast<uint64_t>(std::llround((mantissa * 2.0 - 1.0) * static_cast<double>(kFractionOne)));
  if (f == kFractionOne) {  // rounding carried into the next power of two
    f = 0;
    ++e;
  }
  // Too small for the format becomes 0; too large is held at the largest magnitude, sign kept.
  if (e < 1) return out;
  if (e > 255 || std::isinf(value)) {
    e = 255;
    f = kFractionOne - 1;
  }
  out[0] = static_cast<uint8_t>(e);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<uint8_t>(f >> (8 * i));
  out[5] = static_cast<uint8_t>((out[5] & 0x7F) | (negative ? 0x80 : 0));
  return out;
}

double decodeReal6(const Real6& b) {
  if (b[0] == 0) return 0.0;
  uint64_t f = 0;
  for (int i = 0; i < 5; ++i) f |= static_cast<uint64_t>(b[1 + i]) << (8 * i);
  f &= kFractionOne - 1;
  double value = std::ldexp(1.0 + static_cast<double>(f) / static_cast<double>(kFractionOne), b[0] - kBias);
  return (b[5] & 0x80) ? -value : value;
}

}  // namespace scorer
