#pragma once
// The boxed deal diagram (35 x 11 characters) and the checks of a deal
// read for it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dealcore/lenient_reader.hpp"

namespace dealcore {

inline constexpr size_t kDiagramWidth = 35;
inline constexpr int kDiagramLines = 11;

// "NS ", "EW ", "-- ", "ALL", or "???" for an unknown letter.
std::string_view vulnerabilityText(char vulnerability);
bool knownVulnerability(char vulnerability);

// The deal's diagram: kDiagramLines lines of exactly kDiagramWidth bytes.
using DiagramLine = std::array<char, kDiagramWidth>;
using Diagram = std::array<DiagramLine, kDiagramLines>;
Diagram drawDiagram(const LenientDeal& deal);

// The same diagram drawn where it stands on a page of text: its line i
// at to + i * stride (stride: the page's line length, line end included).
void drawDiagramAt(const LenientDeal& deal, char* to, size_t stride);

// The board number text right-aligned in three columns.
std::string boardLabel(const LenientDeal& deal);

// The findings of a deal's check, each the text after the board number:
// ": A player has 12 cards.", ": Duplicate card: A of S", ": Missing card: 2 of C".
std::vector<std::string> checkDeal(const LenientDeal& deal);

}  // namespace dealcore
