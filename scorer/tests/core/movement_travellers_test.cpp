// A movement file's seatings in the round's travellers, and the
// travellers back into blocks for the scorer's own export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scorer/movement_travellers.hpp"

using namespace scorer;
using namespace movefile;

namespace {

// A standard seating line with its CR LF.
std::string seat(int n, int s, int e, int w, int relay = 0) {
  return formatSeatingLine(SeatingLine{n, s, e, w, relay, 0, 0});
}

ReadOptions pairs(int sections = 2) { return ReadOptions{sections, false, false}; }
ReadOptions individual(int sections = 1) { return ReadOptions{sections, true, false}; }

TEST(MovementApply, FillsSeatingsAndKeepsEverythingElse) {
  TravellerStore store(2);
  ResultLine& kept = store.at(4, 2).lines[0];
  kept.scoreNS = 42;
  kept.scoreEW = -42;
  kept.kindNS = kept.kindEW = ResultKind::Played;
  kept.south = 77;  // a pairs load leaves South and West alone
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= 2; ++s) store.at(b, s).saved = true;

  // The same board twice: the second block fills from line 1 again, and
  // lines beyond its last keep the first block's seatings.
  std::string text = formatBlockHead(2, 4) + seat(1, 0, 2, 0) + seat(3, 0, 4, 0) + seat(5, 0, 6, 0, 256) +
                     formatBlockHead(1, 9) + formatBlockHead(2, 4) + seat(11, 0, 12, 0);
  ReadResult r = readMovement(text, pairs());
  ASSERT_EQ(r.outcome, ReadOutcome::Loaded);
  applyMovement(r.blocks, false, store);
  const Traveller& t = store.at(4, 2);
  EXPECT_EQ(t.lines[0].ns, 11);
  EXPECT_EQ(t.lines[0].ew, 12);
  EXPECT_EQ(t.lines[0].scoreNS, 42);
  EXPECT_EQ(t.lines[0].kindNS, ResultKind::Played);
  EXPECT_EQ(t.lines[0].south, 77);
  EXPECT_EQ(t.lines[1].ns, 3);
  EXPECT_EQ(t.lines[2].ns, 5);
  EXPECT_NE(t.lines[2].relay, 0) << "256 is a relay although its low byte is 0";
  EXPECT_EQ(t.lines[3], ResultLine{});
  EXPECT_FALSE(t.saved);
  // A block with only its head leaves the traveller as it was.
  EXPECT_TRUE(store.at(9, 1).saved);
  EXPECT_EQ(store.at(9, 1).lines[0], ResultLine{});

  ReadResult ind = readMovement(formatBlockHead(1, 1) + seat(1, 2, 3, 4), individual(2));
  applyMovement(ind.blocks, true, store);
  EXPECT_EQ(store.at(1, 1).lines[0].south, 2);
  EXPECT_EQ(store.at(1, 1).lines[0].west, 4);
}


TEST(MovementWrite, ScorerExportLoadsBackUnchanged) {
  TravellerStore store(3);
  int n = 1;
  for (int b = 1; b <= kBoardsPerRound; b += 3)
    for (int s = 1; s <= 3; ++s)
      for (int k = 0; k < (b % 19) + 1; ++k) {
        ResultLine& l = store.at(b, s).lines[static_cast<size_t>(k)];
        l.ns = static_cast<int16_t>(n++ % 999 + 1);
        l.south = static_cast<int16_t>(n++ % 999 + 1);
        l.ew = static_cast<int16_t>(n++ % 999 + 1);
        l.west = static_cast<int16_t>(n++ % 999 + 1);
        l.relay = static_cast<uint8_t>(k % 3 == 0);
      }
  std::vector<Block> blocks;
  for (int s = 1; s <= 3; ++s)
    for (int b = 1; b <= kBoardsPerRound; ++b) {
      Block block = blockFromTraveller(store.at(b, s), b, s);
      if (!block.lines.empty()) blocks.push_back(block);
    }
  const std::string text = formatMovement(blocks);
  // Its table and round columns are 0, so leaving out the first line-up skips nothing.
  ReadResult r = readMovement(text, ReadOptions{3, true, true});
  ASSERT_EQ(r.outcome, ReadOutcome::Loaded) << r.note;
  EXPECT_EQ(r.blocks, blocks);
  TravellerStore again(3);
  applyMovement(r.blocks, true, again);
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(again.at(b, s).lines, store.at(b, s).lines) << b << "/" << s;
  EXPECT_EQ(formatMovement(r.blocks), text);
}

}  // namespace
