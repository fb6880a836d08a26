#pragma once
// The printed layouts of one matchpointed board: the frequency table,
// the traveller and the dense (boxed, side by side) traveller.  Text
// producers only: lines end in CR LF, the caller writes them to the
// print output stream.

#include <optional>
#include <string>
#include <vector>

#include "scorer/header.hpp"
#include "scorer/traveller.hpp"
#include "scorer/validation.hpp"

namespace scorer {

// Width of one dense traveller column and the most printed side by side.
inline constexpr int kDenseColumnWidth = 26;
inline constexpr int kMaxDenseColumns = 5;

// The layouts expect the board checked and matchpointed (topBoard).
std::string frequencyTable(const TravellerStore& store, const Header& header, int board);
std::string travellerLayout(const TravellerStore& store, const Header& header, int board);
// The boards side by side (one to five); a column is as long as its board needs.
std::string denseTravellers(const TravellerStore& store, const std::vector<int>& boards);

std::string seatLabelNS(const ResultLine& l, bool individual);
std::string seatLabelEW(const ResultLine& l, bool individual);

struct BoardPrintout {
  std::optional<CheckFault> fault;  // the board failed a check: nothing to print
  std::string text;
};
// Checks the board (duplicates, then completeness), matchpoints it and
// lays out its traveller: what the entry screen's print key prints.
BoardPrintout travellerPrintout(TravellerStore& store, const Header& header, int board);

// Completeness, duplicates (in that order), then topBoard: the
// preparation of every board printout of the print menu.
std::optional<CheckFault> checkAndTopBoard(TravellerStore& store, const Header& header, int board);

}  // namespace scorer
