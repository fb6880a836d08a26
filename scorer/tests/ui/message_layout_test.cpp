// Where a message box puts its text, without a screen.
#include <gtest/gtest.h>

#include "scorer/ui/message_layout.hpp"

using namespace scorer;

// The frame takes a column on each side and a row above and below: columns 10 to 15 leave 15 - 10
// - 1 = 4 characters, and n lines put the bottom at top + n + 1. Four lines from row 22 would need
// row 27; the bottom stops at 25 and the lines are all kept.
TEST(MessageLayout, BreaksAtLineEndsAndBlanksAndGrowsTheBox) {
  struct Case {
    const char* what;
    console::Rect area;
    const char* text;
    box::Layout expected;
  } cases[] = {
      {"fits", {10, 10, 30, 12}, "Neni nahrano.", {{10, 10, 30, 12}, {"Neni nahrano."}}},
      {"line ends, CR LF too", {10, 10, 30, 12}, "Prvni\r\nDruha", {{10, 10, 30, 13}, {"Prvni", "Druha"}}},
      {"at the last blank within the width",
       {10, 10, 22, 12},
       "jedna dva tri ctyri",
       {{10, 10, 22, 13}, {"jedna dva", "tri ctyri"}}},
      {"a word longer than the box is cut", {10, 10, 15, 12}, "abcdefgh", {{10, 10, 15, 13}, {"abcd", "efgh"}}},
      {"grows no further than the screen", {10, 22, 15, 24}, "a\nb\nc\nd", {{10, 22, 15, 25}, {"a", "b", "c", "d"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(box::layout(c.area, c.text), c.expected) << c.what;
}
