#include "dealtools/dup_record.hpp"

#include <cstdint>
#include <cstdio>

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

DupDeal decodeDupRecord(std::string_view record) {
  DupDeal deal;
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
