#pragma once
// Strict reading of one deal file line, as the converter takes it: every
// separator column checked, each hand read card by card.

#include <array>
#include <cstdint>
#include <string_view>

#include "dealcore/cards.hpp"

namespace dealcore {

enum class StrictOutcome {
  kTooShort,              // fewer than 79 bytes, line end included
  kWrongFormat,           // a separator column is not a space
  kMissingNumber,         // board number 0
  kMissingVulnerability,  // column 4 not one of "-NEB"
  kMissingDealer,         // column 6 not one of "NESW"
  kRead,                  // a deal: board, conditions and cards read
};

struct StrictDeal {
  StrictOutcome outcome = StrictOutcome::kTooShort;
  long board = 0;
  char vulnerability = ' ';
  char dealer = ' ';
  CardTable cards;
  // A hand stopped early (bad letter, repeated card, no fourth ";").
  std::array<bool, kHands> handMissing{};
  // Left by scanStrictDeal for the usual deal (four plain hands holding
  // the 52): its cards not yet placed, the hands' bits kept for placeCards.
  bool fullPlainDeal = false;
  std::array<uint64_t, kHands> plainHands{};

  // Every card placed and every hand holding 13.
  bool complete() const { return fullPlainDeal || cards.complete(); }
};

// First column (0-based) of hand h (North, South, West, East).
constexpr size_t handColumn(int hand) { return 18 * static_cast<size_t>(hand) + 7; }

// bytes: the line as read, line end included.
StrictDeal readStrictDeal(std::string_view bytes);

// The same reading, but the cards of the usual deal are left to
// placeCards (a deal only reported is never placed).
StrictDeal scanStrictDeal(std::string_view bytes);
void placeCards(StrictDeal& deal);

}  // namespace dealcore
