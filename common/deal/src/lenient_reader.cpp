#include "dealcore/lenient_reader.hpp"

#include <cstdint>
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

// The holdings of a plain hand (see plain_hand.hpp) whose ";" stand in
// the columns given, read as the column by column reading reads them;
// false when a suit is too long for its holding (that reading then marks it).
bool copyPlainHand(std::string_view text, size_t pos, uint32_t semicolons, Holding* holdings) {
  // The hand's 17 columns, blanks after them, so that every holding can
  // take nine bytes from where its suit starts.
  char hand[kPlainHandBytes + kHoldingWidth];
  std::memcpy(hand, text.data() + pos, kPlainHandBytes);
  std::memset(hand + kPlainHandBytes, ' ', kHoldingWidth);
  constexpr uint64_t kBlanks = 0x2020'2020'2020'2020;
  size_t start = 0;
  for (int s = 0; s < kSuits; ++s) {
    const size_t end = static_cast<size_t>(__builtin_ctz(semicolons));
    semicolons &= semicolons - 1;
    const size_t n = end - start;
    if (n > kHoldingWidth) return false;
    // The suit's letters, blanks after them; a void shows "-".
    uint64_t first8;
    std::memcpy(&first8, hand + start, sizeof first8);
    const uint64_t kept = n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
    first8 = (first8 & kept) | (kBlanks & ~kept);
    if (n == 0) first8 = (first8 & ~uint64_t{0xFF}) | '-';
    Holding& holding = holdings[s];
    std::memcpy(holding.data(), &first8, sizeof first8);
    holding[8] = n == kHoldingWidth ? hand[start + 8] : ' ';
    start = end + 1;
  }
  return true;
}

// The usual deal: four plain hands with no suit longer than a holding.
bool readPlainHands(std::string_view text, LenientDeal& deal) {
  uint64_t hands[kHands];
  for (int h = 0; h < kHands; ++h) {
    uint32_t semicolons = 0;
    hands[h] = plainHand(text, handColumn(h), semicolons);
    if (hands[h] == 0 ||
        !copyPlainHand(text, handColumn(h), semicolons, &deal.holdings[static_cast<size_t>(h * kSuits)]))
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
