/*
 * Lays out one deal's double-dummy block as fixed-width lines: a strain heading, four seat rows,
 * the par line and a blank last one. Each is composed as a string, then cut or filled with blanks
 * to the diagram's width.
 */
#include "dealtools/dd_table_text.hpp"

#include <cstdio>
#include <string>

namespace dealtools {

// The deal file's cards, lines and streams, which this core builds on.
using namespace dealcore;

namespace {

DiagramLine padded(const std::string& text) {
  DiagramLine line;
  line.fill(' ');
  for (size_t i = 0; i < text.size() && i < line.size(); ++i) line[i] = text[i];
  return line;
}

}  // namespace

DdTableText drawDdTable(const std::optional<ddsolve::Analysis>& analysis) {
  DdTableText t;
  t.fill(padded(""));
  if (!analysis) {
    t[1] = padded("  No double-dummy analysis:");
    t[2] = padded("  not a whole deal");
    return t;
  }
  // Five blanks stand over the seat prefix of the rows below, so the three-wide strain codes sit
  // above their trick counts.
  std::string heading = "     ";
  for (ddsolve::Strain s : ddsolve::kShownStrains) {
    char cell[8];
    std::snprintf(cell, sizeof cell, "%3s", ddsolve::strainCode(s));
    heading += cell;
  }
  t[0] = padded(heading);
  int row = 1;
  for (ddsolve::Seat seat : {ddsolve::Seat::North, ddsolve::Seat::South, ddsolve::Seat::East, ddsolve::Seat::West}) {
    std::string line = "  ";
    line += ddsolve::seatLetter(seat);
    line += "  ";
    for (ddsolve::Strain s : ddsolve::kShownStrains) {
      char cell[8];
      std::snprintf(cell, sizeof cell, "%3d", analysis->table.at(s, seat));
      line += cell;
    }
    t[static_cast<size_t>(row++)] = padded(line);
  }
  // The sign becomes a side: -420 prints as "EW 420", while 0 counts as "NS 0". Of several par
  // contracts just the first is shown.
  const int par = analysis->par.scoreNS;
  std::string parText = "  Par " + std::string(par < 0 ? "EW " : "NS ") + std::to_string(par < 0 ? -par : par);
  if (!analysis->par.contracts.empty()) parText += " " + analysis->par.contracts.front();
  t[5] = padded(parText);
  return t;
}

}  // namespace dealtools
