#include <gtest/gtest.h>

#include <cmath>

#include "scorer/real6.hpp"
#include "text/columns.hpp"

using scorer::decodeReal6;
using scorer::encodeReal6;
using scorer::Real6;

TEST(Real6, KnownBitPatterns) {
  struct Case {
    double value;
    Real6 bytes;
  } cases[] = {
      {1.2, {0x81, 0x9A, 0x99, 0x99, 0x99, 0x19}},
      {100, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {60, {134, 0, 0, 0, 0, 112}},
      {50, {134, 0, 0, 0, 0, 72}},
      {0, {0, 0, 0, 0, 0, 0}},
      {-1, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeReal6(c.value), c.bytes) << c.value;
    // bytes -> value -> bytes is the identity
    EXPECT_EQ(encodeReal6(decodeReal6(c.bytes)), c.bytes) << c.value;
  }
  EXPECT_DOUBLE_EQ(decodeReal6({0x87, 0, 0, 0, 0, 0x48}), 100.0);
}

TEST(Real6, PercentagesSurviveWithinPrecision) {
  for (int i = 0; i <= 10000; ++i) {
    double v = i / 100.0;
    for (double s : {v, -v}) {
      double back = decodeReal6(encodeReal6(s));
      EXPECT_LE(std::fabs(back - s), std::fabs(s) * std::ldexp(1.0, -39)) << s;
    }
  }
}

TEST(Real6, ExtremeExponents) {
  // Largest: exponent 255, all fraction bits set.
  Real6 largest{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  double big = decodeReal6(largest);
  EXPECT_NEAR(big, std::ldexp(2.0, 126), std::ldexp(1.0, 126 - 38));
  EXPECT_EQ(encodeReal6(big), largest);
  EXPECT_EQ(encodeReal6(big * 4), largest);  // saturates instead of wrapping the exponent
  // Smallest: exponent 1 is 2^-128; below that the real is 0.
  Real6 smallest{1, 0, 0, 0, 0, 0};
  EXPECT_EQ(decodeReal6(smallest), std::ldexp(1.0, -128));
  EXPECT_EQ(encodeReal6(std::ldexp(1.0, -128)), smallest);
  EXPECT_EQ(encodeReal6(std::ldexp(1.0, -140)), (Real6{}));
  // A fraction that rounds up to the next power of two carries into the exponent.
  EXPECT_EQ(encodeReal6(std::nextafter(2.0, 0.0)), (Real6{0x82, 0, 0, 0, 0, 0}));
}

// Percentages as the travellers and the round results keep them, six-byte
// reals read back, print as printf printed them: the values next to a
// rounding tie are where a formatter of its own would part from printf.
TEST(Real6, ReadBackPercentagesPrintAsPrintfPrintedThem) {
  int mismatches = 0;
  auto check = [&](double stored, int width, int decimals) {
    const double v = decodeReal6(encodeReal6(stored));
    const std::string want = text::formatted("%*.*f", width, decimals, v);
    if (text::real(v, width, decimals) != want && ++mismatches <= 5)
      ADD_FAILURE() << stored << " read back as " << std::hexfloat << v << ": \"" << text::real(v, width, decimals)
                    << "\", printf \"" << want << '"';
  };
  for (int k = 0; k <= 10000; ++k)
    for (double v : {k / 100.0, -k / 100.0})
      for (int width : {6, 7, 9, 12, 16}) check(v, width, 2);
  for (int k = 0; k <= 1000000; ++k) {
    check(k / 10000.0, 9, 2);
    check(k / 10000.0, 15, 4);
  }
  for (int top = 1; top <= 500; ++top)
    for (int mp = 0; mp <= top; ++mp) {
      check(mp * 100.0 / top, 9, 2);
      check(mp * 100.0 / top, 15, 4);
    }
  EXPECT_EQ(mismatches, 0);
}
