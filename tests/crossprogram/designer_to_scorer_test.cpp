// Every movement file the designer writes loads into the scorer's
// travellers through the scorer's own reader and load, row for row, with
// "Bez 1. sestavy" on and off; a board with more plays than a traveller
// holds is refused by the scorer, not cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movefile/movement_file.hpp"
#include "scorer_load.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/traveller.hpp"
#include "talvo/export.hpp"
#include "talvo/generate.hpp"
#include "talvo/movement.hpp"
#include "talvo/validate.hpp"

namespace {

struct Shape {
  const char* name;
  int tables, rounds, sets, boardsPerSet;
  bool mitchell;
  int skipAfter;
  int absentIndex = 0;  // a competitor marked absent, 0 for none
};

talvo::Movement build(const Shape& s, char section = 'A') {
  talvo::Movement m = talvo::startUpMovement();
  m.exists = true;
  talvo::setTableCount(m, s.tables);
  m.roundCount = static_cast<int16_t>(s.rounds);
  m.setCount = static_cast<int16_t>(s.sets);
  m.boardsPerSet = static_cast<int16_t>(s.boardsPerSet);
  m.sectionLetter = section;
  talvo::initBoardSets(m);
  talvo::clearSouthWest(m);
  m.skipRound = static_cast<int16_t>(s.skipAfter == 0 ? 1 : s.skipAfter + 1);
  talvo::generateFirstRound(m, s.mitchell);
  talvo::deriveRounds(m);
  if (s.absentIndex) m.competitor(s.absentIndex).present = false;
  talvo::validateMovement(m);
  return m;
}

const Shape kShapes[] = {
    {"3-table Mitchell", 3, 3, 3, 2, true, 0},     {"relay Mitchell", 4, 4, 4, 2, true, 0},
    {"Mitchell with a skip", 6, 5, 6, 2, true, 3}, {"7-table Mitchell", 7, 7, 7, 3, true, 0},
    {"13-table Mitchell", 13, 13, 13, 3, true, 0}, {"plain", 3, 1, 3, 4, false, 0},
    {"absent pair", 5, 5, 5, 2, true, 0, 7},
};

}  // namespace

using crossprogram::expectRows;
using crossprogram::loadIntoScorer;

TEST(DesignerToScorer, EveryExportLoadsRowForRow) {
  for (const Shape& s : kShapes) {
    const talvo::Movement m = build(s);
    ASSERT_TRUE(m.valid) << s.name;
    for (auto order : {talvo::RowOrder::FromTop, talvo::RowOrder::North, talvo::RowOrder::Table})
      for (bool without : {false, true}) {
        const std::string what =
            std::string(s.name) + " order " + std::to_string(int(order)) + (without ? " without round 1" : "");
        scorer::TravellerStore store(1);
        movefile::ReadResult r = loadIntoScorer(talvo::exportMovementText(m, order), 1, without, store);
        ASSERT_EQ(r.outcome, movefile::ReadOutcome::Loaded) << what << ": " << r.note;
        expectRows(m, order, without, store, what);
      }
  }
}

TEST(DesignerToScorer, TwoSectionsInOneFileFillBothSections) {
  const talvo::Movement a = build(kShapes[0], 'A');
  const talvo::Movement b = build(kShapes[1], 'B');
  const std::string file =
      talvo::exportMovementText(a, talvo::RowOrder::FromTop) + talvo::exportMovementText(b, talvo::RowOrder::North);
  scorer::TravellerStore store(2);
  movefile::ReadResult r = loadIntoScorer(file, 2, false, store);
  ASSERT_EQ(r.outcome, movefile::ReadOutcome::Loaded) << r.note;
  expectRows(a, talvo::RowOrder::FromTop, false, store, "section A");
  expectRows(b, talvo::RowOrder::North, false, store, "section B");
}

TEST(DesignerToScorer, MorePlaysOfABoardThanATravellerHoldsAreRefusedNotCut) {
  // Twenty tables share one set in one round: a sound movement whose
  // board 1 has twenty plays, one more than a traveller's rows.
  const talvo::Movement m = build({"twenty tables, one set", 20, 1, 1, 1, true, 0});
  ASSERT_TRUE(m.valid);
  scorer::TravellerStore store(1);
  movefile::ReadResult r = loadIntoScorer(talvo::exportMovementText(m, talvo::RowOrder::FromTop), 1, false, store);
  EXPECT_EQ(r.outcome, movefile::ReadOutcome::BlockFailed);
  EXPECT_EQ(r.note, "Vice nez 19 sestav ve stridani pro krabici : 1A");
  EXPECT_EQ(store.at(1, 1).lines[0].ns, 0) << "nothing loaded";
  // Without round 1 the same file has nothing to refuse.
  r = loadIntoScorer(talvo::exportMovementText(m, talvo::RowOrder::FromTop), 1, true, store);
  EXPECT_EQ(r.outcome, movefile::ReadOutcome::Loaded);
}
