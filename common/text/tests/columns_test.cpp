// text::num and text::real against printf's "%*ld" and "%*.*f", which
// wrote every printout's numbers before them: byte for byte the same
// text for the values printouts show, the arithmetic that makes them,
// and the edges (negatives, -0.00, huge values, widths too narrow).
#include "text/columns.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The formatting as it was, kept as the reference.
std::string printfNum(long v, int width) { return text::formatted("%*ld", width, v); }
std::string printfReal(double v, int width, int decimals) { return text::formatted("%*.*f", width, decimals, v); }

// printf's text at any length (the reference above stops at 255 characters).
std::string printfRealWhole(double v, int width, int decimals) {
  const int n = std::snprintf(nullptr, 0, "%*.*f", width, decimals, v);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%*.*f", width, decimals, v);
  out.pop_back();
  return out;
}

// Widths and decimals the printouts use, and a few beside them.
constexpr int kWidths[] = {0, 1, 4, 6, 7, 9, 12, 16};
constexpr int kDecimals[] = {0, 1, 2, 4};

// Counts the mismatches and names the first few, so a fault shows its
// values without flooding the log.
struct Mismatches {
  int count = 0;
  void check(double v, int width, int decimals) {
    const std::string want = printfReal(v, width, decimals), got = text::real(v, width, decimals);
    if (want == got) return;
    if (++count <= 5)
      ADD_FAILURE() << "real(" << std::hexfloat << v << std::defaultfloat << " = " << want << ", " << width << ", "
                    << decimals << "): \"" << got << "\", printf \"" << want << '"';
  }
  void checkAll(double v) {
    for (int w : kWidths)
      for (int d : kDecimals) check(v, w, d);
  }
};

TEST(Columns, IntegersAsPrintfWritesThem) {
  const struct {
    long value;
    int width;
    const char* text;
  } cases[] = {
      {0, 3, "  0"},
      {0, 0, "0"},
      {7, 1, "7"},
      {42, 6, "    42"},
      {-5, 4, "  -5"},
      {-50, 2, "-50"},  // wider when the number needs more
      {123456, 2, "123456"},
      {-1, 0, "-1"},
      {INT_MIN, 3, "-2147483648"},
      {INT_MAX, 12, "  2147483647"},
      {LONG_MIN, 22, "  -9223372036854775808"},
      {LONG_MAX, 1, "9223372036854775807"},
      {12, -5, "12   "},  // a negative width aligns left
      {-12, -2, "-12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::num(c.value, c.width), c.text) << c.value << " in " << c.width;
    EXPECT_EQ(printfNum(c.value, c.width), c.text) << c.value << " in " << c.width;
  }
  for (long v = -2000; v <= 2000; ++v)
    for (int w : kWidths) ASSERT_EQ(text::num(v, w), printfNum(v, w)) << v << " in " << w;
}

TEST(Columns, AppendedAfterTheLineSoFar) {
  std::string line = "Bd";
  text::appendNum(line, 7, 3);
  text::appendReal(line, 52.5, 7);
  text::appendNum(line, -12, -4);
  EXPECT_EQ(line, "Bd  7  52.50-12 ");
}

// Every percentage 0.00 .. 100.00 a correction or a setting can hold, and
// both signs.
TEST(Columns, EveryHundredthFromZeroToAHundred) {
  Mismatches m;
  for (int k = 0; k <= 10000; ++k)
    for (double v : {k / 100.0, -k / 100.0}) m.checkAll(v);
  EXPECT_EQ(m.count, 0);
}

// Board percentages as matchpointing makes them (matchpoints * 100 over
// the top, tops up to 500), and round totals: their sum over the boards
// and back (the card's "Total" and "Result").
TEST(Columns, PercentagesOfTheMatchpointArithmetic) {
  Mismatches m;
  for (int top = 1; top <= 500; ++top)
    for (int mp = 0; mp <= top; ++mp) {
      m.check(mp * 100.0 / top, 7, 2);
      m.check(mp * 100.0 / top, 9, 2);
      m.check(mp / static_cast<double>(top) * 100, 9, 2);
      m.check(mp * 100.0 / top, 15, 4);
    }
  uint64_t seed = 12345;
  auto next = [&seed](int below) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((seed >> 33) % static_cast<uint64_t>(below));
  };
  for (int round = 0; round < 20000; ++round) {
    const int boards = 1 + next(40);
    double sum = 0;
    for (int b = 0; b < boards; ++b) {
      const int top = 2 * (1 + next(250));
      sum += next(top + 1) * 100.0 / top;
    }
    const double result = sum / boards;
    m.check(result, 16, 2);
    m.check(boards * result, 7, 2);
    m.check(sum, 7, 2);
    m.check(result, 15, 4);
  }
  EXPECT_EQ(m.count, 0);
}

TEST(Columns, ExactTiesRoundToEvenAsPrintfDoes) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.12"},                                                           // exactly halfway: to even
      {0.375, 2, "0.38"}, {2.5, 0, "2"},        {3.5, 0, "4"}, {2.675, 2, "2.67"},  // below the half in binary
      {1.005, 2, "1.00"}, {-0.125, 2, "-0.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::real(c.value, 0, c.decimals), c.text) << c.value;
    EXPECT_EQ(printfReal(c.value, 0, c.decimals), c.text) << c.value;
  }
}

TEST(Columns, EdgesOfTheReals) {
  Mismatches m;
  for (double v : {-0.0,
                   -0.001,
                   -0.004999,
                   -0.005,
                   -0.0051,
                   1e-300,
                   -1e-300,
                   DBL_MIN,
                   DBL_TRUE_MIN,
                   99.995,
                   99.994999,
                   99.9950001,
                   100.0,
                   999.999,
                   1e6,
                   123456789.125,
                   1e15 + 0.5,
                   9007199254740993.0,
                   1e22,
                   1e100,
                   -1e100,
                   std::numeric_limits<double>::quiet_NaN(),
                   -std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()})
    m.checkAll(v);
  EXPECT_EQ(m.count, 0);
  EXPECT_EQ(text::real(-0.001, 6), " -0.00");
  EXPECT_EQ(text::real(-0.0, 5), "-0.00");
  EXPECT_EQ(text::real(1.5, -6), "1.50  ");                   // a negative width aligns left
  EXPECT_EQ(text::real(1.5, 0, -1), printfReal(1.5, 0, -1));  // a negative precision is printf's 6
  EXPECT_EQ(text::real(1.0 / 3, 0, 40), printfReal(1.0 / 3, 0, 40));
}

// Beyond 255 characters the old buffer cut printf's text short; the
// number is written whole now, as printf writes it.
TEST(Columns, HugeValuesWhole) {
  for (double v : {DBL_MAX, -DBL_MAX, 1e300})
    for (int d : {0, 2, 4}) EXPECT_EQ(text::real(v, 7, d), printfRealWhole(v, 7, d)) << v;
  EXPECT_EQ(text::real(DBL_MAX, 0, 2).size(), 309u + 3u);
}

}  // namespace
