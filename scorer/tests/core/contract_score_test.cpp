// The duplicate score of a contract and the list of possible scores made from it.
#include "scorer/contract_score.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scorer;

// The first test checks single contracts against a table of known scores, the second the whole
// list of scores that can occur at each vulnerability. The list is checked for its form (sorted,
// no duplicates, multiples of ten), then for its ends and for scores that only one vulnerability
// allows.
TEST(ContractScore, TableOfContractsResultsAndVulnerability) {
  // Tricks are all those declarer won, not those above six, and a failed contract scores below
  // zero. Two spades doubled with 8 tricks makes 120 + 300 for game + 50 = 470; one no trump
  // doubled with 7 makes only 80, so 80 + 50 + 50 = 180.
  const struct {
    int level;
    Strain strain;
    Doubling doubling;
    bool vulnerable;
    int tricks;
    int score;
  } cases[] = {
      {0, Strain::NoTrump, Doubling::None, false, 0, 0},  // passed out
      {1, Strain::Clubs, Doubling::None, false, 7, 70},
      {1, Strain::NoTrump, Doubling::None, false, 7, 90},
      {2, Strain::Diamonds, Doubling::None, true, 9, 110},
      {3, Strain::NoTrump, Doubling::None, false, 9, 400},
      {3, Strain::NoTrump, Doubling::None, true, 10, 630},
      {4, Strain::Hearts, Doubling::None, false, 10, 420},
      {4, Strain::Spades, Doubling::None, true, 11, 650},
      {5, Strain::Clubs, Doubling::None, true, 11, 600},
      {2, Strain::Spades, Doubling::Doubled, false, 8, 470},   // doubled into game
      {1, Strain::NoTrump, Doubling::Doubled, false, 7, 180},  // 80: still a part score
      {1, Strain::Hearts, Doubling::Doubled, true, 9, 560},    // two doubled overtricks vulnerable
      {4, Strain::Spades, Doubling::Doubled, false, 11, 690},
      {2, Strain::Hearts, Doubling::Redoubled, false, 12, 1440},
      {2, Strain::Spades, Doubling::Redoubled, true, 8, 840},
      {1, Strain::Clubs, Doubling::Redoubled, true, 9, 1030},
      {6, Strain::Spades, Doubling::None, false, 12, 980},
      {6, Strain::NoTrump, Doubling::None, true, 13, 1470},
      {7, Strain::NoTrump, Doubling::None, true, 13, 2220},
      {7, Strain::Clubs, Doubling::None, false, 13, 1440},
      {7, Strain::NoTrump, Doubling::Redoubled, true, 13, 2980},
      {4, Strain::Hearts, Doubling::None, false, 9, -50},
      {4, Strain::Hearts, Doubling::None, true, 7, -300},
      {3, Strain::NoTrump, Doubling::Doubled, false, 8, -100},
      {3, Strain::NoTrump, Doubling::Doubled, false, 6, -500},
      {3, Strain::NoTrump, Doubling::Doubled, false, 5, -800},
      {3, Strain::NoTrump, Doubling::Doubled, true, 7, -500},
      {3, Strain::NoTrump, Doubling::Doubled, true, 5, -1100},
      {4, Strain::Spades, Doubling::Redoubled, false, 7, -1000},
      {4, Strain::Spades, Doubling::Redoubled, true, 8, -1000},
      {7, Strain::NoTrump, Doubling::Doubled, true, 0, -3800},
      {7, Strain::NoTrump, Doubling::Redoubled, true, 0, -7600},
  };
  for (const auto& c : cases)
    EXPECT_EQ(contractScore(c.level, c.strain, c.doubling, c.vulnerable, c.tricks), c.score)
        << c.level << " strain " << static_cast<int>(c.strain) << " doubling " << static_cast<int>(c.doubling)
        << (c.vulnerable ? " vulnerable, " : " not vulnerable, ") << c.tricks << " tricks";
}

TEST(PossibleScores, GeneratedFromEveryContract) {
  for (bool vul : {false, true}) {
    const std::vector<int>& s = possibleScores(vul);
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    // Finds equal neighbours only, which proves there are no duplicates because the list is
    // sorted.
    EXPECT_TRUE(std::adjacent_find(s.begin(), s.end()) == s.end());
    EXPECT_TRUE(isPossibleScore(0, vul));
    for (int points : s) EXPECT_EQ(points % 10, 0);
  }
  // 160 for the tricks, 500 for game, 100 for the redouble and six overtricks at 400 make 3160.
  EXPECT_EQ(possibleScores(true).back(), 3160);  // 1NT redoubled with 13 tricks
  // Seven redoubled with no trick taken is 13 down: (200 + 12 x 300) x 2 = 7600.
  EXPECT_EQ(possibleScores(true).front(), -7600);
  // Here a grand slam beats the overtricks: 7NT redoubled gives 880 + 300 + 1000 + 100 = 2280, 1NT
  // redoubled with 13 tricks only 1760.
  EXPECT_EQ(possibleScores(false).back(), 2280);
  EXPECT_FALSE(isPossibleScore(4200, true));
  EXPECT_FALSE(isPossibleScore(2220, false));
  EXPECT_TRUE(isPossibleScore(2220, true));
  EXPECT_TRUE(isPossibleScore(1440, false));
  // Four of a major just made is 120 + 500 = 620 vulnerable, but 120 + 300 = 420 otherwise.
  EXPECT_FALSE(isPossibleScore(620, false));
  EXPECT_TRUE(isPossibleScore(620, true));
}
