/*
 * Lays out two kinds of printed text from a finished movement and changes nothing in it. A table
 * card is built one table at a time: a cyclic movement needs a single "Next:" line worked out from
 * round 1 and the predecessor links, while any other type looks ahead in the grid after each round
 * and can fail. Guide cards start from the competitors seated in round 1 and follow each through
 * the rounds, several cards side by side. Both rely on fixed column widths, so every alternative
 * text for a column must fill the same number of characters.
 */
#include "talvo/cards.hpp"

#include <vector>

#include "text/columns.hpp"
#include "text/concat.hpp"

namespace talvo {

namespace {

using text::num;

constexpr std::string_view kEnd = "\r\n";
constexpr std::string_view kFaultPlayer = "Chybi hrac pro nasledujici sestavu.";
constexpr std::string_view kFaultBoards = "Chybejici krabice.";

// Position found in the grid; table 0 tells callers that the search failed, as tables count from
// 1.
struct Seat {
  int table = 0;  // 0: not seated
  char letter = ' ';
};

// Where competitor c sits in round r: the first table holding it.
Seat findSeat(const Movement& m, int c, int r) {
  // Index 0 must not be searched for when a player is meant: empty seats hold 0 and would match.
  for (int t = 1; t <= m.tableCount; ++t) {
    const SeatingCell& cell = m.cell(t, r);
    if (cell.north == c) return {t, 'N'};
    if (cell.south == c) return {t, 'S'};
    if (cell.east == c) return {t, 'E'};
    if (cell.west == c) return {t, 'W'};
  }
  return {};
}

// The first table playing board set s in round r; 0 when none.
int tableOfSet(const Movement& m, int s, int r) {
  for (int t = 1; t <= m.tableCount; ++t)
    if (m.cell(t, r).boardSet == s) return t;
  return 0;
}

struct SeatOf {
  char letter;
  uint8_t SeatingCell::*field;
};
// Column order of the table cards, N S E W, which differs from the field order of SeatingCell. The
// headings are written by hand in this order, so both must change together.
constexpr SeatOf kSeats[] = {{'N', &SeatingCell::north},
                             {'S', &SeatingCell::south},
                             {'E', &SeatingCell::east},
                             {'W', &SeatingCell::west}};

// Four characters in each case: blank for an empty seat, dashes for an absent competitor,
// otherwise the number.
std::string seatCell(const Movement& m, int c) {
  if (c == 0) return "    ";
  if (!m.competitor(c).present) return "  --";
  return num(m.competitor(c).number, 4);
}

void cyclicBody(const Movement& m, int t, std::string& out) {
  const SeatingCell& first = m.cell(t, 1);
  const BoardSet& set = m.boardSet(first.boardSet);
  int from = 0, to = 0;
  // A table's next set is the successor of its present one, so those boards come from the table
  // holding that successor in round 1; this table's own set goes to the table holding the
  // predecessor. Counting down lets the lowest table win, and 0 remains when no table has the set
  // in round 1.
  for (int u = m.tableCount; u >= 1; --u) {
    if (m.cell(u, 1).boardSet == set.successor) from = u;
    if (m.cell(u, 1).boardSet == set.predecessor) to = u;
  }
  out += "Boards from: " + num(from, 2) + std::string(kEnd) + std::string(kEnd);
  out += "Round  |   N   S   E   W  |   Boards" + std::string(kEnd) + std::string(36, '=') + std::string(kEnd);
  for (int r = 1; r <= m.roundCount; ++r) {
    const SeatingCell& c = m.cell(t, r);
    out += num(r, 5) + "  |";
    for (const SeatOf& s : kSeats) out += seatCell(m, c.*s.field);
    const BoardSet& b = m.boardSet(c.boardSet);
    out += "  |" + num(b.firstBoard, 6) + "-" + num(b.lastBoard, 2) + std::string(kEnd);
  }
  out += std::string(36, '=') + std::string(kEnd);
  out += "Next:  |";
  for (const SeatOf& s : kSeats) {
    // Example: if the predecessor of North at table 1 sits East at table 4 in round 1, the entry
    // is "  4E"; a competitor that keeps its seat gets a star.
    const int a = first.*s.field;
    if (a == 0) {
      out += "    ";
      continue;
    }
    // Competitor a goes to the seat its predecessor holds now.
    const int d = m.competitor(a).predecessor;
    const Seat there = findSeat(m, d, 1);
    if (there.table == t && there.letter == s.letter)
      out += "   *";
    else
      out += num(there.table, 3) + there.letter;
  }
  out += std::string(9, ' ') + num(to, 2) + std::string(kEnd) + std::string(kEnd);
}

// Returns the fault, or empty when the body is complete.
std::string_view generalBody(const Movement& m, int t, std::string& out) {
  out += "Round  |   N (-->) |   S (-->) |   E (-->) |   W (-->) |   Boards (-->)" + std::string(kEnd);
  out += std::string(71, '=') + std::string(kEnd);
  // Boards are followed over a whole group, players over one round. With one extra round per group
  // is 2, so the set of round 1 is looked up in round 3.
  const int group = m.extraRoundsPerGroup + 1;
  for (int r = 1; r <= m.roundCount; ++r) {
    const SeatingCell& c = m.cell(t, r);
    out += num(r, 5) + "  |";
    for (const SeatOf& s : kSeats) {
      const int who = c.*s.field;
      // The branches each give 12 characters including the bar. Absent players are handled before
      // the look-ahead, so a missing next seat is a fault only for a present player.
      if (who == 0) {
        out += std::string(11, ' ') + "|";
      } else if (!m.competitor(who).present) {
        out += "  --       |";
      } else if (r == m.roundCount) {
        out += num(m.competitor(who).number, 4) + "       |";
      } else {
        const Seat next = findSeat(m, who, r + 1);
        if (next.table == 0) return kFaultPlayer;
        out += num(m.competitor(who).number, 4);
        // Two dots mean the same seat, a dot and a letter another seat at the same table, a number
        // and a letter another table.
        if (next.table == t)
          out += next.letter == s.letter ? std::string(" ( ..) |") : std::string(" ( .") + next.letter + ") |";
        else
          out += " (" + num(next.table, 2) + next.letter + ") |";
      }
    }
    const BoardSet& b = m.boardSet(c.boardSet);
    out += num(b.firstBoard, 6);
    out += b.firstBoard == b.lastBoard ? std::string(3, ' ') : text::concat({"-", num(b.lastBoard, 2)});
    // No destination is printed once the next group would pass the last round: with 6 rounds and
    // groups of 2, rounds 5 and 6 have none.
    if (r + group <= m.roundCount) {
      const int goes = tableOfSet(m, c.boardSet, r + group);
      if (goes == 0) return kFaultBoards;
      out += goes == t ? std::string("  ( .)") : "  (" + num(goes, 2) + ")";
    }
    out += kEnd;
    if (m.descriptionType == DescriptionType::SplitRound && r % group == 0)
      out += "       |           |           |           |           |" + std::string(kEnd);
  }
  out += std::string(71, '=') + std::string(kEnd);
  return {};
}

}  // namespace

TableCards makeTableCards(const Movement& m, bool pageBreak) {
  TableCards cards;
  std::string& out = cards.text;
  for (int t = 1; t <= m.tableCount; ++t) {
    out += std::string(kEnd) + m.title + std::string(kEnd) + std::string(kEnd);
    out += text::concat({"Table number: ", num(t, 2), "   Section: ", std::string(1, m.sectionLetter), kEnd, kEnd});
    if (m.descriptionType == DescriptionType::Cyclic) {
      cyclicBody(m, t, out);
    } else if (std::string_view fault = generalBody(m, t, out); !fault.empty()) {
      cards.fault = std::string(fault);
      cards.text.clear();
      return cards;
    }
    out += kEnd;
    if (pageBreak)
      out += text::concat({"\f", kEnd});
    else
      out += std::string(kEnd) + std::string(74, '~') + std::string(kEnd) + std::string(kEnd) + std::string(kEnd);
  }
  return cards;
}

namespace {

// One round of competitor c's guide card: round, table and seat,
// opponent (pairs) or partner (individual), boards.
std::string guideCardRound(const Movement& m, int c, int r) {
  const bool pairs = m.pairs;
  // Rounds count from 1 but the array from 0. The table comes from this record and the seat from
  // the grid, so the two must agree: a competitor not found at North, South or West is shown as
  // East.
  const int t = m.competitor(c).tableInRound[static_cast<size_t>(r - 1)];
  std::string out = num(r, 3);
  if (t == 0) {  // not seated in this round (a general movement)
    out += std::string(5, ' ') + "  BYE" + std::string(6, ' ') + ":";
    return out;
  }
  const SeatingCell& cell = m.cell(t, r);
  char letter = 'E';
  int other = pairs ? cell.north : cell.west;
  if (cell.north == c) {
    letter = 'N';
    other = pairs ? cell.east : cell.south;
  } else if (cell.south == c) {
    letter = 'S';
    other = cell.north;
  } else if (cell.west == c) {
    letter = 'W';
    other = cell.east;
  }
  out += num(t, 3) + " " + letter;
  // BYE also stands for an empty or absent opposite number, with table and boards still printed.
  // Either form of the line is 20 characters, colon included.
  out += other != 0 && m.competitor(other).present ? num(m.competitor(other).number, 5) : "  BYE";
  const BoardSet& b = m.boardSet(cell.boardSet);
  out += num(b.firstBoard, 3) + "-" + num(b.lastBoard, 2) + ":";
  return out;
}

}  // namespace

std::string makeGuideCards(const Movement& m, int perRow) {
  // A pair learns its seat and its opponents; a player of an individual
  // movement sits at any of the four seats and learns its partner.
  const bool pairs = m.pairs;
  std::vector<int> cards;
  for (int t = 1; t <= m.tableCount; ++t) {
    const SeatingCell& c = m.cell(t, 1);
    // In a pairs movement South and West are 0 and drop out here. Someone not seated in round 1
    // gets no card.
    for (int who : {c.north, c.east, c.south, c.west})
      if (who != 0 && m.competitor(who).present) cards.push_back(who);
  }
  std::string out;
  // Text can only grow line by line, so each strip of cards is written across before going down a
  // round. Seven cards at three per row give strips of 3, 3 and 1; perRow must be at least 1 or
  // start would not advance.
  for (size_t start = 0; start < cards.size(); start += static_cast<size_t>(perRow)) {
    const size_t end = std::min(cards.size(), start + static_cast<size_t>(perRow));
    for (size_t i = start; i < end; ++i)
      out += (pairs ? "  Pair: " : "Player: ") + num(m.competitor(cards[i]).number, 3) + std::string(8, ' ') + ":";
    out += kEnd;
    for (size_t i = start; i < end; ++i) out += pairs ? " Rd  Pos  Opp  Brds:" : " Rd  Pos Part  Brds:";
    out += kEnd;
    for (int r = 1; r <= m.roundCount; ++r) {
      for (size_t i = start; i < end; ++i) out += guideCardRound(m, cards[i], r);
      out += kEnd;
    }
    out += kEnd;
  }
  return out;
}

}  // namespace talvo
