// The whole-number parser under each of the rules the programs use.
#include "text/whole_number.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using text::WholeNumberRules;
using text::wholeNumber;

// A want of {} is nullopt: the text must be refused, which is not the same as reading as 0.
struct Case {
  const char* text;
  std::optional<long long> want;
};

void expectAll(const WholeNumberRules& rules, std::initializer_list<Case> cases, const char* ruleName) {
  // The rule name and the quoted text go into the failure message, because all cases share this
  // one line.
  for (const Case& c : cases) EXPECT_EQ(wholeNumber(c.text, rules), c.want) << ruleName << ": \"" << c.text << '"';
}

TEST(WholeNumber, DigitsOnlyWithAnOptionalSign) {
  expectAll({}, {{"12", 12}, {"-3", -3}, {"+4", 4}, {"0", 0}, {"007", 7}, {"", {}}, {"-", {}}, {"+", {}},
                 {" 1", {}}, {"1 ", {}}, {"12a", {}}, {"1.5", {}}, {"--1", {}}, {"1-", {}}, {"\xb9", {}}},
            "plain");
  expectAll({.sign = false}, {{"12", 12}, {"-1", {}}, {"+1", {}}}, "unsigned");
}

TEST(WholeNumber, BlanksAreTakenOnlyWhereTheRulesSay) {
  // "- 5" is refused because blanks are skipped only before the sign; after it a digit must follow
  // at once.
  expectAll({.blanksBefore = text::kSpace},
            {{"   12", 12}, {"  -5", -5}, {"- 5", {}}, {"\t5", {}}, {"5 ", {}}, {"     ", {}}}, "spaces before");
  expectAll({.blanksBefore = text::kSpaceAndTab, .blanksAfter = text::kSpaceAndTab},
            {{" \t7 \t", 7}, {"1 2", {}}, {"   ", {}}, {"7\n", {}}}, "blanks around");
  expectAll({.blanksBefore = text::kWhiteSpace, .blanksAfter = text::kSpace},
            {{"\n\v\f\r 9  ", 9}, {"9\t", {}}}, "white space before, spaces after");
}

TEST(WholeNumber, RestIgnoredEndsTheNumberAtTheFirstOtherCharacter) {
  // Ignoring the rest does not lift the need for a digit: "7.5" stops at the dot with 7, while
  // "x7" and "- 1" stop before any digit was counted.
  const WholeNumberRules leading{.blanksBefore = text::kSpaceAndTab, .restIgnored = true};
  expectAll(leading, {{" 12 N E", 12}, {"\t-3x", -3}, {"7.5", 7}, {"x7", {}}, {"", {}}, {"- 1", {}}}, "leading");
}

TEST(WholeNumber, HugeValuesSaturateAndDigitLimitsRefuse) {
  const long long limit = text::kWholeNumberLimit;
  expectAll({}, {{"999999999999999999", 999999999999999999LL}, {"1000000000000000000", limit},
                 {"99999999999999999999999999", limit}, {"-99999999999999999999999999", -limit},
                 {"65537", 65537}}, "saturated");
  // The limit counts the digits as written, leading zeros included but not the sign: "0000000001"
  // is refused for its ten digits although its value is 1.
  expectAll({.mostDigits = 9}, {{"123456789", 123456789}, {"-123456789", -123456789}, {"1234567890", {}},
                                {"0000000001", {}}}, "nine digits");
}

TEST(WholeNumber, SixteenBitFieldsWrapRound) {
  // 70000 is kept modulo 65536 as 4464, and 65535 read as a signed number is -1. Negation comes
  // before the signed reading, so "-32768" stays -32768.
  expectAll({.wrapsAt16Bits = true}, {{"32767", 32767}, {"32768", -32768}, {"65535", -1}, {"65536", 0},
                                      {"70000", 4464}, {"-70000", -4464}, {"-32768", -32768},
                                      {"99999999999999999999", -1}, {"-", {}}}, "16 bits");
}

}  // namespace
