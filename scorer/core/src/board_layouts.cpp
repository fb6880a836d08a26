/*
 * Lays out matchpointed boards as fixed-width text: a frequency table of scores, a full traveller,
 * and a compact form with several boards side by side. These three only read the store, so
 * matchpoints, percentages and the board's slot must already be filled in. checkAndTopBoard and
 * travellerPrintout do that work: they run the two entry checks, then topBoard, and stop at the
 * first fault. Scores are held in tens of points and multiplied by ten only as they are printed.
 */
#include "scorer/board_layouts.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "text/columns.hpp"
#include "text/concat.hpp"
#include "scorer/scoring.hpp"

namespace scorer {

namespace {

constexpr const char* kEnd = "\r\n";

std::string real2(double v, int width) { return text::real(v, width, 2); }

// Compares the scores alone, not the kinds, so travellerLayout and denseTravellers also ask
// bothPlayed before they print a line as one row.
bool balanced(const ResultLine& l) { return l.scoreEW == -l.scoreNS; }
bool bothPlayed(const ResultLine& l) { return l.kindNS == ResultKind::Played && l.kindEW == ResultKind::Played; }

const char* adjustedText(ResultKind kind) {
  switch (kind) {
    case ResultKind::Adjusted60: return "60%";
    case ResultKind::Adjusted50: return "50%";
    case ResultKind::Adjusted40: return "40%";
    // Reached for a side with no result, such as EW on a line where only NS has one, and for a
    // kind byte beyond Adjusted40 read from a damaged record.
    default: return "---";
  }
}

// Both forms fill seven columns for numbers of up to three digits, so the columns after them line
// up in pair and individual events alike.
std::string label(int first, int second, bool individual) {
  return individual ? text::num(first, 3) + "/" + text::num(second, 3) : "  " + text::num(first, 3) + "  ";
}

// A score in the traveller's two result columns: a plus score under the
// first, a minus score without its sign under the second.
std::string scoreColumns(int score) {
  // A score of 42 prints 420 ending at column 10, then ten blanks; -5 prints 50 ending at column
  // 20. Zero counts as plus. Both forms are 20 wide, which keeps the matchpoints behind them in
  // place.
  return score >= 0 ? text::num(score * 10, 10) + std::string(10, ' ') : text::num(-(score * 10), 20);
}

// Calls f(line) for every line of the board, section by section, whose NS kind is set.
template <typename F>
void eachPrintedLine(const TravellerStore& store, int board, F f) {
  // A line where only EW has a result is passed over, since the NS kind alone decides.
  for (int s = 1; s <= store.sections(); ++s)
    for (const ResultLine& l : store.at(board, s).lines)
      if (l.kindNS != ResultKind::None) f(l);
}

struct Side {
  int matchpoints = 0;
  double percent = 0;
};
struct FrequencyRow {
  int nsCount = 0, ewCount = 0;
  Side ns, ew;
};

// The member pointers let one body serve both sides. Only the side that played is counted, but a
// balanced line also supplies the opposite side's values. Values are overwritten, not summed: a
// row shows those of the last line recorded, which relies on equal scores earning equal
// matchpoints.
void record(FrequencyRow& r, Side FrequencyRow::*own, Side FrequencyRow::*other, Side ownValues, Side otherValues,
            bool balancedLine) {
  ++(own == &FrequencyRow::ns ? r.nsCount : r.ewCount);
  r.*own = ownValues;
  if (balancedLine) r.*other = otherValues;
}

}  // namespace

std::string seatLabelNS(const ResultLine& l, bool individual) { return label(l.ns, l.south, individual); }
std::string seatLabelEW(const ResultLine& l, bool individual) { return label(l.ew, l.west, individual); }

std::string frequencyTable(const TravellerStore& store, const Header& header, int board) {
  const BoardSlot& slot = store.slot(board);
  std::map<int, FrequencyRow> rows;  // by the score seen from NS
  for (int s = 1; s <= store.sections(); ++s)
    for (const ResultLine& l : store.at(board, s).lines) {
      // A played side counts in its row; a balanced line also gives the
      // row the other side's values.
      const Side ns{l.matchpointsNS, l.percentNS}, ew{l.matchpointsEW, l.percentEW};
      if (l.kindNS == ResultKind::Played)
        record(rows[l.scoreNS], &FrequencyRow::ns, &FrequencyRow::ew, ns, ew, balanced(l));
      // The key is the NS view, so an EW score of 42 lands in row -42. A balanced line therefore
      // meets its own NS entry in the same row, while a split score is spread over two rows.
      if (l.kindEW == ResultKind::Played)
        record(rows[-l.scoreEW], &FrequencyRow::ew, &FrequencyRow::ns, ew, ns, balanced(l));
    }
  std::string out = kEnd + header.name() + kEnd;
  out += "Board No" + text::num(board, 3) + text::rightAligned("  100% =", 25) + text::num(slot.top(), 4) + kEnd;
  out += std::string("    NS                        EW") + kEnd;
  out += std::string("  %      TSC  FR Result FR  TSC     %") + kEnd;
  out += std::string(40, '-') + kEnd;
  // The map sorts ascending, so walking it backwards puts the best NS score on top.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const FrequencyRow& r = it->second;
    // A row reached only through EW scores leaves the NS percentage and matchpoints blank, 12
    // columns wide, but still prints a count of 0.
    out += r.nsCount == 0 ? std::string(12, ' ') : real2(r.ns.percent, 6) + text::num(r.ns.matchpoints, 6);
    out += text::num(r.nsCount, 4) + text::num(it->first * 10, 7) + text::num(r.ewCount, 3);
    if (r.ewCount != 0) out += text::num(r.ew.matchpoints, 5) + real2(r.ew.percent, 9);
    out += kEnd;
  }
  if (slot.adjustedNS + slot.adjustedEW > 0) {
    // Average is half the top of 2 * (results - 1): with 10 results the top is 18 and this gives
    // 9. The max keeps a board without results at 0 instead of -1.
    const int half = std::max(0, slot.resultCount - 1);
    out += real2(50.0, 6) + text::num(half, 6) + text::num(slot.adjustedNS, 4) + "   AVRG" +
           text::num(slot.adjustedEW, 3) + text::num(half, 5) + real2(50.0, 9) + kEnd;
  }
  return out + kEnd + kEnd;
}

