// What a typed score cell stores, and what a result cell shows.
#include "scorer/score_entry.hpp"

#include <gtest/gtest.h>

using namespace scorer;

namespace {

constexpr ResultKind N = ResultKind::None, P = ResultKind::Played, A60 = ResultKind::Adjusted60,
                     A50 = ResultKind::Adjusted50, A40 = ResultKind::Adjusted40;
// A byte no entry makes, as a damaged record may hold.
constexpr ResultKind kDamaged = static_cast<ResultKind>(9);

struct Case {
  const char* text;
  // Negates a single score, so 42 is stored as -42 for NS and 42 for EW. Percentages and split
  // entries come out the same with it or without it.
  bool minus;
  EntryOutcome outcome;
  LineResult stored;  // the line's result afterwards
};

}  // namespace

TEST(ScoreEntry, TypedTextTable) {
  // The line held an earlier result 11/-11, so untouched scores can be seen.
  const LineResult before{P, P, 11, -11};
  // A single value sets both sides: 42 gives NS 42 and EW -42, while 60% gives the kinds 60 and 40
  // and leaves the scores 11/-11 alone. A bad single entry is refused and keeps the whole line. A
  // bad half in a split is not refused: it sets both kinds to None, even when the other half is
  // good, as in 42/x.
  const Case cases[] = {
      {"42", false, EntryOutcome::Stored, {P, P, 42, -42}},
      {"42", true, EntryOutcome::Stored, {P, P, -42, 42}},
      {"-5", false, EntryOutcome::Stored, {P, P, -5, 5}},
      {"0", false, EntryOutcome::Stored, {P, P, 0, 0}},
      {" 42 ", false, EntryOutcome::Stored, {P, P, 42, -42}},
      {"60%", false, EntryOutcome::Stored, {A60, A40, 11, -11}},
      {"50%", true, EntryOutcome::Stored, {A50, A50, 11, -11}},
      {"%40", false, EntryOutcome::Stored, {A40, A60, 11, -11}},
      {"55%", false, EntryOutcome::Refused, before},
      {"%", false, EntryOutcome::Refused, before},
      {"4x", false, EntryOutcome::Refused, before},
      {"40000", false, EntryOutcome::Refused, before},
      {"-32768", true, EntryOutcome::Refused, before},  // its negation would not fit
      {"42/-40", false, EntryOutcome::Stored, {P, P, 42, -40}},
      {"42/-40", true, EntryOutcome::Stored, {P, P, 42, -40}},  // minus does not apply to a split
      {"60%/60%", false, EntryOutcome::Stored, {A60, A60, 11, -11}},
      {"60%/-42", false, EntryOutcome::Stored, {A60, P, 11, -42}},
      {"42/x", false, EntryOutcome::Cleared, {N, N, 11, -11}},
      {"55%/40%", false, EntryOutcome::Cleared, {N, N, 11, -11}},
      {"/", false, EntryOutcome::Cleared, {N, N, 11, -11}},
      {"", false, EntryOutcome::Empty, before},
      {"   ", true, EntryOutcome::Empty, before},
  };
  for (const Case& c : cases) {
    ParsedEntry p = parseScoreEntry(c.text, before, c.minus);
    EXPECT_EQ(p.outcome, c.outcome) << '"' << c.text << '"';
    EXPECT_EQ(p.result, c.stored) << '"' << c.text << '"';
  }
}

// Cells are seven characters wide and show ten times the stored score. When EW is the exact
// negation of NS, the points appear in the plus side's cell and the other stays blank. A split
// such as 42/-40 breaks that rule, so both cells show their own signed score with a star.
TEST(ScoreEntry, ResultCells) {
  struct Cell {
    LineResult r;
    const char* ns;
    const char* ew;
  } cells[] = {
      {{N, N, 42, -42}, "       ", "       "},       {{P, P, 42, -42}, "  420  ", "       "},
      {{P, P, -42, 42}, "       ", "  420  "},       {{P, P, 0, 0}, "   --  ", "   --  "},
      {{P, P, 42, -40}, "  420 *", " -400 *"},       {{A60, A40, 0, 0}, "   60% ", "   40% "},
      {{A50, A50, 0, 0}, "   50% ", "   50% "},      {{kDamaged, kDamaged, 0, 0}, "       ", "       "},
      {{P, P, 32767, -32767}, "327670 ", "       "},  // never wider than its cell
  };
  for (const auto& c : cells) {
    EXPECT_EQ(resultCellText(c.r, true), c.ns);
    EXPECT_EQ(resultCellText(c.r, false), c.ew);
  }
  // A zero second number leaves just the first one, and two zeros give a blank cell. Otherwise a
  // slash joins the two within the same seven characters.
  EXPECT_EQ(competitorCellText(0, 0), "       ");
  EXPECT_EQ(competitorCellText(12, 0), " 12    ");
  EXPECT_EQ(competitorCellText(3, 104), "  3/104");
}
