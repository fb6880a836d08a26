#pragma once
// The round in PBN 2.1 export format: one game per board with the
// mandatory tags in their order, the deal from the dealer's hand, the
// board's traveller as a ScoreTable, the double-dummy results where they
// were computed, and the ranking as a TotalScoreTable in the first game.
// Bytes: ASCII (names lose their accents), lines end in CR LF and are at
// most 255 characters long, line end included.
//
// Matchpoints are written on PBN's MP2 scale (1 for a result beaten, 1/2
// for a tie): the suite's own 2/1/0 points halved, so a ".5" can appear.
// An adjusted line has "-" for its scores, its percentages, and "^"
// (artificial) before its matchpoints.

#include <string>

#include "vyvesit/publication.hpp"

namespace vyvesit {

inline constexpr size_t kPbnMaxLine = 255;         // line end included
inline constexpr const char* kPbnScoring = "MP2";  // the scale of 1 / 1/2 / 0 a result

std::string writePbn(const Publication& p);

// A PBN string: the text between quotes with '"' and '\' escaped.
std::string pbnString(std::string_view text);
// The deal tag value: "N:" and the hands clockwise from the dealer,
// each "S.H.D.C" with ranks descending.
std::string pbnDeal(const dealcore::CardTable& cards, char dealer);

}  // namespace vyvesit
