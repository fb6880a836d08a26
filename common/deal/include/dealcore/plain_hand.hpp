#pragma once
// The usual hand of a deal file line, recognised quickly: its 17 columns
// hold 13 card letters and four ";", the fourth in the last column, no
// card twice.  Both deal readers take such hands on a fast path and read
// every other hand column by column.

#include <cstdint>
#include <string_view>

namespace dealcore {

inline constexpr size_t kPlainHandBytes = 17;

// The hand's cards as bits, 16 a suit (spades in bits 0-15, ace bit 0),
// for the usual hand starting at column pos of bytes; 0 for any other hand.
uint64_t plainHand(std::string_view bytes, size_t pos);

// Four plain hands of 13 cards each that share no card hold the 52.
constexpr bool fullDeal(const uint64_t (&hands)[4]) {
  return hands[0] != 0 && hands[1] != 0 && hands[2] != 0 && hands[3] != 0 &&
         ((hands[0] | hands[1]) & (hands[2] | hands[3])) == 0 && (hands[0] & hands[1]) == 0 &&
         (hands[2] & hands[3]) == 0;
}

}  // namespace dealcore
