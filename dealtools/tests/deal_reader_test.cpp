// The deal file readers: line splitting, standard conditions, the strict
// reading of the converter and the lenient reading of the diagrams.
#include <gtest/gtest.h>

#include <string>

#include "deal_lines.hpp"
#include "dealcore/cards.hpp"
#include "dealcore/diagram.hpp"
#include "dealcore/hand_columns.hpp"
#include "dealcore/lenient_reader.hpp"
#include "dealcore/line_reader.hpp"
#include "dealcore/strict_reader.hpp"

using namespace dealcore;
using dealtest::kBoard1;
using dealtest::withColumn;

namespace {


// Hands the bytes over one at a time, so every line crosses block ends.
class TrickleSource : public ByteSource {
 public:
  explicit TrickleSource(std::string text) : text_(std::move(text)) {}
  long read(char* data, size_t n) override {
    if (pos_ == text_.size() || n == 0) return 0;
    *data = text_[pos_++];
    return 1;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

std::vector<Line> allLines(ByteSource& source, std::vector<std::string>& bytes) {
  LineReader reader(source);
  std::vector<Line> lines;
  Line line;
  while (reader.next(line)) {
    bytes.emplace_back(line.bytes);
    lines.push_back(line);
  }
  return lines;
}

// A deal line with each hand padded to its 17 columns.
std::string dealLine(const std::string& head, const std::array<std::string, 4>& hands) {
  std::string line = head;
  for (const auto& h : hands) line += h + std::string(17 - h.size(), ' ') + ' ';
  return line + "\r\n";
}

std::string holdingText(const Holding& h) { return std::string(h.data(), h.size()); }

}  // namespace

TEST(StandardConditions, FollowTheSixteenBoardCycle) {
  const std::string vul = "-NEBNEB-EB-NB-NE";
  const std::string dealer = "NESWNESWNESWNESW";
  for (long board = 1; board <= 48; ++board) {
    size_t i = static_cast<size_t>((board - 1) % 16);
    EXPECT_EQ(standardVulnerability(board), vul[i]) << board;
    EXPECT_EQ(standardDealer(board), dealer[i]) << board;
  }
  EXPECT_EQ(standardVulnerability(17), '-');
  EXPECT_EQ(standardDealer(17), 'N');
  EXPECT_EQ(standardVulnerability(20), 'B');
  EXPECT_EQ(standardDealer(20), 'W');
  // Out-of-range numbers never index outside the tables.
  EXPECT_EQ(standardVulnerability(0), 'E');
  EXPECT_EQ(standardDealer(-3), 'N');
}

TEST(CardNumbers, MatchTheSharedCardIdentity) {
  EXPECT_EQ(cardNumber(0, rankIndex('A')), 1);
  EXPECT_EQ(cardNumber(0, rankIndex('2')), 13);
  EXPECT_EQ(cardNumber(1, rankIndex('A')), 14);
  EXPECT_EQ(cardNumber(2, rankIndex('A')), 27);
  EXPECT_EQ(cardNumber(3, rankIndex('A')), 40);
  EXPECT_EQ(cardNumber(3, rankIndex('2')), 52);
  EXPECT_EQ(rankIndex('t'), -1);
  EXPECT_EQ(rankIndex('1'), -1);
}

TEST(LineReader, KeepsLineEndsAndCountsEveryLine) {
  for (bool trickle : {false, true}) {
    const std::string text = "a\r\nbc\n\nlast";
    StringSource whole(text);
    TrickleSource bytewise(text);
    std::vector<std::string> bytes;
    auto lines = allLines(trickle ? static_cast<ByteSource&>(bytewise) : whole, bytes);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(bytes, (std::vector<std::string>{"a\r\n", "bc\n", "\n", "last"}));
    EXPECT_EQ(lines[3].number, 4);
    EXPECT_EQ(lineText("a\r\n"), "a");
    EXPECT_EQ(lineText("last"), "last");
  }
}

TEST(LineReader, ALongLineIsOneLineCutAtTheLimit) {
  for (bool trickle : {false, true}) {
    const std::string text =
        std::string(100000, 'x') + "\n" + std::string(254, 'y') + "\n" + std::string(255, 'z') + "\n" + "end\n";
    StringSource whole(text);
    TrickleSource bytewise(text);
    std::vector<std::string> bytes;
    auto lines = allLines(trickle ? static_cast<ByteSource&>(bytewise) : whole, bytes);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(bytes[0], std::string(255, 'x'));
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(bytes[1], std::string(254, 'y') + "\n");  // exactly the limit with its line end
    EXPECT_FALSE(lines[1].cut);
    EXPECT_EQ(bytes[2], std::string(255, 'z'));  // one byte over: the line end is cut off
    EXPECT_TRUE(lines[2].cut);
    EXPECT_EQ(bytes[3], "end\n");
    EXPECT_EQ(lines[3].number, 4);
  }
}

TEST(LineReader, EmptyInputHasNoLinesAndNulBytesAreKept) {
  StringSource empty("");
  std::vector<std::string> bytes;
  EXPECT_TRUE(allLines(empty, bytes).empty());
  const std::string nul("a\0b\n", 4);
  StringSource withNul(nul);
  allLines(withNul, bytes);
  ASSERT_EQ(bytes.size(), 1u);
  EXPECT_EQ(bytes[0], nul);
}

struct StrictCase {
  const char* name;
  std::string line;
  StrictOutcome outcome;
  std::array<bool, 4> missing;
  bool complete;
};

TEST(StrictReader, TableOfLines) {
  const std::string no79 = kBoard1.substr(0, 78) + "\r\n";
  const std::string base = kBoard1;
  const std::vector<StrictCase> cases = {
      {"as written", base, StrictOutcome::kRead, {}, true},
      {"line feed only", base.substr(0, 79) + "\n", StrictOutcome::kRead, {}, true},
      {"last line without line end", base.substr(0, 79), StrictOutcome::kRead, {}, true},
      {"no space in column 79", no79, StrictOutcome::kWrongFormat, {}, false},
      {"78 bytes with line end", base.substr(0, 77) + "\n", StrictOutcome::kTooShort, {}, false},
      {"empty line", "\r\n", StrictOutcome::kTooShort, {}, false},
      {"column 3", withColumn(base, 3, 'x'), StrictOutcome::kWrongFormat, {}, false},
      {"column 25", withColumn(base, 25, ';'), StrictOutcome::kWrongFormat, {}, false},
      {"column 61", withColumn(base, 61, '\0'), StrictOutcome::kWrongFormat, {}, false},
      {"board 0", withColumn(base, 2, '0'), StrictOutcome::kMissingNumber, {}, false},
      {"no board", withColumn(base, 2, ' '), StrictOutcome::kMissingNumber, {}, false},
      {"vulnerability", withColumn(base, 4, 'X'), StrictOutcome::kMissingVulnerability, {}, false},
      {"dealer", withColumn(base, 6, 'n'), StrictOutcome::kMissingDealer, {}, false},
      // North's T lower-case: North stops, the rest are still read.
      {"lower-case card", withColumn(base, 8, 't'), StrictOutcome::kRead, {true, false, false, false}, false},
      // West's ";" after A8 becomes a second spade ace: West stops there.
      {"card twice", withColumn(base, 46, 'A'), StrictOutcome::kRead, {false, false, true, false}, false},
      // East's last ";" replaced: the hand is reported, though every card
      // has its owner.
      {"fourth semicolon", withColumn(base, 78, 'x'), StrictOutcome::kRead, {false, false, false, true}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrictDeal deal = readStrictDeal(c.line);
    EXPECT_EQ(deal.outcome, c.outcome);
    if (c.outcome != StrictOutcome::kRead) continue;
    EXPECT_EQ(deal.board, 1);
    EXPECT_EQ(deal.handMissing, c.missing);
    EXPECT_EQ(deal.cards.complete(), c.complete);
  }
}

TEST(StrictReader, CardsGoToTheirOwners) {
  StrictDeal deal = readStrictDeal(kBoard1);
  EXPECT_EQ(deal.cards.owner(cardNumber(0, rankIndex('T'))), kNorth);
  EXPECT_EQ(deal.cards.owner(cardNumber(0, rankIndex('3'))), kSouth);
  EXPECT_EQ(deal.cards.owner(cardNumber(0, rankIndex('A'))), kWest);
  EXPECT_EQ(deal.cards.owner(cardNumber(3, rankIndex('A'))), kEast);
  // North without its club six: the hand is read, the deal is fouled.
  StrictDeal twelve = readStrictDeal(withColumn(kBoard1, 23, ';'));
  ASSERT_EQ(twelve.outcome, StrictOutcome::kRead);
  EXPECT_EQ(twelve.handMissing, (std::array<bool, 4>{}));
  EXPECT_EQ(twelve.cards.count(kNorth), 12);
  EXPECT_FALSE(twelve.cards.allPlaced());
}

namespace {

// The hands of a line read as the file's definition says, card by card:
// each suit's letters up to its ";", a hand stopping at a letter that is
// no card, at a card already placed or at the end of the bytes (the
// cards before stay placed).
StrictDeal handsCardByCard(std::string_view bytes) {
  StrictDeal d;
  for (int h = 0; h < kHands; ++h) {
    size_t pos = handColumn(h);
    bool whole = true;
    for (int suit = 0; suit < kSuits && whole; ++suit)
      for (;;) {
        if (pos >= bytes.size()) {
          whole = false;
          break;
        }
        const char c = bytes[pos++];
        if (c == ';') break;
        const int rank = rankIndex(c);
        if (rank < 0 || d.cards.owner(cardNumber(suit, rank)) != kNoOwner) {
          whole = false;
          break;
        }
        d.cards.give(cardNumber(suit, rank), h);
      }
    d.handMissing[static_cast<size_t>(h)] = !whole;
  }
  return d;
}

}  // namespace

// Seeded random copies of board 1 with letters changed, dropped, doubled
// and moved (lowercase, repeated cards, missing and extra ";", short lines).
class DamagedLines {
 public:
  explicit DamagedLines(uint32_t seed) : state_(seed) {}
  std::string next() {
    static const std::string letters = "AKQJT98765432;;;;x a-";
    std::string line = kBoard1;
    for (size_t changes = below(4); changes > 0; --changes) {
      const size_t at = 7 + below(line.size() - 9);
      switch (below(3)) {
        case 0: line[at] = letters[below(letters.size())]; break;
        case 1: line.erase(at, 1); break;
        default: line.insert(at, 1, letters[below(letters.size())]); break;
      }
    }
    if (below(10) == 0) line.resize(60 + below(line.size() - 60));
    return line;
  }

 private:
  size_t below(size_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<size_t>((state_ >> 8) % n);
  }
  uint32_t state_;
};

// Every hand of a damaged line reads as the definition reads it.
TEST(StrictReader, HandsOfDamagedLinesReadCardByCard) {
  DamagedLines damaged(11);
  int damagedHands = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = damaged.next();
    const StrictDeal got = readStrictDeal(line);
    if (got.outcome != StrictOutcome::kRead) continue;
    const StrictDeal want = handsCardByCard(line);
    for (int h = 0; h < kHands; ++h) damagedHands += want.handMissing[static_cast<size_t>(h)];
    ASSERT_EQ(got.handMissing, want.handMissing) << line;
    for (int card = 1; card <= kCards; ++card) ASSERT_EQ(got.cards.owner(card), want.cards.owner(card)) << line;
    const bool complete = want.cards.count(kNorth) == kRanks && want.cards.count(kSouth) == kRanks &&
                          want.cards.count(kWest) == kRanks && want.cards.count(kEast) == kRanks;
    ASSERT_EQ(got.cards.complete(), complete) << line;
    // The converter's reading, which leaves the usual deal's cards unplaced, says the same.
    StrictDeal scanned = scanStrictDeal(line);
    ASSERT_EQ(scanned.complete(), complete) << line;
    placeCards(scanned);
    for (int card = 1; card <= kCards; ++card) ASSERT_EQ(scanned.cards.owner(card), want.cards.owner(card)) << line;
  }
  EXPECT_GT(damagedHands, 1000);
}

namespace {

// The holdings of a line read column by column, as the printer's
// definition reads them: each suit's characters up to its ";" or the
// hand's separator column, the ninth of a longer suit shown as "+".
std::array<Holding, kHands * kSuits> holdingsColumnByColumn(std::string_view bytes, int& dropped) {
  const std::string_view text = lineText(bytes);
  std::array<Holding, kHands * kSuits> holdings{};
  dropped = 0;
  for (int h = 0; h < kHands; ++h) {
    size_t pos = handColumn(h);
    const size_t bound = pos + 18;
    for (int s = 0; s < kSuits; ++s) {
      Holding& holding = holdings[static_cast<size_t>(h * kSuits + s)];
      holding.fill(' ');
      holding[0] = '-';
      size_t n = 0;
      for (; pos < bound && pos < text.size() && text[pos] != ';'; ++pos, ++n) {
        if (n < kHoldingWidth) {
          holding[n] = text[pos];
        } else {
          holding[kHoldingWidth - 1] = '+';
          ++dropped;
        }
      }
      ++pos;
    }
  }
  return holdings;
}

}  // namespace

// The printer's reading of damaged lines (and long suits) matches the
// column by column one, and so do the deal's findings.
TEST(LenientReader, DamagedLinesReadColumnByColumn) {
  DamagedLines damaged(29);
  const std::string longSuits = dealLine(" 9 - N ", {"AKQJT98765;A;A;A;", "432;AKQJT9876;;K;", ";;;;", ";;;;"});
  int full = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = i == 0 ? longSuits : damaged.next();
    LenientDeal got;
    readLenientDeal(line, HandLimit::kOwnColumns, got);
    int dropped = 0;
    ASSERT_EQ(got.holdings, holdingsColumnByColumn(line, dropped)) << line;
    ASSERT_EQ(got.droppedCharacters, dropped) << line;
    full += got.fullDeal;
    LenientDeal unmarked = got;
    unmarked.fullDeal = false;
    ASSERT_EQ(checkDeal(got), checkDeal(unmarked)) << line;
  }
  EXPECT_GT(full, 1000);
  EXPECT_LT(full, 19000);
}

TEST(StrictReader, BoardNumberTakesTheLineStart) {
  EXPECT_EQ(readStrictDeal(withColumn(withColumn(kBoard1, 1, '9'), 2, '9')).board, 99);
  EXPECT_EQ(readStrictDeal(withColumn(kBoard1, 1, '\t')).board, 1);
  EXPECT_EQ(readStrictDeal(withColumn(kBoard1, 1, '-')).board, -1);
}

TEST(LenientReader, ReadsFixedColumns) {
  LenientDeal deal;
  readLenientDeal(kBoard1, HandLimit::kOwnColumns, deal);
  EXPECT_EQ(deal.board[0], ' ');
  EXPECT_EQ(deal.board[1], '1');
  EXPECT_EQ(deal.vulnerability, '-');
  EXPECT_EQ(deal.dealer, 'N');
  EXPECT_EQ(holdingText(deal.holding(kNorth, 0)), "T9762    ");
  EXPECT_EQ(holdingText(deal.holding(kSouth, 2)), "AKQJ62   ");
  EXPECT_EQ(holdingText(deal.holding(kEast, 3)), "A984     ");
  EXPECT_EQ(deal.droppedCharacters, 0);
  // The same line without column 79 reads the same.
  LenientDeal short78;
  readLenientDeal(kBoard1.substr(0, 78) + "\r\n", HandLimit::kOwnColumns, short78);
  EXPECT_EQ(short78.holdings, deal.holdings);
}

struct LenientCase {
  const char* name;
  std::string line;
  int hand, suit;
  const char* own;      // the printer's reading
  const char* lineEnd;  // the scorer's reading
  int dropped;
};

TEST(LenientReader, TableOfHoldings) {
  const std::string voids = " 2 N E 63;A753;T;K96532; 8754;QJ942;J983;; AKT92;T;AQ42;T87; QJ;K86;K765;AQJ4;";
  const std::string spadeVoid = " 3 E S AK753;94;AJ62;62; ;AKQJ52;T93;KQT4; J964;863;84;8753; QT82;T7;KQ75;AJ9;";
  const std::string crazy = dealLine(" 9 - N ", {"AKQJT987654;;;;", "4;;;;", ";;;;", ";;;;"});
  const std::vector<LenientCase> cases = {
      {"club void", voids, kSouth, 3, "-        ", "-        ", 0},
      {"spade void at the hand's first column", spadeVoid, kSouth, 0, "-        ", "-        ", 0},
      {"eleven cards keep eight and +", crazy, kNorth, 0, "AKQJT987+", "AKQJT987+", 2},
      {"later suits read normally", crazy, kSouth, 0, "4        ", "4        ", 2},
      // North's last ";" missing: the printer stops at the separator
      // column, the scorer reads on into South's hand.
      {"no fourth semicolon", withColumn(kBoard1, 24, 'x'), kNorth, 3, "J6x      ", "J6x 3    ", 0},
      {"short line: missing hands are voids", " 7 N E AK;Q", kNorth, 1, "Q        ", "Q        ", 0},
      {"short line: missing hands are voids", " 7 N E AK;Q", kEast, 3, "-        ", "-        ", 0},
      {"lower case copied", withColumn(kBoard1, 8, 't'), kNorth, 0, "t9762    ", "t9762    ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LenientDeal own, lineEnd;
    readLenientDeal(c.line, HandLimit::kOwnColumns, own);
    readLenientDeal(c.line, HandLimit::kLineEnd, lineEnd);
    EXPECT_EQ(holdingText(own.holding(c.hand, c.suit)), c.own);
    EXPECT_EQ(holdingText(lineEnd.holding(c.hand, c.suit)), c.lineEnd);
    EXPECT_EQ(own.droppedCharacters, c.dropped);
  }
}

TEST(LenientReader, AnEmptyLineIsADealOfBlanksAndVoids) {
  LenientDeal deal;
  readLenientDeal("\r\n", HandLimit::kOwnColumns, deal);
  EXPECT_EQ(deal.board[0], ' ');
  EXPECT_EQ(deal.board[1], ' ');
  EXPECT_EQ(deal.vulnerability, ' ');
  for (const Holding& h : deal.holdings) EXPECT_EQ(holdingText(h), "-        ");
  // The board number keeps its text, not its value.
  readLenientDeal(" 7", HandLimit::kOwnColumns, deal);
  EXPECT_EQ(deal.board[0], ' ');
  EXPECT_EQ(deal.board[1], '7');
}

TEST(BufferedSource, ATextInMemoryIsReadWhereItLiesAndAFileInBlocks) {
  const std::string text = "1 SAKQ.HAK.D2.C3 ...\r\n";
  StringSource whole(text);
  BufferedSource inPlace(whole, 4);
  EXPECT_EQ(inPlace.available().data(), text.data());  // no copy, whatever the block size
  EXPECT_EQ(inPlace.available().size(), text.size());
  inPlace.consume(text.size());
  EXPECT_TRUE(inPlace.available().empty());
  EXPECT_FALSE(inPlace.readFailed());

  TrickleSource bytewise(text);
  BufferedSource blocks(bytewise, 4);
  std::string got;
  for (std::string_view piece = blocks.available(); !piece.empty(); piece = blocks.available()) {
    got += piece;
    blocks.consume(piece.size());
  }
  EXPECT_EQ(got, text);
}

// The 17th column of each hand must hold its last ";" and, for the first
// three, the column after it a blank; short lines are never flagged.
TEST(HandColumns, TheFirstHandOutOfItsColumns) {
  const std::string good = " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;";
  auto with = [&](size_t column, char c) {  // column from 1
    std::string s = good;
    s[column - 1] = c;
    return s;
  };
  struct Case {
    const char* what;
    std::string line;
    int hand;
  } cases[] = {
      {"every hand in place", good, 0},
      {"with its closing blank and CR LF", good + " \r\n", 0},
      {"North's last ; moved", with(24, 'x'), 1},
      {"the blank after North", with(25, ';'), 1},
      {"the blank after South", with(43, 'x'), 2},
      {"the blank after West", with(61, 'x'), 3},
      {"East's last ;", with(78, 'x'), 4},
      {"column 79 is not looked at", good + "x", 0},
      {"a line of 77 characters", good.substr(0, 77), 0},
      {"a short line of two hands", good.substr(0, 42), 0},
      {"an empty line", "", 0},
      {"South a card long", " 1 - N T9762;T9743;8;J6; 32;AK;AKQJ62;KT72;A8;8652;T974;Q53; KQJ54;QJ;53;A984;", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(handOutOfColumns(c.line), c.hand) << c.what;
}
