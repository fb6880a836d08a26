// DUP records byte by byte, and the round trip deal file -> DUP -> deal file.
#include <gtest/gtest.h>

#include "deal_generator.hpp"
#include "deal_lines.hpp"
#include "dealcore/strict_reader.hpp"
#include "dealtools/converter.hpp"
#include "dealtools/dup_record.hpp"

using namespace dealcore;
using namespace dealtools;
using dealtest::kBoard1;
using dealtest::withColumn;

namespace {


// Only the card owners and the settings go into the record; the board number, vulnerability and
// dealer of the line are not passed on.
std::string recordOf(const std::string& line, const DupSettings& settings) {
  std::string record;
  appendDupRecord(readStrictDeal(line).cards, settings, record);
  return record;
}

// The record read as its definition reads it: each hand's fields in turn,
// up to one that is not two digits giving a card 1-52 not given before;
// West takes every card left over.
DupDeal decodeFieldByField(std::string_view record) {
  DupDeal deal;
  for (int card = 1; card <= kCards; ++card) deal.cards.give(card, kWest);
  int given = 0;
  for (size_t i = 0; i < 3; ++i) {
    for (size_t f = 0; f < 13; ++f) {
      const std::string_view field = record.substr(26 * i + 2 * f, 2);
      const bool digits = field[0] >= '0' && field[0] <= '9' && field[1] >= '0' && field[1] <= '9';
      const int card = digits ? (field[0] - '0') * 10 + (field[1] - '0') : 0;
      if (card < 1 || card > kCards || deal.cards.owner(card) != kWest) {
        deal.handMissing[i] = true;
        break;
      }
      deal.cards.give(card, kDupHandOrder[i]);
      ++given;
    }
  }
  deal.westCards = kCards - given;
  return deal;
}

}  // namespace

TEST(DupRecord, BoardOneGoldenBytes) {
  DupSettings settings{1, 33, 2, false};
  const std::string expected = std::string("05060809131819212425334348")  // North
                               + "02030410111617363840454650"             // East
                               + "12141527282930353941444752"             // South
                               +
                               "\x06T9762\x03T9743\x04"
                               "8\x05J6"  // North as text
                               +
                               "\x06KQJ54\x03QJ\x04"
                               "53\x05"
                               "A984"  // East
                               +
                               "\x06"
                               "3\x03"
                               "AK\x04"
                               "AKQJ62\x05KT72"  // South
                               +
                               "\x06"
                               "A8\x03"
                               "8652\x04T974\x05Q53"  // West
                               + "YN1  2 33 ";
  ASSERT_EQ(expected.size(), kDupRecordSize);
  EXPECT_EQ(recordOf(kBoard1, settings), expected);
}

TEST(DupRecord, SettingsBytes) {
  struct Case {
    DupSettings settings;
    const char* tail;
  } cases[] = {{{1, 0, 1, false}, "YN1  1 0  "}, {{12, 99, 10, true}, "YY12 1099 "}, {{5, 7, 99, false}, "YN5  997  "}};
  // The tail starts at 78 + 68 = 146. Its numbers are left-aligned in fixed fields, so 10 and 99
  // stand together as 1099.
  for (const auto& c : cases) EXPECT_EQ(recordOf(kBoard1, c.settings).substr(146), c.tail);
}

TEST(DupRecord, AFouledDealStillFillsExactlyOneRecordAndReadsBackFouled) {
  // North without the club six: 12 cards; the six belongs to nobody.
  std::string line = kBoard1;
  line[22] = ';';
  std::string record = recordOf(line, DupSettings{});
  ASSERT_EQ(record.size(), kDupRecordSize);
  EXPECT_EQ(record.substr(24, 2), "00");  // North's thirteenth card number
  EXPECT_EQ(record.substr(78, 17), std::string("\x06T9762\x03T9743\x04"
                                               "8\x05J") +
                                       " ");
  EXPECT_EQ(record.substr(146), "YN1  1 0  ");
  DupDeal back = decodeDupRecord(record);
  EXPECT_TRUE(back.handMissing[0]);
  EXPECT_FALSE(back.ok());
}

