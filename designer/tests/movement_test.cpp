/*
 * Checks the movement record and its small helpers without a console. Each test starts from
 * startUpMovement and changes just what it needs, so the expected numbers can be followed inside
 * the test. Setters are checked for the values they derive, accessors for their bounds, and text
 * functions for their exact output.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "talvo/movement.hpp"

using namespace talvo;

TEST(Movement, StartsWithNothingToSave) {
  Movement m = startUpMovement();
  EXPECT_FALSE(m.exists);
  EXPECT_FALSE(m.valid);
  EXPECT_TRUE(m.saved);
  EXPECT_FALSE(m.catalogLoaded);
  EXPECT_EQ(m.fileName, "");
  EXPECT_EQ(m.programVersion, 42);
  EXPECT_EQ(m.sectionLetter, 'A');
  EXPECT_EQ(bannerText(m), "   =================== T A L V O   ==================== ver. 1.42");
}

TEST(Movement, TablesAreBoundedAndIndexedFromOne) {
  Movement m = startUpMovement();
  m.cell(30, 40).boardSet = 7;
  EXPECT_EQ(m.grid[29][39].boardSet, 7);
  m.cell(1, 1).north = 3;
  EXPECT_EQ(m.grid[0][0].north, 3);
  EXPECT_THROW(m.cell(31, 1), std::out_of_range);
  EXPECT_THROW(m.cell(1, 41), std::out_of_range);
  EXPECT_THROW(m.cell(0, 1), std::out_of_range);
  EXPECT_NO_THROW(m.competitor(100));
  EXPECT_THROW(m.competitor(101), std::out_of_range);
  EXPECT_NO_THROW(m.boardSet(40));
  EXPECT_THROW(m.boardSet(41), std::out_of_range);
  // Competitor 0 is within bounds, unlike table 0, and reads as an empty entry, so a seat holding
  // 0 can be looked up without a throw.
  EXPECT_EQ(m.competitor(0).number, 0);
}

TEST(Movement, CompetitorCountFollowsTablesAndKind) {
  Movement m = startUpMovement();
  ASSERT_TRUE(setTableCount(m, 25));
  EXPECT_EQ(m.competitorCount, 50);
  // Without pairs each table seats four competitors, so 25 tables give 100, the highest index
  // competitor() accepts.
  setPairs(m, false);
  EXPECT_EQ(m.competitorCount, 100);
  EXPECT_FALSE(setTableCount(m, 31));
  EXPECT_FALSE(setTableCount(m, 0));
  // Both refused counts must leave the earlier value in place.
  EXPECT_EQ(m.tableCount, 25);
}

TEST(Movement, BoardsPerRoundOfSplitRounds) {
  Movement m = startUpMovement();
  m.boardsPerSet = 6;
  EXPECT_EQ(boardsPerRoundOf(m), 6);
  m.descriptionType = DescriptionType::SplitRound;
  m.extraRoundsPerGroup = 2;
  EXPECT_EQ(boardsPerRoundOf(m), 2);
}

TEST(Movement, TitleAndFileNameKeepTheirLimits) {
  Movement m = startUpMovement();
  setTitle(m, std::string(300, 'x'));
  EXPECT_EQ(m.title.size(), 255u);
  setFileName(m, "HOWELL12.MDF");
  EXPECT_EQ(m.namePart, "HOWELL12");
  // The dot belongs to the extension, so the two parts join back into the name without adding one.
  EXPECT_EQ(m.extensionPart, ".MDF");
  setFileName(m, "BEZ");
  EXPECT_EQ(m.namePart, "BEZ");
  EXPECT_EQ(m.extensionPart, "");
}

TEST(Movement, SummaryLineOfTheDefaultMovement) {
  Movement m = startUpMovement();
  m.exists = true;
  m.fileName = std::string(kUnnamedMovement);
  EXPECT_EQ(summaryLine(m), "  1 stolu,  1 sestav,  2 paru,  1 sad rozdani, 1 rozdani v sade, sekce A");
  // Going through setTableCount also updates the competitors, hence the 30 pairs below.
  setTableCount(m, 15);
  m.roundCount = 14;
  m.setCount = 14;
  m.boardsPerSet = 2;
  m.sectionLetter = 'C';
  EXPECT_EQ(summaryLine(m), " 15 stolu, 14 sestav, 30 paru, 14 sad rozdani, 2 rozdani v sade, sekce C");
  EXPECT_EQ(bannerText(m), "   =================== T A L V O  (Bezejmenne) ==================== ver. 1.42");
  EXPECT_EQ(unsavedQuestion(m), "Stridani (Bezejmenne) neni ulozeno. Ulozit?");
}
