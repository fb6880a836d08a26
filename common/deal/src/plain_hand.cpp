#include "dealcore/plain_hand.hpp"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
[[maybe_unused]] constexpr SuitBits kSuitBits = suitBitTable();

}  // namespace

#if defined(__SSE2__)

// The 17 columns at once: the first 16 in one vector (their ";" and
// letters found by comparisons, each letter's suit by a running count of
// the ";" before it), the last one checked to be the fourth ";".
uint64_t plainHand(std::string_view bytes, size_t pos, uint32_t& semicolons) {
  if (pos + kPlainHandBytes > bytes.size() || bytes[pos + kPlainHandBytes - 1] != ';') return 0;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
  auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  const __m128i semi = is(';');
  // Exactly three ";" before the last column.
  const unsigned semis = static_cast<unsigned>(_mm_movemask_epi8(semi));
  const unsigned lessOne = semis & (semis - 1), lessTwo = lessOne & (lessOne - 1);
  if (lessTwo == 0 || (lessTwo & (lessTwo - 1)) != 0) return 0;
  // Ranks 0-12 (A K Q J T 9 ... 2); the digits run down from 9 (rank 5).
  const __m128i fromTwo = _mm_sub_epi8(v, _mm_set1_epi8('2'));
  const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromTwo, _mm_set1_epi8(7)), fromTwo);
  const __m128i k = is('K'), q = is('Q'), j = is('J'), t = is('T');
  const __m128i known = _mm_or_si128(_mm_or_si128(_mm_or_si128(semi, digit), _mm_or_si128(is('A'), k)),
                                     _mm_or_si128(_mm_or_si128(q, j), t));
  if (_mm_movemask_epi8(known) != 0xFFFF) return 0;  // a stray character
  semicolons = semis | uint32_t{1} << (kPlainHandBytes - 1);
  __m128i rank = _mm_and_si128(digit, _mm_sub_epi8(_mm_set1_epi8('9' + 5), v));
  rank = _mm_or_si128(rank, _mm_and_si128(k, _mm_set1_epi8(1)));
  rank = _mm_or_si128(rank, _mm_and_si128(q, _mm_set1_epi8(2)));
  rank = _mm_or_si128(rank, _mm_and_si128(j, _mm_set1_epi8(3)));
  rank = _mm_or_si128(rank, _mm_and_si128(t, _mm_set1_epi8(4)));
  // The ";" before each column, summed over the columns before it.
  __m128i suit = _mm_and_si128(semi, _mm_set1_epi8(1));
  suit = _mm_add_epi8(suit, _mm_slli_si128(suit, 1));
  suit = _mm_add_epi8(suit, _mm_slli_si128(suit, 2));
  suit = _mm_add_epi8(suit, _mm_slli_si128(suit, 4));
  suit = _mm_add_epi8(suit, _mm_slli_si128(suit, 8));
  // Each letter's bit number, 16 a suit (the suit, at most 3, times 16 stays
  // within its byte); each ";" points at bit 15, which no card has.
  const __m128i card = _mm_add_epi8(rank, _mm_slli_epi16(suit, 4));
  const __m128i bitNumber = _mm_or_si128(_mm_andnot_si128(semi, card), _mm_and_si128(semi, _mm_set1_epi8(15)));
  // The sixteen bits set through two words of eight bit numbers each, the
  // shifts independent of each other.
  const uint64_t low = static_cast<uint64_t>(_mm_cvtsi128_si64(bitNumber));
  const uint64_t high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bitNumber, bitNumber)));
  uint64_t part[4] = {};
  for (unsigned i = 0; i < 8; ++i) {
    part[i & 1] |= uint64_t{1} << (low >> (8 * i) & 63);
    part[2 + (i & 1)] |= uint64_t{1} << (high >> (8 * i) & 63);
  }
  return ((part[0] | part[1]) | (part[2] | part[3])) & ~kStray;
}

#else

uint64_t plainHand(std::string_view bytes, size_t pos, uint32_t& semicolons) {
  if (pos + kPlainHandBytes > bytes.size() || bytes[pos + kPlainHandBytes - 1] != ';') return 0;
  const unsigned char* c = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
  uint64_t mine = 0;
  unsigned suit = 0;
  uint32_t found = 0;
  for (size_t i = 0; i < kPlainHandBytes; ++i) {
    mine |= kSuitBits[suit & (kSuits - 1)][c[i]];
    found |= uint32_t{c[i] == ';'} << i;
    suit += c[i] == ';';
  }
  // Four ";" and no stray character leave 13 card letters.
  if (suit != kSuits || (mine & kStray) != 0) return 0;
  semicolons = found;
  return mine;
}

#endif

uint64_t plainHand(std::string_view bytes, size_t pos) {
  uint32_t semicolons = 0;
  return plainHand(bytes, pos, semicolons);
}

}  // namespace dealcore
