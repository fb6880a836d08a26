// The whole-number parser under each of the rules the programs use.
#include "text/whole_number.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using text::wholeNumber;
using text::WholeNumberRules;

// An empty want means the text must be refused, which is a different result from reading it as 0.
struct Case {
  const char* text;
  std::optional<long long> want;
};

// The quoted text and the rule's name go into the failure message, because every case shares one
// EXPECT line and could not be told apart by it.
void expectAll(const WholeNumberRules& rules, std::initializer_list<Case> cases, const char* ruleName) {
  for (const Case& c : cases) EXPECT_EQ(wholeNumber(c.text, rules), c.want) << ruleName << ": \"" << c.text << '"';
}

// A sign alone is no number, and only one sign may stand before the digits. Leading zeros are
// accepted, so 007 gives 7.
TEST(WholeNumber, DigitsOnlyWithAnOptionalSign) {
  expectAll({},
            {{"12", 12},
             {"-3", -3},
             {"+4", 4},
             {"0", 0},
             {"007", 7},
             {"", {}},
             {"-", {}},
             {"+", {}},
             {" 1", {}},
             {"1 ", {}},
             {"12a", {}},
             {"1.5", {}},
             {"--1", {}},
             {"1-", {}},
             {"\xb9", {}}},
            "plain");
  expectAll({.sign = false}, {{"12", 12}, {"-1", {}}, {"+1", {}}}, "unsigned");
}

// Blanks allowed before the number end at the sign: "  -5" is read, "- 5" is refused. Blanks alone
// give no number.
TEST(WholeNumber, BlanksAreTakenOnlyWhereTheRulesSay) {
  expectAll({.blanksBefore = text::kSpace},
            {{"   12", 12}, {"  -5", -5}, {"- 5", {}}, {"\t5", {}}, {"5 ", {}}, {"     ", {}}}, "spaces before");
  expectAll({.blanksBefore = text::kSpaceAndTab, .blanksAfter = text::kSpaceAndTab},
            {{" \t7 \t", 7}, {"1 2", {}}, {"   ", {}}, {"7\n", {}}}, "blanks around");
  expectAll({.blanksBefore = text::kWhiteSpace, .blanksAfter = text::kSpace}, {{"\n\v\f\r 9  ", 9}, {"9\t", {}}},
            "white space before, spaces after");
}

// Ignoring the rest still needs a digit after the blanks and the sign, so 7.5 gives 7 but x7 gives
// nothing.
TEST(WholeNumber, RestIgnoredEndsTheNumberAtTheFirstOtherCharacter) {
  const WholeNumberRules leading{.blanksBefore = text::kSpaceAndTab, .restIgnored = true};
  expectAll(leading, {{" 12 N E", 12}, {"\t-3x", -3}, {"7.5", 7}, {"x7", {}}, {"", {}}, {"- 1", {}}}, "leading");
}

TEST(WholeNumber, HugeValuesSaturateAndDigitLimitsRefuse) {
  const long long limit = text::kWholeNumberLimit;
  expectAll({},
            {{"999999999999999999", 999999999999999999LL},
             {"1000000000000000000", limit},
             {"99999999999999999999999999", limit},
             {"-99999999999999999999999999", -limit},
             {"65537", 65537}},
            "saturated");
  // The limit counts digits without the sign, and leading zeros count too: ten digits are refused
  // even when their value is 1.
  expectAll({.mostDigits = 9},
            {{"123456789", 123456789}, {"-123456789", -123456789}, {"1234567890", {}}, {"0000000001", {}}},
            "nine digits");
}

// Results are taken modulo 65536 into -32768..32767: 70000 - 65536 = 4464. The twenty nines are
// one less than a multiple of 65536, hence -1.
TEST(WholeNumber, SixteenBitFieldsWrapRound) {
  expectAll({.wrapsAt16Bits = true},
            {{"32767", 32767},
             {"32768", -32768},
             {"65535", -1},
             {"65536", 0},
             {"70000", 4464},
             {"-70000", -4464},
             {"-32768", -32768},
             {"99999999999999999999", -1},
             {"-", {}}},
            "16 bits");
}

TEST(LeadingWholeNumber, GivesTheNumberAndWhereItEnds) {
  struct Lead {
    const char* text;
    long long value;
    // Counted from the start of the text, skipped blanks and sign included: "  -7:5" has 2 + 1 + 1
    // = 4.
    size_t length;  // 0: no number
  };
  const Lead cases[] = {
      {"12.3", 12, 2}, {"  -7:5", -7, 4}, {"\t+4x", 4, 3}, {"9", 9, 1}, {"- 1", 0, 0}, {"", 0, 0}, {" x", 0, 0},
  };
  for (const Lead& c : cases) {
    const auto n = text::leadingWholeNumber(c.text, {.blanksBefore = text::kWhiteSpace});
    ASSERT_EQ(n.has_value(), c.length != 0) << c.text;
    if (!n) continue;
    EXPECT_EQ(n->value, c.value) << c.text;
    EXPECT_EQ(n->length, c.length) << c.text;
  }
  // A number with too many digits is refused whole, not cut to its first three.
  EXPECT_FALSE(text::leadingWholeNumber("1234", {.mostDigits = 3}));
  EXPECT_EQ(text::leadingWholeNumber("70000", {.wrapsAt16Bits = true})->value, 4464);
}

}  // namespace
