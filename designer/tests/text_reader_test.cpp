// A description file's numbers are read as they always were: every input
// gives the same number, the same refusal and the same place to go on.
#include "talvo/text_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// How a number was read before, over the same text: the value, or false,
// and how many characters were passed.
struct Before {
  bool read = false;
  int value = 0;
  size_t pos = 0;
};

Before readBefore(std::string_view bytes) {
  Before b;
  size_t& pos = b.pos;
  for (;;) {
    if (pos >= bytes.size()) return b;
    char c = bytes[pos];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++pos;
    } else if (c == '\r') {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    } else {
      break;
    }
  }
  bool negative = false;
  if (bytes[pos] == '+' || bytes[pos] == '-') {
    negative = bytes[pos] == '-';
    if (pos + 1 >= bytes.size() || bytes[pos + 1] < '0' || bytes[pos + 1] > '9') return b;
    ++pos;
  }
  if (bytes[pos] < '0' || bytes[pos] > '9') return b;
  long v = 0;
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
    if (v < 100000) v = v * 10 + (bytes[pos] - '0');
    ++pos;
  }
  if (negative) v = -v;
  b.value = static_cast<int>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
  b.read = true;
  return b;
}

}  // namespace

TEST(TextReader, NumbersAreReadAsBefore) {
  const char* texts[] = {
      "12",
      "  12 rest",
      "\t-7x",
      "+4",
      "\r\n\r\n 3\r\n",
      "\n\n5",
      "\r7",
      "-",
      "+",
      "- 1",
      "+-3",
      "x12",
      "",
      "   ",
      "\r\n",
      "007",
      "1.5",
      "32767",
      "32768",
      "-32768",
      "-32769",
      "99999",
      "100000",
      "999999999999999999999",
      "-99999999999",
      "12\r\n13",
      "0",
      "-0",
      "5-3",
      "\v5",
      ("\x80"
       "1"),
  };
  for (const char* t : texts) {
    const Before before = readBefore(t);
    talvo::TextReader r(t);
    int value = -12345;
    const bool read = r.readNumber(value);
    SCOPED_TRACE(::testing::Message() << '"' << t << '"');
    EXPECT_EQ(read, before.read);
    if (read) {
      EXPECT_EQ(value, before.value);
    }
    // The reading goes on where it went on before.
    talvo::TextReader rest(std::string_view(t).substr(before.pos));
    EXPECT_EQ(r.readLine(), rest.readLine());
  }
}

TEST(TextReader, LinesAreCountedAcrossTheBlanksBeforeANumber) {
  talvo::TextReader r("\r\n\n  \r\n 42 x\r\n");
  int value = 0;
  ASSERT_TRUE(r.readNumber(value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(r.line(), 4);
  EXPECT_EQ(r.readLine(), " x");
}
