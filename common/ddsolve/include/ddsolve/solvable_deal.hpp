#pragma once
// Which deal file lines can be solved.  The diagrams read a line
// leniently and keep at most nine characters of a suit; the solver needs
// every card, so a line is read here card by card.

#include <optional>
#include <string_view>

#include "ddsolve/ddsolve.hpp"

namespace ddsolve {

// The deal of a deal file line (line end optional) when it is a whole
// deal: the fixed columns in place (a line of 78 characters without the
// closing blank serves too), known vulnerability and dealer letters, only
// rank letters in the hands, 13 cards in each, every card once.
std::optional<BoardDeal> solvableDeal(std::string_view line);

}  // namespace ddsolve
