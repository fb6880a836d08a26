/*
 * Draws a deal as a boxed text diagram and lists what is wrong with its cards. Drawing copies a
 * fixed box, overwrites the spots for the holdings, board, dealer and vulnerability, then passes
 * each byte through text::shownByte. The check works on the same holdings: a deal the reader
 * flagged as full, or one that passes a quick bit test, returns at once with no findings; other
 * deals are counted card by card.
 */
#include "dealcore/diagram.hpp"

#include <cstring>

#include "text/control_bytes.hpp"

namespace dealcore {

namespace {

// The box with its borders and compass; the holdings, board number,
// dealer and vulnerability are filled in.
constexpr std::string_view kBox[kDiagramLines] = {
    "+---------------------------------+",  //
    "| DEAL                        /   |",  //
    "|                                 |",  //
    "|                                 |",  //
    "|                                 |",  //
    "|                                 |",  //
    "|                                 |",  //
    "|                                 |",  //
    "|  N                              |",  //
    "| W+E                             |",  //
    "+--S------------------------------+",  //
};

// drawDiagramAt copies kDiagramWidth bytes from each box line, so a shorter line would be read
// past its end; the build stops instead.
constexpr bool boxLinesFit() {
  for (std::string_view line : kBox)
    if (line.size() != kDiagramWidth) return false;
  return true;
}
static_assert(boxLinesFit());

// Where each holding stands: North above, West and East at the sides,
// South below.
struct Place {
  int line;
  size_t column;
  int hand, suit;
};
// A holding takes nine columns from its start: West 2-10, North and South 13-21, East 24-32. None
// touches another or the borders at 0 and 34, even on the lines that North or South shares with
// the sides.
constexpr Place kPlaces[] = {
    {1, 13, kNorth, 0}, {2, 13, kNorth, 1}, {3, 13, kNorth, 2}, {4, 13, kNorth, 3},
    {6, 13, kSouth, 0}, {7, 13, kSouth, 1}, {8, 13, kSouth, 2}, {9, 13, kSouth, 3},
    {3, 2, kWest, 0},   {4, 2, kWest, 1},   {5, 2, kWest, 2},   {6, 2, kWest, 3},
    {3, 24, kEast, 0},  {4, 24, kEast, 1},  {5, 24, kEast, 2},  {6, 24, kEast, 3},
};

}  // namespace

bool knownVulnerability(char v) { return v == 'N' || v == 'E' || v == '-' || v == 'B'; }

std::string_view vulnerabilityText(char v) {
  switch (v) {
    case 'N': return "NS ";
    case 'E': return "EW ";
    case '-': return "-- ";
    case 'B': return "ALL";
    default: return "???";
  }
}

void drawDiagramAt(const LenientDeal& d, char* to, size_t stride) {
  auto line = [to, stride](int i) { return to + static_cast<size_t>(i) * stride; };
  // Only kDiagramWidth bytes of each stride are written; the rest of a page line, such as its line
  // end, stays as the caller left it.
  for (int i = 0; i < kDiagramLines; ++i) std::memcpy(line(i), kBox[i].data(), kDiagramWidth);
  for (const Place& p : kPlaces) {
    const Holding& h = d.holding(p.hand, p.suit);
    std::memcpy(line(p.line) + p.column, h.data(), h.size());
  }
  char* top = line(1);
  // Columns 6-7 directly follow the box's "DEAL", 29 stands before its "/", and the three
  // vulnerability characters fill 31-33 up to the border.
  top[6] = d.board[0];
  top[7] = d.board[1];
  top[29] = d.dealer;
  std::string_view v = vulnerabilityText(d.vulnerability);
  std::memcpy(top + 31, v.data(), v.size());
  // The board, dealer and holdings are bytes of the line as they stand.
  for (int i = 0; i < kDiagramLines; ++i) {
    char* text = line(i);
    for (size_t c = 0; c < kDiagramWidth; ++c) text[c] = text::shownByte(text[c]);
  }
}

Diagram drawDiagram(const LenientDeal& d) {
  static_assert(sizeof(Diagram) == kDiagramLines * kDiagramWidth, "a diagram's lines lie back to back");
  Diagram diagram;
  drawDiagramAt(d, diagram[0].data(), kDiagramWidth);
  return diagram;
}

std::string boardLabel(const LenientDeal& deal) {
  return std::string(" ") + text::shownByte(deal.board[0]) + text::shownByte(deal.board[1]);
}

namespace {

// Quick test for the usual case: 13 cards a hand, each card once.
bool cleanDeal(const LenientDeal& deal) {
  unsigned suitCards[kSuits] = {};
  bool repeated = false;
  for (int h = 0; h < kHands; ++h) {
    int cards = 0;
    for (int s = 0; s < kSuits; ++s) {
      for (char c : deal.holding(h, s)) {
        int r = rankIndex(c);
        // The "-" of a void, the "+" of an over-long suit and the padding blanks have no rank, so
        // they don't count as cards.
        if (r < 0) continue;
        // Rank r is bit r: a king (rank 1) sets bit 1, and a second king of the suit finds it set.
        // A full suit is 0x1FFF.
        unsigned bit = 1u << r;
        repeated |= (suitCards[s] & bit) != 0;
        suitCards[s] |= bit;
        ++cards;
      }
    }
    if (cards != kRanks) return false;
  }
  constexpr unsigned kFullSuit = (1u << kRanks) - 1;
  return !repeated && suitCards[0] == kFullSuit && suitCards[1] == kFullSuit && suitCards[2] == kFullSuit &&
         suitCards[3] == kFullSuit;
}

}  // namespace

std::vector<std::string> checkDeal(const LenientDeal& deal) {
  std::vector<std::string> findings;
  if (deal.fullDeal || cleanDeal(deal)) return findings;
  // Occurrences of each card over the four hands, and cards per hand.
  int seen[kSuits][kRanks] = {};
  int perHand[kHands] = {};
  for (int h = 0; h < kHands; ++h) {
    for (int s = 0; s < kSuits; ++s) {
      for (char c : deal.holding(h, s)) {
        int r = rankIndex(c);
        if (r < 0) continue;
        ++seen[s][r];
        ++perHand[h];
      }
    }
  }
  for (int cards : perHand)
    if (cards != kRanks) findings.push_back(": A player has " + std::to_string(cards) + " cards.");
  for (int s = 0; s < kSuits; ++s) {
    for (int r = 0; r < kRanks; ++r) {
      // A card seen three times gives two duplicate findings, an absent one a single missing
      // finding. They follow the hand counts, running from the spade ace to the club two.
      int n = seen[s][r];
      if (n == 1) continue;
      std::string which =
          std::string(1, kRankLetters[static_cast<size_t>(r)]) + " of " + kSuitLetters[static_cast<size_t>(s)];
      for (int extra = 1; extra < n; ++extra) findings.push_back(": Duplicate card: " + which);
      if (n == 0) findings.push_back(": Missing card: " + which);
    }
  }
  return findings;
}

}  // namespace dealcore
