#include "dealcore/plain_hand.hpp"

#include <array>

#include "dealcore/cards.hpp"

namespace dealcore {

namespace {

// A character's bit in the hand's 64 for each suit it may stand in: card
// letters their card's bit, ";" none, any other character kStray (bit 15,
// never a card's), so that one stray character spoils the hand.
constexpr uint64_t kStray = uint64_t{1} << 15;
using SuitBits = std::array<std::array<uint64_t, 256>, kSuits>;
constexpr SuitBits suitBitTable() {
  SuitBits t{};
  for (int s = 0; s < kSuits; ++s) {
    auto& row = t[static_cast<size_t>(s)];
    row.fill(kStray);
    row[static_cast<unsigned char>(';')] = 0;
    for (int r = 0; r < kRanks; ++r)
      row[static_cast<unsigned char>(kRankLetters[static_cast<size_t>(r)])] = uint64_t{1} << (16 * s + r);
  }
  return t;
}
constexpr SuitBits kSuitBits = suitBitTable();

}  // namespace

uint64_t plainHand(std::string_view bytes, size_t pos) {
  if (pos + kPlainHandBytes > bytes.size() || bytes[pos + kPlainHandBytes - 1] != ';') return 0;
  const unsigned char* c = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
  uint64_t mine = 0, sum = 0;
  unsigned suit = 0;
#pragma GCC unroll 17
  for (size_t i = 0; i < kPlainHandBytes; ++i) {
    const uint64_t bit = kSuitBits[suit & (kSuits - 1)][c[i]];
    mine |= bit;
    sum += bit;
    suit += c[i] == ';';
  }
  // Four ";" and no stray character leave 13 card letters; their bits add
  // up to their union only when no card among them came twice (a sum,
  // not a bit count, which is slow on the plainest processors).
  return suit == kSuits && (mine & kStray) == 0 && sum == mine ? mine : 0;
}

}  // namespace dealcore
