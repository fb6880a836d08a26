// The checks of a board before it is matchpointed: the fault found first
// and its exact message.
#include "scorer/validation.hpp"

#include <gtest/gtest.h>

#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::RoundBuilder;

namespace {

enum class Check { Duplicate, Completeness, Range };

struct Case {
  const char* name;
  Check check;
  bool individual;
  void (*build)(RoundBuilder&);
  int section, line;  // 0: no fault
  const char* message;
};

std::optional<CheckFault> run(Check c, const TravellerStore& s, bool individual) {
  switch (c) {
    case Check::Duplicate:
      return duplicatePlayerCheck(s, 1, individual);
    case Check::Completeness:
      return completenessCheck(s, 1, individual);
    case Check::Range:
      return competitorRangeCheck(s, 1, individual);
  }
  return std::nullopt;
}

class Checks : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Checks, FirstFaultAndItsMessage) {
  const Case& c = GetParam();
  RoundBuilder b(2);
  c.build(b);
  auto f = run(c.check, b.store, c.individual);
  if (c.section == 0) {
    EXPECT_FALSE(f) << f->message;
    return;
  }
  ASSERT_TRUE(f);
  EXPECT_EQ(f->board, 1);
  EXPECT_EQ(f->section, c.section);
  EXPECT_EQ(f->line, c.line);
  EXPECT_EQ(f->message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Board, Checks,
    ::testing::Values(
        Case{"SamePairBothSides", Check::Duplicate, false, [](RoundBuilder& b) { b.play(1, 1, 7, 7, 42); }, 1, 1,
             "Chyba - na krabici   1 je hrac cislo   7 dvakrat: \r\n sekce   1 radek   1  Stisknete ESC."},
        Case{"PairInTwoSections", Check::Duplicate, false,
             [](RoundBuilder& b) {
               b.play(1, 1, 1, 11, 42);
               b.play(1, 1, 2, 13, 42);
               b.play(1, 1, 12, 14, 42);
               b.play(1, 2, 3, 15, 42);
               b.play(1, 2, 4, 16, 42);
               b.play(1, 2, 5, 12, 42);
             },
             1, 3, "Chyba - na krabici   1 je hrac cislo  12 dvakrat : \r\n sekce   1 radek   3 a sekce   2 radek   3  Stisknete ESC."},
        Case{"PrefilledTwiceWithoutResultsPasses", Check::Duplicate, false,
             [](RoundBuilder& b) {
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
        Case{"ResultsWithoutSeats", Check::Completeness, false, [](RoundBuilder& b) { b.add(1, 1, 0, 0, 1, 1); }, 1,
             1, "Chybi hrac.  Stiskente ESC "},
        Case{"IndividualWithoutSouth", Check::Completeness, true,
             [](RoundBuilder& b) {
               b.play4(1, 1, 1, 2, 3, 4, 42);
               b.play4(1, 1, 5, 0, 7, 8, 42);
             },
             1, 2, "Chybi hrac.  Stiskente ESC "},
        Case{"EmptyBoardPasses", Check::Completeness, false, [](RoundBuilder&) {}, 0, 0, ""},
        Case{"CompetitorAboveFiveHundred", Check::Range, false,
             [](RoundBuilder& b) {
               b.play(1, 1, 1, 11, 42);
               b.play(1, 2, 501, 12, 42);
             },
             2, 1,
             "Chyba - na krabici   1 je soutezici cislo 501, vysledky se pocitaji jen pro cisla 1 az 500: \r\n "
             "sekce   2 radek   1  Stisknete ESC."},
        Case{"FiveHundredIsCounted", Check::Range, false, [](RoundBuilder& b) { b.play(1, 1, 500, 499, 42); }, 0, 0,
             ""}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Checks, MessageBoxHeightsDifferByCheck) {
  RoundBuilder b(1);
  b.add(1, 1, 7, 7, 0, 0);
  EXPECT_EQ(completenessCheck(b.store, 1, false)->boxBottom, 7);
  b.store.at(1, 1).lines[0].kindNS = b.store.at(1, 1).lines[0].kindEW = ResultKind::Played;
  EXPECT_EQ(duplicatePlayerCheck(b.store, 1, false)->boxBottom, 8);
}