std::string travellerLayout(const TravellerStore& store, const Header& header, int board) {
  const bool individual = header.individual();
  const std::string rule(77, '=');
  std::string out = header.name() + kEnd;
  out += "Board No " + text::num(board, 2) + text::rightAligned("  100% =", 55) +
         text::num(store.slot(board).top(), 4) + kEnd;
  out += rule + kEnd;
  out += std::string("    players               results             points           per cent") + kEnd;
  out += std::string("  N/S     E/W          NS        EW        NS        EW      NS         EW") + kEnd;
  out += rule + kEnd;
  const std::string blank10(10, ' ');
  eachPrintedLine(store, board, [&](const ResultLine& l) {
    const std::string ns = seatLabelNS(l, individual), ew = seatLabelEW(l, individual);
    // One row can show both sides only when each played and the scores mirror each other;
    // otherwise NS and EW get a row each.
    if (bothPlayed(l) && balanced(l)) {
      out += ns + " " + ew + scoreColumns(l.scoreNS) + text::num(l.matchpointsNS, 10) + text::num(l.matchpointsEW, 10) +
             real2(l.percentNS, 9) + " %" + real2(l.percentEW, 9) + " %" + kEnd;
      return;
    }
    // The eight blanks stand in for the separator and the EW label, and blank10 for the EW
    // matchpoints, so a split row keeps the columns of a joint one.
    out += ns + std::string(8, ' ') +
           (l.kindNS == ResultKind::Played ? scoreColumns(l.scoreNS)
                                           : text::rightAligned(adjustedText(l.kindNS), 10) + blank10) +
           text::num(l.matchpointsNS, 10) + blank10 + real2(l.percentNS, 9) + " %" + kEnd;
    out += std::string(8, ' ') + ew +
           (l.kindEW == ResultKind::Played ? scoreColumns(l.scoreEW)
                                           : blank10 + text::rightAligned(adjustedText(l.kindEW), 10)) +
           blank10 + text::num(l.matchpointsEW, 10) + std::string(11, ' ') + real2(l.percentEW, 9) + " %" + kEnd;
  });
  return out + kEnd + kEnd;
}

