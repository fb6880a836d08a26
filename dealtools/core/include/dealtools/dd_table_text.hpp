#pragma once
// The double-dummy table printed under a deal diagram: the tricks of each
// declarer in each strain and the par score, as lines as wide as the
// diagram, so tables stand under their diagrams side by side.

#include <array>
#include <optional>

#include "ddsolve/ddsolve.hpp"
#include "dealcore/diagram.hpp"

namespace dealtools {

inline constexpr int kDdTableLines = 7;
using DdTableText = std::array<dealcore::DiagramLine, kDdTableLines>;

// Without an analysis (the line is no whole deal) the block says so.
DdTableText drawDdTable(const std::optional<ddsolve::Analysis>& analysis);

}  // namespace dealtools
