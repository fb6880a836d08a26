#pragma once
// Lenient reading of one deal file line, for the deal diagrams: fixed
// columns, nothing checked, each holding kept as up to 9 characters.

#include <array>
#include <string_view>

#include "dealcore/cards.hpp"

namespace dealcore {

inline constexpr size_t kHoldingWidth = 9;
using Holding = std::array<char, kHoldingWidth>;

// How far a hand may run when its semicolons are missing.
enum class HandLimit {
  kOwnColumns,  // the deal printer: up to the separator after the hand
  kLineEnd,     // the scorer: on to the end of the line
};

struct LenientDeal {
  std::array<char, 2> board{' ', ' '};  // columns 1-2 as text
  char vulnerability = ' ';
  char dealer = ' ';
  std::array<Holding, kHands * kSuits> holdings{};  // hand * 4 + suit
  int droppedCharacters = 0;                        // characters past the 9th of an over-long suit
  // Set by the reader when the holdings are the 52 cards, 13 a hand, each
  // once (the deal's check then has nothing to find).
  bool fullDeal = false;

  const Holding& holding(int hand, int suit) const { return holdings[static_cast<size_t>(hand * kSuits + suit)]; }
};

// bytes: the line as read (a line end is ignored).  Columns past the end
// of a short line read as ";" in the hands (so the rest shows as voids)
// and as blanks in the board number, vulnerability and dealer.
void readLenientDeal(std::string_view bytes, HandLimit limit, LenientDeal& deal);

}  // namespace dealcore
