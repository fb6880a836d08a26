// The printed corrections list, byte for byte.
#include <gtest/gtest.h>

#include "scorer/corrections_list.hpp"
#include "golden.hpp"

using namespace scorer;

// Pairs 12, 3, 500 and 1 are deliberately out of order, so sorting would break the golden file. An
// empty list still prints the heading line.
TEST(CorrectionsList, HeadingAndOneLinePerCorrectionInListOrder) {
  Corrections::List list = {
      {12, 2, 7, -3, 10, -30.0, "Pomale hrani"},
      {3, 2, 0, 5, 26, 19.23, "# Average plus(es) ... result > 60%"},
      {500, 2, 40, 123, 999, 100.5, ""},
      {1, 10, 1, 0, 0, -0.004, "Zaokrouhleni"},
  };
  scorer::testing::expectGolden("corrections_list.txt", correctionsList(list));
  EXPECT_EQ(correctionsList({}), "Pair Sess  Board Points TScore %       Reason\r\n");
}