TEST(DupRecord, DecodeStopsAHandAtABadOrRepeatedCard) {
  const std::string good = recordOf(kBoard1, DupSettings{});
  EXPECT_TRUE(decodeDupRecord(good).ok());
  struct Case {
    const char* name;
    size_t pos;
    const char* bytes;
    std::array<bool, 3> missing;
  } cases[] = {
      {"repeated card in North", 2, "05", {true, false, false}}, {"card 53 in East", 26, "53", {false, true, false}},
      {"card 00 in South", 76, "00", {false, false, true}},      {"not digits", 30, " 4", {false, true, false}},
      {"a sign is no digit", 30, "+4", {false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    bad.replace(c.pos, 2, c.bytes);
    DupDeal deal = decodeDupRecord(bad);
    EXPECT_EQ(deal.handMissing, c.missing);
    EXPECT_FALSE(deal.ok());
  }
}

TEST(DupRecord, RoundTripOfSeveralHundredGeneratedDeals) {
  // Deal files hold boards 1-99, so the deals go through in files of 99.
  dealtest::DealGenerator generator(20261222);
  const long total = 693;
  for (long done = 0; done < total; done += 99) {
    const std::string roz = generator.dealFile(99);
    StringSource rozIn(roz);
    StringSink dup, messages;
    ConversionResult d = convertDealsToDup(rozIn, DupSettings{}, dup, messages);
    EXPECT_EQ(d.firstLeftOut, 0);
    ASSERT_EQ(dup.text().size(), 99 * kDupRecordSize);
    // Other messages are allowed; only those marked with asterisks fail the test.
    EXPECT_EQ(messages.text().find("***"), std::string::npos);
    StringSource dupIn(dup.text());
    StringSink back, messagesR;
    ConversionResult r = convertDupToDeals(dupIn, 1, 0, back, messagesR);
    EXPECT_EQ(r.firstLeftOut, 0);
    // Comparing whole files covers board numbers, vulnerability, dealer and padding as well as the
    // cards.
    EXPECT_EQ(back.text(), roz);
  }
}

// Records of generated deals, some with a field or two damaged (a digit
// changed, a card repeated, a byte that is no digit), decode as the field
// by field reading decodes them.
TEST(DupRecord, DamagedRecordsDecodeFieldByField) {
  dealtest::DealGenerator generator(7);
  const std::string records = generator.dupFile(3000);
  uint32_t state = 12345;
  auto below = [&state](size_t n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<size_t>((state >> 8) % n);
  };
  const std::string kBytes("0123456789 +-/:\0\xff", 17);
  int usual = 0, damaged = 0;
  for (size_t pos = 0; pos < records.size(); pos += kDupRecordSize) {
    std::string record = records.substr(pos, kDupRecordSize);
    const size_t changes = below(3);
    for (size_t c = 0; c < changes; ++c) {
      const size_t at = below(80);
      if (below(2) == 0 && at % 2 == 0 && at < 78) {
        record.replace(at, 2, record.substr(2 * below(39), 2));  // another field's card
      } else {
        record[at] = kBytes[below(kBytes.size())];
      }
    }
    const DupDeal want = decodeFieldByField(record);
    const DupDeal got = decodeDupRecord(record);
    ASSERT_EQ(got.handMissing, want.handMissing) << record;
    ASSERT_EQ(got.westCards, want.westCards) << record;
    for (int card = 1; card <= kCards; ++card) ASSERT_EQ(got.cards.owner(card), want.cards.owner(card)) << record;
    // The converter's reading, which leaves the usual record's cards unplaced, says the same.
    DupDeal scanned = scanDupRecord(record);
    ASSERT_EQ(scanned.handMissing, want.handMissing) << record;
    ASSERT_EQ(scanned.ok(), want.ok()) << record;
    placeCards(scanned);
    for (int card = 1; card <= kCards; ++card) ASSERT_EQ(scanned.cards.owner(card), want.cards.owner(card)) << record;
    (want.ok() ? usual : damaged) += 1;
  }
  EXPECT_GT(usual, 1000);
  EXPECT_GT(damaged, 1000);
}
