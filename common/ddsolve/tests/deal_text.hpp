#pragma once
// Deals for the tests written as deal file lines.

#include <string>

#include "ddsolve/solvable_deal.hpp"

namespace ddsolve::testing {

// " 1 - N " and the four hands North, South, West, East ("S;H;D;C;" each).
inline std::string dealLine(const std::string& conditions, const std::string& north, const std::string& south,
                            const std::string& west, const std::string& east) {
  return conditions + " " + north + " " + south + " " + west + " " + east + " ";
}

inline std::optional<BoardDeal> solvable(const std::string& line) { return solvableDeal(line); }

inline const std::string kAll = "AKQJT98765432";

}  // namespace ddsolve::testing
