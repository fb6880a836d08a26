// The checks of a board before it is matchpointed: the fault found first
// and its exact message.
#include "scorer/validation.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::RoundBuilder;

namespace {

// Picks which of the three checks a case runs, so that one table of cases can cover them all.
enum class Check { Duplicate, Completeness, Range };

// One row of the table. build is a plain function pointer, so the lambdas given for it must
// capture nothing; name becomes part of the test's name, so it has to be unique and made of
// characters GoogleTest accepts there.
struct Case {
  const char* name;
  Check check;
  bool individual;
  void (*build)(RoundBuilder&);
  int section, line;  // 0: no fault
  const char* message;
};

// Runs the chosen check on board 1, so each case has to put its lines on that board. The three
// checks take the same arguments and return an empty optional when they find no fault.
std::optional<CheckFault> run(Check c, const TravellerStore& s, bool individual) {
  switch (c) {
    case Check::Duplicate: return duplicatePlayerCheck(s, 1, individual);
    case Check::Completeness: return completenessCheck(s, 1, individual);
    case Check::Range: return competitorRangeCheck(s, 1, individual);
  }
  // Reached only with a value outside the enumerators. A new enumerator without its own case would
  // end here as "no fault", and rows that expect no fault would pass without testing anything.
  return std::nullopt;
}

class Checks : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Checks, FirstFaultAndItsMessage) {
  const Case& c = GetParam();
  // Two sections are enough for a number to be repeated across travellers; the cases may use only
  // sections 1 and 2.
  RoundBuilder b(2);
  c.build(b);
  auto f = run(c.check, b.store, c.individual);
  if (c.section == 0) {
    // The message is streamed only when the expectation fails, that is when f holds a fault, so an
    // empty optional is not dereferenced here.
    EXPECT_FALSE(f) << f->message;
    return;
  }
  // ASSERT rather than EXPECT, because the lines below dereference f.
  ASSERT_TRUE(f);
  EXPECT_EQ(f->board, 1);
  EXPECT_EQ(f->section, c.section);
  EXPECT_EQ(f->line, c.line);
  EXPECT_EQ(f->message, c.message);
}

