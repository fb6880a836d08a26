#include "dealcore/strict_reader.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "dealcore/plain_hand.hpp"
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

// Bits 0-6 of a number -> a byte of 1 for each bit set, bit i in byte i.
constexpr std::array<uint64_t, 128> spreadTable() {
  std::array<uint64_t, 128> t{};
  for (unsigned v = 0; v < 128; ++v)
    for (unsigned i = 0; i < 7; ++i)
      if (v >> i & 1) t[v] |= uint64_t{1} << (8 * i);
  return t;
}
constexpr std::array<uint64_t, 128> kSpread = spreadTable();

// Every card's owner from the bits of four plain hands sharing no card,
// as the card-by-card reading would place them; the owners are worked
// out seven cards at a time, a byte each, from the hands' bits.
void placePlainDeal(const std::array<uint64_t, kHands>& hands, CardTable& cards) {
  // Every card is in exactly one hand: North's byte is 0, and each other
  // hand adds its number where it holds the card.
  static_assert(kNorth == 0 && kSouth == 1 && kWest == 2 && kEast == 3, "owner bytes are the hand numbers");
  unsigned char owners[kCards + 8];  // the last suit's second word runs two bytes past the cards
  for (int s = 0; s < kSuits; ++s) {
    auto sevenFrom = [&](int hand, int first) {
      return kSpread[static_cast<size_t>(hands[static_cast<size_t>(hand)] >> (16 * s + first) & 127)];
    };
    for (int first : {0, 7}) {  // ranks 0-6, then 7-12 (bit 13 of a suit is never set)
      const uint64_t word = sevenFrom(kSouth, first) + 2 * sevenFrom(kWest, first) + 3 * sevenFrom(kEast, first);
      std::memcpy(owners + kRanks * s + first, &word, sizeof word);
    }
  }
  for (int card = 1; card <= kCards; ++card) cards.give(card, owners[card - 1]);
}

}  // namespace

StrictDeal scanStrictDeal(std::string_view bytes) {
  StrictDeal deal;
  if (bytes.size() < kMinLineBytes) return deal;
  for (size_t col : kSeparatorColumns) {
    if (bytes[col] != ' ') {
      deal.outcome = StrictOutcome::kWrongFormat;
      return deal;
    }
  }
  // The number at the start of the line: blanks, a sign, digits; the
  // usual " 7" or "42" read on the spot (the blank after it is checked).
  auto digit = [&bytes](size_t col) { return unsigned{static_cast<unsigned char>(bytes[col])} - unsigned{'0'}; };
  long long board = 0;
  if (digit(1) < 10 && (bytes[0] == ' ' || digit(0) < 10))
    board = (bytes[0] == ' ' ? 0 : 10 * digit(0)) + digit(1);
  else
    board = text::wholeNumber(bytes, {.blanksBefore = text::kSpaceAndTab, .restIgnored = true}).value_or(0);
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
  uint64_t hands[kHands];
  for (int h = 0; h < kHands; ++h) hands[h] = plainHand(bytes, handColumn(h));
  if (fullDeal(hands)) {
    deal.fullPlainDeal = true;
    std::memcpy(deal.plainHands.data(), hands, sizeof hands);
    return deal;
  }
  for (int h = 0; h < kHands; ++h) deal.handMissing[static_cast<size_t>(h)] = !readHand(bytes, h, deal.cards);
  return deal;
}

void placeCards(StrictDeal& deal) {
  if (!deal.fullPlainDeal) return;
  placePlainDeal(deal.plainHands, deal.cards);
  deal.fullPlainDeal = false;
}

StrictDeal readStrictDeal(std::string_view bytes) {
  StrictDeal deal = scanStrictDeal(bytes);
  placeCards(deal);
  return deal;
}

}  // namespace dealcore
