/*
 * Draws one deal as a bordered box, a line at a time, and checks its cards. Each line is composed
 * of fixed-width pieces that add up to the same 35 columns, which lets the printer join diagrams
 * side by side. The check works on the same holdings and returns texts that are meant to follow
 * the board label.
 */
#include "dealcore/diagram.hpp"


namespace dealcore {

namespace {

void put(std::string& out, const Holding& h) { out.append(h.data(), h.size()); }
void spaces(std::string& out, size_t n) { out.append(n, ' '); }

// A middle line: west holding, a centre piece, east holding.
void sideLine(std::string& out, const Holding& west, const Holding* centre, const Holding& east) {
  // With the borders at 35 columns a holding has 9: 2 + 9 + 2 + 9 + 2 + 9 + 2. The centre piece
  // starts at column 13, as in centreLine.
  out += "| ";
  put(out, west);
  spaces(out, 2);
  if (centre) {
    put(out, *centre);
  } else {
    spaces(out, kHoldingWidth);
  }
  spaces(out, 2);
  put(out, east);
  out += " |";
}

// A line with one holding of North or South in the centre column.
void centreLine(std::string& out, std::string_view left, const Holding& h) {
  // left may have at most 12 characters, because the unsigned subtraction below would wrap round
  // for more.
  out += '|';
  out += left;
  spaces(out, 12 - left.size());
  put(out, h);
  spaces(out, 12);
  out += '|';
}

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

void appendDiagramLine(const LenientDeal& d, int line, std::string& out) {
  constexpr int S = 0, H = 1, D = 2, C = 3;
  switch (line) {
    case 0:
      out += '+';
      out.append(33, '-');
      out += '+';
      break;
    case 1:
      out += "| DEAL";
      out.append(d.board.data(), 2);
      spaces(out, 5);
      put(out, d.holding(kNorth, S));
      spaces(out, 7);
      out += d.dealer;
      out += '/';
      out += vulnerabilityText(d.vulnerability);
      out += '|';
      break;
    case 2: centreLine(out, "", d.holding(kNorth, H)); break;
    case 3: sideLine(out, d.holding(kWest, S), &d.holding(kNorth, D), d.holding(kEast, S)); break;
    case 4: sideLine(out, d.holding(kWest, H), &d.holding(kNorth, C), d.holding(kEast, H)); break;
    case 5: sideLine(out, d.holding(kWest, D), nullptr, d.holding(kEast, D)); break;
    case 6: sideLine(out, d.holding(kWest, C), &d.holding(kSouth, S), d.holding(kEast, C)); break;
    case 7: centreLine(out, "", d.holding(kSouth, H)); break;
    // The small compass is spread over three lines: N here, W+E on the next and S in the bottom
    // border, with N, + and S in one column.
    case 8: centreLine(out, "  N ", d.holding(kSouth, D)); break;
    case 9: centreLine(out, " W+E", d.holding(kSouth, C)); break;
    default:
      out += "+--S";
      out.append(30, '-');
      out += '+';
      break;
  }
}

std::string boardLabel(const LenientDeal& deal) { return std::string(" ") + deal.board[0] + deal.board[1]; }

std::vector<std::string> checkDeal(const LenientDeal& deal) {
  std::vector<std::string> findings;
  // Occurrences of each card over the four hands, and cards per hand.
  int seen[kSuits][kRanks] = {};
  // Right counts do not prove a whole deck: a hand can hold 13 with one card twice and another
  // missing, so both tallies are needed.
  int perHand[kHands] = {};
  for (int h = 0; h < kHands; ++h) {
    for (int s = 0; s < kSuits; ++s) {
      for (char c : deal.holding(h, s)) {
        int r = rankIndex(c);
        // Characters that are no rank, such as padding blanks, are not counted as cards.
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
      int n = seen[s][r];
      if (n == 1) continue;
      std::string which = std::string(1, kRankLetters[static_cast<size_t>(r)]) + " of " + kSuitLetters[static_cast<size_t>(s)];
      // The first copy is the rightful one: a card seen three times gives two findings, and one
      // seen once or never gives none here.
      for (int extra = 1; extra < n; ++extra) findings.push_back(": Duplicate card: " + which);
      if (n == 0) findings.push_back(": Missing card: " + which);
    }
  }
  return findings;
}

}  // namespace dealcore