// Messages are compared character by character, spacing included. Numbers are padded to three
// columns and 7001 simply takes four; a number twice on one line gives "dvakrat:" with one
// position, a number on two lines gives "dvakrat :" with both positions.
INSTANTIATE_TEST_SUITE_P(
    Board, Checks,
    ::testing::Values(
        Case{"SamePairBothSides", Check::Duplicate, false, [](RoundBuilder& b) { b.play(1, 1, 7, 7, 42); }, 1, 1,
             "Chyba - na krabici   1 je hrac cislo   7 dvakrat: \r\n sekce   1 radek   1  Stisknete ESC."},
        Case{"PairInTwoSections", Check::Duplicate, false,
             [](RoundBuilder& b) {
               // Number 12 is NS on the third line of section 1 and EW on the third line of
               // section 2. The fault carries the earlier position, while the message names both.
               // Lines are numbered in the order of the calls within a section.
               b.play(1, 1, 1, 11, 42);
               b.play(1, 1, 2, 13, 42);
               b.play(1, 1, 12, 14, 42);
               b.play(1, 2, 3, 15, 42);
               b.play(1, 2, 4, 16, 42);
               b.play(1, 2, 5, 12, 42);
             },
             1, 3,
             "Chyba - na krabici   1 je hrac cislo  12 dvakrat : \r\n sekce   1 radek   3 a sekce   2 radek   3  "
             "Stisknete ESC."},
        Case{"SouthOfOneLineIsWestOfAnother", Check::Duplicate, true,
             [](RoundBuilder& b) {
               // Number 2 is in the second seat of one line and the fourth seat of the other, so
               // the individual check has to compare all four seats and not just like with like.
               b.play4(1, 1, 1, 2, 3, 4, 42);
               b.play4(1, 2, 5, 6, 7, 2, 42);
             },
             1, 1,
             "Chyba - na krabici   1 je hrac cislo   2 dvakrat : \r\n sekce   1 radek   1 a sekce   2 radek   1  "
             "Stisknete ESC."},
        // A damaged record's negative number is still a number seated twice.
        Case{"NegativeNumberTwice", Check::Duplicate, false,
             [](RoundBuilder& b) {
               b.play(1, 1, -3, 11, 42);
               b.play(1, 2, -3, 12, 42);
             },
             1, 1,
             "Chyba - na krabici   1 je hrac cislo  -3 dvakrat : \r\n sekce   1 radek   1 a sekce   2 radek   1  "
             "Stisknete ESC."},
        // The highest number the lists count, and one above it, seated twice.
        Case{"FiveHundredTwice", Check::Duplicate, false,
             [](RoundBuilder& b) {
               b.play(1, 1, 500, 11, 42);
               b.play(1, 2, 500, 12, 42);
             },
             1, 1,
             "Chyba - na krabici   1 je hrac cislo 500 dvakrat : \r\n sekce   1 radek   1 a sekce   2 radek   1  "
             "Stisknete ESC."},
        Case{"NumberAboveFiveHundredTwice", Check::Duplicate, false,
             [](RoundBuilder& b) {
               b.play(1, 1, 1, 11, 42);
               b.play(1, 1, 2, 7001, 42);
               b.play(1, 2, 7001, 12, 42);
             },
             1, 2,
             "Chyba - na krabici   1 je hrac cislo 7001 dvakrat : \r\n sekce   1 radek   2 a sekce   2 radek   1  "
             "Stisknete ESC."},
        Case{"PrefilledTwiceWithoutResultsPasses", Check::Duplicate, false,
             [](RoundBuilder& b) {
               // Pairs 1 and 11 both stand in two sections, but the zero kinds leave the lines
               // without a result, and the duplicate check passes over such lines.
               b.add(1, 1, 1, 11, 0, 0);
               b.add(1, 2, 1, 11, 0, 0);
             },
             0, 0, ""},
        Case{"PrefilledWithoutResult", Check::Completeness, false,
             [](RoundBuilder& b) {
               b.play(1, 1, 1, 11, 42);
               b.add(1, 1, 2, 12, 0, 0);
             },
             1, 2, "Chybi vysledek.  Stiskente ESC "},
        Case{"NorthFirstGivesMissingResult", Check::Completeness, false,
             [](RoundBuilder& b) { b.add(1, 1, 3, 0, 1, 0, 42, 0); }, 1, 1, "Chybi vysledek.  Stiskente ESC "},
        Case{"NoNorthGivesMissingPlayer", Check::Completeness, false,
             [](RoundBuilder& b) { b.add(1, 2, 0, 5, 1, 0, 42, 0); }, 2, 1, "Chybi hrac.  Stiskente ESC "},
        Case{"ResultsWithoutSeats", Check::Completeness, false, [](RoundBuilder& b) { b.add(1, 1, 0, 0, 1, 1); }, 1, 1,
             "Chybi hrac.  Stiskente ESC "},
        Case{"IndividualWithoutSouth", Check::Completeness, true,
             [](RoundBuilder& b) {
               // The first line has all four players. The second has a result but 0 in its second
               // seat, and for an individual that alone is a missing player.
               b.play4(1, 1, 1, 2, 3, 4, 42);
               b.play4(1, 1, 5, 0, 7, 8, 42);
             },
             1, 2, "Chybi hrac.  Stiskente ESC "},
        Case{"EmptyBoardPasses", Check::Completeness, false, [](RoundBuilder&) {}, 0, 0, ""},
        Case{"CompetitorAboveFiveHundred", Check::Range, false,
             [](RoundBuilder& b) {
               // 501 is one above the limit and seated just once, so this is a fault of range and
               // not of duplication. The next case holds the limit itself, 500, which passes.
               b.play(1, 1, 1, 11, 42);
               b.play(1, 2, 501, 12, 42);
             },
             2, 1,
             "Chyba - na krabici   1 je soutezici cislo 501, vysledky se pocitaji jen pro cisla 1 az 500: \r\n "
             "sekce   2 radek   1  Stisknete ESC."},
        Case{"FiveHundredIsCounted", Check::Range, false, [](RoundBuilder& b) { b.play(1, 1, 500, 499, 42); }, 0, 0,
             ""}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The same line is used for two checks in turn: first without a result, then as played. The bottom
// row of the message box is 7 for the completeness fault and 8 for the duplicate.
TEST(Checks, MessageBoxHeightsDifferByCheck) {
  RoundBuilder b(1);
  b.add(1, 1, 7, 7, 0, 0);
  EXPECT_EQ(completenessCheck(b.store, 1, false)->boxBottom, 7);
  // With both kinds set to Played the line counts for the duplicate check, which then sees number
  // 7 on both sides.
  b.store.at(1, 1).lines[0].kindNS = b.store.at(1, 1).lines[0].kindEW = ResultKind::Played;
  EXPECT_EQ(duplicatePlayerCheck(b.store, 1, false)->boxBottom, 8);
}

// Full boards of 20 sections, everyone seated once, and on half of them
// one seat anywhere given the number of another seat anywhere: the check
// finds a fault exactly when a number stands twice, at the first line
// holding a number that stands again on it or further down.
TEST(Checks, DuplicateFoundExactlyWhereANumberStandsAgain) {
  // The fixed start value gives the same 200 boards on every run, so a round number printed by a
  // failure can be reproduced.
  uint32_t state = 7;
  // Gives a number from 0 to n - 1. The lowest eight bits are dropped because the low bits of a
  // generator that wraps at a power of two repeat after very short periods.
  auto below = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  constexpr int kLines = kLinesPerBoard;
  int faulty = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::array<int, 2>> numbers;  // NS, EW of each line, section by section
    // Every seat starts with a number of its own: with first = 1 the lines get 1 and 2, 3 and 4,
    // and so on. The start varies up to 1000, so numbers above 500 are tried as well.
    const int first = 1 + below(1000);
    numbers.reserve(kLines);
    for (int i = 0; i < kLines; ++i) numbers.push_back({first + 2 * i, first + 2 * i + 1});
    // Odd rounds copy one seat's number to another. Seats are counted through the whole board, two
    // to a line: seat 5 is the EW side of the line with index 2.
    if (round % 2 == 1) {
      const int from = below(2 * kLines), to = below(2 * kLines);
      numbers[static_cast<size_t>(to / 2)][static_cast<size_t>(to % 2)] =
          numbers[static_cast<size_t>(from / 2)][static_cast<size_t>(from % 2)];
    }
    RoundBuilder b(kMaxSections);
    // Lines are added in order, so line i lands in section 1 + i / kLinesPerTraveller, the same
    // arithmetic that gives the expected position below.
    for (int i = 0; i < kLines; ++i)
      b.play(1, 1 + i / kLinesPerTraveller, numbers[static_cast<size_t>(i)][0], numbers[static_cast<size_t>(i)][1], 42);
    // The plain quadratic answer the check is measured against. It looks only at the line itself
    // and those after it, so of two lines sharing a number just the earlier one qualifies.
    auto standsAgain = [&](size_t i) {
      const auto [ns, ew] = numbers[i];
      if (ns == ew) return true;
      for (size_t j = i + 1; j < numbers.size(); ++j)
        for (int y : numbers[j])
          if (y == ns || y == ew) return true;
      return false;
    };
    std::optional<std::pair<int, int>> want;
    for (size_t i = 0; i < numbers.size() && !want; ++i)
      if (standsAgain(i))
        want =
            std::make_pair(1 + static_cast<int>(i) / kLinesPerTraveller, 1 + static_cast<int>(i) % kLinesPerTraveller);
    auto f = duplicatePlayerCheck(b.store, 1, false);
    // Once this holds, a fault in f means that want is filled too, so it can be dereferenced
    // below.
    ASSERT_EQ(f.has_value(), want.has_value()) << "round " << round;
    if (!f) continue;
    ++faulty;
    EXPECT_EQ(std::make_pair(f->section, f->line), *want) << "round " << round;
  }
  // 100 of the 200 rounds copy a seat, so the bound allows at most nine copies of a seat onto
  // itself. It also shows that the loop really met faults.
  EXPECT_GT(faulty, 90);  // a seat given its own number is no fault
}
