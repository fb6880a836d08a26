#include "dealcore/strict_reader.hpp"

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
  for (int h = 0; h < kHands; ++h) deal.handMissing[static_cast<size_t>(h)] = !readHand(bytes, h, deal.cards);
  return deal;
}

}  // namespace dealcore
