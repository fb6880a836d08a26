#pragma once
// The usual hand of a deal file line, recognised quickly: its 17 columns
// hold 13 card letters and four ";", the fourth in the last column.  Both
// deal readers take such hands (and deals of four of them holding the 52
// cards) on a fast path and read every other one column by column.

#include <cstdint>
#include <string_view>

namespace dealcore {

inline constexpr size_t kPlainHandBytes = 17;

// The hand's cards as bits, 16 a suit (spades in bits 0-15, ace bit 0),
// for the usual hand starting at column pos of bytes; 0 for any other
// hand.  A card given twice is one bit: fewer than 13 set.
uint64_t plainHand(std::string_view bytes, size_t pos);

// The same, with the columns of the hand's four ";" (bit i for column
// pos + i) put in semicolons when the hand is a plain one.
uint64_t plainHand(std::string_view bytes, size_t pos, uint32_t& semicolons);

inline constexpr uint64_t kAllCards = 0x1FFF'1FFF'1FFF'1FFF;

// Four plain hands, 52 letters, hold every card only if each card is
// given once: 13 a hand, no card twice.
constexpr bool fullDeal(const uint64_t (&hands)[4]) { return (hands[0] | hands[1] | hands[2] | hands[3]) == kAllCards; }

}  // namespace dealcore
