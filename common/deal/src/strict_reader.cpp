#include "dealcore/strict_reader.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/whole_number.hpp"

namespace dealcore {

namespace {

constexpr size_t kMinLineBytes = 79;
constexpr size_t kSeparatorColumns[] = {2, 4, 6, 24, 42, 60, 78};

// Reads one hand's four holdings; false when the hand stops early.
bool readHand(std::string_view bytes, int hand, CardTable& cards) {
  size_t pos = handColumn(hand);
  for (int suit = 0; suit < kSuits; ++suit) {
    for (;;) {
      if (pos >= bytes.size()) return false;
      char c = bytes[pos++];
      if (c == ';') break;
      int rank = rankIndex(c);
      if (rank < 0) return false;
      int card = cardNumber(suit, rank);
      if (cards.owner(card) != kNoOwner) return false;
      cards.give(card, hand);
    }
  }
  return true;
}

// Card letter -> its bit in a suit's 16 bits (ace bit 0); 0 for anything else.
constexpr std::array<uint16_t, 256> rankBitTable() {
  std::array<uint16_t, 256> t{};
  for (int r = 0; r < kRanks; ++r) t[static_cast<unsigned char>(kRankLetters[static_cast<size_t>(r)])] = uint16_t(1u << r);
  return t;
}
constexpr std::array<uint16_t, 256> kRankBit = rankBitTable();

// The usual hand: its 17 columns hold 13 card letters and four ";", the
// fourth in the last column, no card twice.  Its cards as bits, 16 a
// suit (ace bit 0), gathered without a branch per character, as holdings
// end at unforeseeable places; 0 for any other hand.
uint64_t plainHand(std::string_view bytes, int hand) {
  constexpr size_t kHandBytes = 17;
  const size_t pos = handColumn(hand);
  if (pos + kHandBytes > bytes.size() || bytes[pos + kHandBytes - 1] != ';') return 0;
  uint64_t mine = 0, twice = 0;
  int suit = 0, letters = 0;
  for (size_t i = 0; i < kHandBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[pos + i]);
    const uint64_t bit = uint64_t{kRankBit[c]} << (16 * (suit & (kSuits - 1)));
    twice |= mine & bit;
    mine |= bit;
    letters += bit != 0;
    suit += c == ';';
  }
  // 17 columns, four of them ";" and the other 13 letters of 13 different cards.
  return suit == kSuits && letters == kRanks && twice == 0 ? mine : 0;
}

// Bits 0-6 of a number -> a byte of 1 for each bit set, bit i in byte i.
constexpr std::array<uint64_t, 128> spreadTable() {
  std::array<uint64_t, 128> t{};
  for (unsigned v = 0; v < 128; ++v)
    for (unsigned i = 0; i < 7; ++i)
      if (v >> i & 1) t[v] |= uint64_t{1} << (8 * i);
  return t;
}
constexpr std::array<uint64_t, 128> kSpread = spreadTable();

// The usual deal: four plain hands, no card in two of them.  Then every
// card has its owner, as the card-by-card reading would place them; the
// owners are worked out seven cards at a time, a byte each, from the
// hands' bits.  false (and nothing placed) for any other deal.
bool readPlainDeal(std::string_view bytes, CardTable& cards) {
  uint64_t hands[kHands];
  uint64_t all = 0, overlap = 0;
  for (int h = 0; h < kHands; ++h) {
    hands[h] = plainHand(bytes, h);
    overlap |= all & hands[h];
    all |= hands[h];
  }
  if (overlap != 0 || hands[0] == 0 || hands[1] == 0 || hands[2] == 0 || hands[3] == 0) return false;
  // Every card is in exactly one hand: North's byte is 0, and each other
  // hand adds its number where it holds the card.
  static_assert(kNorth == 0 && kSouth == 1 && kWest == 2 && kEast == 3, "owner bytes are the hand numbers");
  unsigned char owners[kCards + 8];  // the last suit's second word runs two bytes past the cards
  for (int s = 0; s < kSuits; ++s) {
    auto sevenFrom = [&](int hand, int first) {
      return kSpread[static_cast<size_t>(hands[hand] >> (16 * s + first) & 127)];
    };
    for (int first : {0, 7}) {  // ranks 0-6, then 7-12 (bit 13 of a suit is never set)
      const uint64_t word = sevenFrom(kSouth, first) + 2 * sevenFrom(kWest, first) + 3 * sevenFrom(kEast, first);
      std::memcpy(owners + kRanks * s + first, &word, sizeof word);
    }
  }
  for (int card = 1; card <= kCards; ++card) cards.give(card, owners[card - 1]);
  return true;
}

}  // namespace

StrictDeal readStrictDeal(std::string_view bytes) {
  StrictDeal deal;
  if (bytes.size() < kMinLineBytes) return deal;
  for (size_t col : kSeparatorColumns) {
    if (bytes[col] != ' ') {
      deal.outcome = StrictOutcome::kWrongFormat;
      return deal;
    }
  }
  // The number at the start of the line: blanks, a sign, digits.
  long long board =
      text::wholeNumber(bytes, {.blanksBefore = text::kSpaceAndTab, .restIgnored = true}).value_or(0);
  if (board == 0) {
    deal.outcome = StrictOutcome::kMissingNumber;
    return deal;
  }
  deal.board = static_cast<long>(board);  // at most two columns: never large
  deal.vulnerability = bytes[3];
  if (std::string_view("-NEB").find(deal.vulnerability) == std::string_view::npos) {
    deal.outcome = StrictOutcome::kMissingVulnerability;
    return deal;
  }
  deal.dealer = bytes[5];
  if (std::string_view("NESW").find(deal.dealer) == std::string_view::npos) {
    deal.outcome = StrictOutcome::kMissingDealer;
    return deal;
  }
  deal.outcome = StrictOutcome::kRead;
  if (readPlainDeal(bytes, deal.cards)) return deal;
  for (int h = 0; h < kHands; ++h) deal.handMissing[static_cast<size_t>(h)] = !readHand(bytes, h, deal.cards);
  return deal;
}

}  // namespace dealcore