// Builds each board as its own list of rows first, then joins the lists across the page. Every row
// piece is 26 characters wide while its numbers fit their fields.
std::string denseTravellers(const TravellerStore& store, const std::vector<int>& boards) {
  const std::string closing = "+-------+------+-------+  ";
  std::vector<std::vector<std::string>> columns;
  for (int board : boards) {
    std::vector<std::string> rows = {"+-Board No " + text::num(board, 2) + " -+ Points+  ",
                                     "| NS  EW|Result| NS  EW|  ", closing};
    eachPrintedLine(store, board, [&](const ResultLine& l) {
      if (bothPlayed(l) && balanced(l)) {
        rows.push_back(text::concat({"|", text::num(l.ns, 3), text::num(l.ew, 4), "|", text::num(l.scoreNS * 10, 6),
                                     "|", text::num(l.matchpointsNS, 3), text::num(l.matchpointsEW, 4), "|  "}));
        return;
      }
      if (l.kindNS == ResultKind::Played)
        rows.push_back(text::concat({"|", text::num(l.ns, 3), "    |", text::num(l.scoreNS * 10, 6), "|",
                                     text::num(l.matchpointsNS, 3), "    |  "}));
      else
        rows.push_back(text::concat({"|", text::num(l.ns, 3), "    |   ", adjustedText(l.kindNS), "|",
                                     text::num(l.matchpointsNS, 3), "    |  "}));
      if (l.kindEW == ResultKind::Played)
        rows.push_back(text::concat({"|", text::num(l.ew, 7), "|", text::num(-l.scoreEW * 10, 6), "|",
                                     text::num(l.matchpointsEW, 7), "|  "}));
      else
        rows.push_back(text::concat({"|", text::num(l.ew, 7), "|   ", adjustedText(l.kindEW), "|",
                                     text::num(l.matchpointsEW, 7), "|  "}));
    });
    rows.push_back(closing);
    columns.push_back(std::move(rows));
  }
  // Boards can differ in their number of rows; the tallest sets the height and shorter ones are
  // filled with blanks, so that the boards to their right stay in place.
  size_t height = 0;
  for (const auto& c : columns) height = std::max(height, c.size());
  std::string out;
  for (size_t r = 0; r < height; ++r) {
    for (const auto& c : columns)
      out += r < c.size() ? text::rightAligned(c[r], kDenseColumnWidth) : std::string(26, ' ');
    out += kEnd;
  }
  return out;
}

// Completeness is checked before duplicates, the reverse of travellerPrintout, so a board with
// both faults can report a different one here. topBoard runs only when both checks pass.
std::optional<CheckFault> checkAndTopBoard(TravellerStore& store, const Header& header, int board) {
  const bool individual = header.individual();
  if (auto f = completenessCheck(store, board, individual)) return f;
  if (auto f = duplicatePlayerCheck(store, board, individual)) return f;
  return topBoard(store, board);
}

BoardPrintout travellerPrintout(TravellerStore& store, const Header& header, int board) {
  BoardPrintout p;
  const bool individual = header.individual();
  // Each assignment stores its check's answer and the && chain stops at the first fault, leaving
  // text empty. topBoard has to come before the layout, which prints the slot's top and the lines'
  // matchpoints.
  if (!(p.fault = duplicatePlayerCheck(store, board, individual)) &&
      !(p.fault = completenessCheck(store, board, individual)) && !(p.fault = topBoard(store, board)))
    p.text = travellerLayout(store, header, board);
  return p;
}

}  // namespace scorer
