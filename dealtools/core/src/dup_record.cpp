#include "dealtools/dup_record.hpp"

#include <cstdint>
#include <cstdio>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dealtools {

// The deal file's cards, lines and streams, which this core builds on.
using namespace dealcore;

namespace {

constexpr size_t kCardFields = 13;
constexpr size_t kHandTextBytes = 17;
constexpr char kSuitSigns[kSuits] = {6, 3, 4, 5};  // spade, heart, diamond, club signs of the DOS code page

void appendCardNumbers(const CardTable& cards, int hand, std::string& out) {
  size_t written = 0;
  for (int card = 1; card <= kCards && written < kCardFields; ++card) {
    if (cards.owner(card) != hand) continue;
    out += static_cast<char>('0' + card / 10);
    out += static_cast<char>('0' + card % 10);
    ++written;
  }
  for (; written < kCardFields; ++written) out += "00";
}

void appendHandText(const CardTable& cards, int hand, std::string& out) {
  size_t start = out.size();
  for (int s = 0; s < kSuits; ++s) {
    out += kSuitSigns[s];
    for (int r = 0; r < kRanks; ++r)
      if (cards.owner(cardNumber(s, r)) == hand) out += kRankLetters[static_cast<size_t>(r)];
  }
  out.resize(start + kHandTextBytes, ' ');
}

// "%-2i" for the settings: values are 0-99 by the time they get here.
void appendLeft2(int value, std::string& out) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%-2d", value < 0 ? 0 : value > 99 ? 99 : value);
  out += buf;
}

}  // namespace

void appendDupRecord(const CardTable& cards, const DupSettings& settings, std::string& out) {
  for (size_t i = 0; i < 3; ++i) appendCardNumbers(cards, kDupHandOrder[i], out);
  for (int hand : kDupHandOrder) appendHandText(cards, hand, out);
  out += 'Y';
  out += settings.stopCard ? 'Y' : 'N';
  appendLeft2(settings.firstBoard, out);
  out += ' ';
  appendLeft2(settings.duplicates, out);
  appendLeft2(settings.lastBoard, out);
  out += ' ';
}

namespace {

constexpr size_t kCardNumberFields = kDupCardNumbers;
static_assert(kCardNumberFields == 3 * kCardFields, "13 card numbers for each of three hands");
using CardNumbers = std::array<unsigned char, kCardNumberFields + 1>;

#if defined(__SSE2__)

// The usual record's 39 card numbers, read sixteen bytes at a time (40
// fields, the last no card): true when every field is two digits giving 1-52.
bool readCardNumbers(std::string_view record, CardNumbers& numbers) {
  static_assert(kDupRecordSize >= 80, "five blocks of sixteen bytes lie inside the record");
  unsigned bad = 0;
  for (size_t block = 0; block < 5; ++block) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record.data() + 16 * block));
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
    // Each field a 16-bit lane: tens in its low byte, ones in its high one.
    const __m128i tens = _mm_and_si128(d, _mm_set1_epi16(0xFF));
    const __m128i n = _mm_add_epi16(_mm_mullo_epi16(tens, _mm_set1_epi16(10)), _mm_srli_epi16(d, 8));
    const __m128i card =
        _mm_andnot_si128(_mm_cmpeq_epi16(n, _mm_setzero_si128()), _mm_cmplt_epi16(n, _mm_set1_epi16(kCards + 1)));
    unsigned blockBad =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(_mm_and_si128(digit, card), _mm_set1_epi8(-1))));
    if (block == 4) blockBad &= 0x3FFF;  // its last field is bytes 79-80, no card number
    bad |= blockBad;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(numbers.data() + 8 * block), _mm_packus_epi16(n, n));
  }
  return bad == 0;
}

#else

bool readCardNumbers(std::string_view, CardNumbers&) { return false; }

#endif

// The usual record: 39 card numbers 1-52, none given twice (their bits
// then add up without a carry); West takes the 13 left.  Its numbers are
// kept for placeCards.  False for any other record, read field by field.
bool scanUsualRecord(std::string_view record, DupDeal& deal) {
  if (!readCardNumbers(record, deal.numbers)) return false;
  uint64_t any = 0, sum = 0;
  for (size_t i = 0; i < kCardNumberFields; ++i) {
    const uint64_t bit = uint64_t{1} << deal.numbers[i];
    any |= bit;
    sum += bit;
  }
  if (any != sum) return false;
  deal.numbersUnplaced = true;
  deal.westCards = kRanks;
  return true;
}

}  // namespace

void placeCards(DupDeal& deal) {
  if (!deal.numbersUnplaced) return;
  for (int card = 1; card <= kCards; ++card) deal.cards.give(card, kWest);
  for (size_t i = 0; i < kCardNumberFields; ++i) deal.cards.give(deal.numbers[i], kDupHandOrder[i / kCardFields]);
  deal.numbersUnplaced = false;
}

DupDeal decodeDupRecord(std::string_view record) {
  DupDeal deal = scanDupRecord(record);
  placeCards(deal);
  return deal;
}

DupDeal scanDupRecord(std::string_view record) {
  DupDeal deal;
  if (scanUsualRecord(record, deal)) return deal;
  // West takes every card left over: all go to West first, and the
  // other three hands take theirs from it.
  for (int card = 1; card <= kCards; ++card) deal.cards.give(card, kWest);
  uint64_t placed = 0;  // a bit per card number
  int given = 0;
  for (size_t i = 0; i < 3; ++i) {
    int hand = kDupHandOrder[i];
    for (size_t f = 0; f < kCardFields; ++f) {
      // Two digits; anything else is no card.
      const size_t at = 26 * i + 2 * f;
      const unsigned tens = static_cast<unsigned char>(record[at]) - unsigned{'0'};
      const unsigned ones = static_cast<unsigned char>(record[at + 1]) - unsigned{'0'};
      const int card = tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : 0;
      if (card < 1 || card > kCards || (placed >> card & 1) != 0) {
        deal.handMissing[i] = true;
        break;
      }
      placed |= uint64_t{1} << card;
      deal.cards.give(card, hand);
      ++given;
    }
  }
  deal.westCards = kCards - given;
  return deal;
}

}  // namespace dealtools
