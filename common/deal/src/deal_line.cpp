/*
 * Appends one deal as text by walking hands, suits and ranks in order, so each holding comes out
 * from the ace down.
 */
#include "dealcore/deal_line.hpp"

namespace dealcore {

void appendDealLine(int board, const CardTable& cards, std::string& out) {
  out += board >= 10 ? static_cast<char>('0' + board / 10 % 10) : ' ';
  out += static_cast<char>('0' + board % 10);
  out += ' ';
  out += standardVulnerability(board);
  out += ' ';
  out += standardDealer(board);
  out += ' ';
  for (int hand = 0; hand < kHands; ++hand) {
    for (int s = 0; s < kSuits; ++s) {
      for (int r = 0; r < kRanks; ++r)
        if (cards.owner(cardNumber(s, r)) == hand) out += kRankLetters[static_cast<size_t>(r)];
      // Written for a void too, so each hand has four.
      out += ';';
    }
    out += ' ';
  }
  out += "\r\n";
}

}  // namespace dealcore
