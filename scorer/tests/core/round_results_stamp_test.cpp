// Line 2 of a round results file, the moment the round was scored, is read
// from every line exactly as it always was; a date or time that is not
// real no longer passes as the day of scoring: the file is damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "scorer/round_results_file.hpp"

using namespace scorer;

namespace {

// How line 2 was read before.
std::optional<Moment> readBefore(const std::string& line) {
  Moment m;
  char tail = 0;
  // NOLINTNEXTLINE(cert-err34-c): the former reader, kept as the reference the new one must match
  if (std::sscanf(line.c_str(), "%d.%d.%d %d:%d %c", &m.day, &m.month, &m.year, &m.hour, &m.minute, &tail) != 5)
    return std::nullopt;
  if (m.day < 1 || m.day > 31 || m.month < 1 || m.month > 12 || m.year < 1900 || m.year > 9999) return std::nullopt;
  return m;
}

RoundResults withStamp(const std::string& line) { return parseRoundResults("Zima\r\n" + line + "\r\n  1   sekci\r\n"); }

}  // namespace

TEST(RoundResultsStamp, TakesAndRefusesWhatItAlwaysDid) {
  const char* lines[] = {
      "23.12.2026    23:55",
      "7.3.2026     9:5",
      "1.1.2000 0:0",
      " 1.1.2000 0:0 ",
      "1.1.2000\t0:0",
      "1. 1. 2000 0: 0",
      "1.1.2000 12:30\v",
      "00023.0012.2026 023:055",
      "+1.+1.2000 +0:+0",
      "1.1.20000:0",
      "1 .1.2000 0:0",
      "1.1.2000 0 :0",
      "1.1.2000 0:0x",
      "1.1.2000 0:0 x",
      "1.1.2000",
      "1.1.2000 0",
      "1.1.2000 0:",
      "a1.1.2000 0:0",
      "1.1.2000 0:a",
      "no date",
      "",
      " ",
      "+1.-1.2000 0:0",
      "0.1.2000 0:0",
      "32.1.2000 0:0",
      "1.13.2000 0:0",
      "1.1.1899 0:0",
      "1.1.10000 0:0",
      "1.1.9999 0:0",
      "1.1.1900 0:0",
      "1..2000 0:0",
      "1.1.2000 - 1:0",
      "1.1.2000,0:0",
      "1.1.2000 0:0:0",
      "1.1.2000 0.0",
  };
  for (const char* line : lines) {
    const std::optional<Moment> before = readBefore(line);
    const RoundResults now = withStamp(line);
    SCOPED_TRACE(::testing::Message() << '"' << line << '"');
    ASSERT_EQ(now.scored.has_value(), before.has_value());
    EXPECT_FALSE(now.unrealStamp.has_value());
    if (!before) continue;
    EXPECT_EQ(now.scored->day, before->day);
    EXPECT_EQ(now.scored->month, before->month);
    EXPECT_EQ(now.scored->year, before->year);
    EXPECT_EQ(now.scored->hour, before->hour);
    EXPECT_EQ(now.scored->minute, before->minute);
  }
}

TEST(RoundResultsStamp, ADateOrTimeThatIsNotRealMarksTheFileDamaged) {
  struct Case {
    const char* line;
    bool real;
  };
  const Case cases[] = {
      {"31.2.2026    10:5", false},  {"30.2.2024     1:1", false}, {"29.2.2025     1:1", false},
      {"29.2.2024     1:1", true},   {"31.4.2026     1:1", false}, {"30.4.2026     1:1", true},
      {"31.12.2026    23:59", true}, {"1.1.2026    25:5", false},  {"1.1.2026    24:0", false},
      {"1.1.2026    10:61", false},  {"1.1.2026    10:60", false}, {"1.1.2026    -1:5", false},
      {"1.1.2026    10:-5", false},  {"1.1.2026     0:0", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(readBefore(c.line).has_value()) << c.line;  // each passed before
    const RoundResults r = withStamp(c.line);
    EXPECT_EQ(r.scored.has_value(), c.real) << c.line;
    EXPECT_EQ(r.unrealStamp, c.real ? std::nullopt : std::optional<std::string>(c.line)) << c.line;
  }
}

TEST(RoundResultsStamp, NumbersBeyondTheirRangeAreNeverTakenForSmallOnes) {
  // 4294967297 wrapped round to 1 when read into an int; it is no day.
  EXPECT_FALSE(withStamp("4294967297.1.2026 10:5").scored.has_value());
  EXPECT_FALSE(withStamp("1.1.2026 4294967306:5").scored.has_value());
}
