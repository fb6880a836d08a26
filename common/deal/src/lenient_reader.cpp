#include "dealcore/lenient_reader.hpp"

#include <cstring>

#include "dealcore/line_reader.hpp"
#include "dealcore/plain_hand.hpp"
#include "dealcore/strict_reader.hpp"

namespace dealcore {

namespace {

char columnOr(std::string_view text, size_t col, char pastEnd) { return col < text.size() ? text[col] : pastEnd; }

// Copies one suit's characters; returns the column after its ";".
size_t readHolding(std::string_view text, size_t pos, size_t bound, Holding& holding, int& dropped) {
  holding.fill(' ');
  holding[0] = '-';
  size_t n = 0;
  for (;;) {
    if (pos >= bound) break;
    char c = columnOr(text, pos, ';');
    if (c == ';') break;
    if (n < kHoldingWidth) {
      holding[n] = c;
    } else {
      holding[kHoldingWidth - 1] = '+';
      ++dropped;
    }
    ++n;
    ++pos;
  }
  return pos + 1;
}

// The holdings of a plain hand (see plain_hand.hpp), read as the column
// by column reading reads them; false when a suit is too long for its
// holding (that reading then marks it).
bool copyPlainHand(std::string_view text, size_t pos, Holding* holdings) {
  static constexpr Holding kVoid = {'-', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const char* c = text.data() + pos;  // the hand holds four ";"
  for (int s = 0; s < kSuits; ++s) {
    size_t n = 0;
    while (c[n] != ';') ++n;
    if (n > kHoldingWidth) return false;
    Holding& holding = holdings[s];
    holding = kVoid;
    std::memcpy(holding.data(), c, n);
    c += n + 1;
  }
  return true;
}

// The usual deal: four plain hands with no suit longer than a holding.
bool readPlainHands(std::string_view text, LenientDeal& deal) {
  uint64_t hands[kHands];
  for (int h = 0; h < kHands; ++h) {
    hands[h] = plainHand(text, handColumn(h));
    if (hands[h] == 0 || !copyPlainHand(text, handColumn(h), &deal.holdings[static_cast<size_t>(h * kSuits)]))
      return false;
  }
  deal.fullDeal = fullDeal(hands);
  return true;
}

}  // namespace

void readLenientDeal(std::string_view bytes, HandLimit limit, LenientDeal& deal) {
  std::string_view text = lineText(bytes);
  deal.board = {columnOr(text, 0, ' '), columnOr(text, 1, ' ')};
  deal.vulnerability = columnOr(text, 3, ' ');
  deal.dealer = columnOr(text, 5, ' ');
  deal.droppedCharacters = 0;
  deal.fullDeal = false;
  if (readPlainHands(text, deal)) return;
  for (int h = 0; h < kHands; ++h) {
    size_t pos = handColumn(h);
    // Past the end of the text every suit is a void, so the scorer's
    // unbounded reading stops there too.
    size_t bound = limit == HandLimit::kOwnColumns ? pos + 18 : SIZE_MAX;
    for (int s = 0; s < kSuits; ++s)
      pos = readHolding(text, pos, bound, deal.holdings[static_cast<size_t>(h * kSuits + s)], deal.droppedCharacters);
  }
}

}  // namespace dealcore
