// Any bytes as a round's deal file: every board's diagram is either left
// out, a line saying the board's line is no deal, or 11 whole rows of the
// width asked for, with no control byte in them, however long, short or
// broken the lines are.
#include <cstdint>
#include <string>
#include <string_view>

#include "dealcore/diagram.hpp"
#include "scorer/deal_file.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

// A line that is no deal says so on a line of its own, before the diagrams.
std::string_view afterNoDealLines(std::string_view text) {
  for (;;) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos || text.substr(0, end).find(": radek neni rozdani") == std::string_view::npos)
      return text;
    const std::string_view line = text.substr(0, end);
    require(line.find_first_not_of(' ') != std::string_view::npos &&
            line.substr(line.find_first_not_of(' ')).rfind("Rozdani ", 0) == 0);
    text.remove_prefix(end + 2);
  }
}

// Every row holds the same whole diagrams (a blank line gives none), at
// most maxDiagrams of them, each in its slot of slotWidth columns.
void checkRows(std::string_view all, size_t slotWidth, size_t maxDiagrams = 1) {
  const std::string_view text = afterNoDealLines(all);
  if (text.empty()) return;
  const size_t rowWidth = text.find("\r\n");
  require(rowWidth != std::string::npos && rowWidth % slotWidth == 0 && rowWidth > 0 &&
          rowWidth <= maxDiagrams * slotWidth);
  size_t pos = 0;
  for (int row = 0; row < dealcore::kDiagramLines; ++row) {
    const size_t end = text.find("\r\n", pos);
    require(end != std::string::npos && end - pos == rowWidth);
    for (size_t i = pos; i < end; ++i) require(static_cast<unsigned char>(text[i]) >= 32 && text[i] != 127);
    pos = end + 2;
  }
  require(pos == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scorer::DealFile deals;
  // Forward through the file, then from its start again, as the printouts read it.
  deals.openText(bytes);
  for (int board : {1, 2, 5, 6, 40}) checkRows(deals.printDeals(board, 1, 40), 40);
  deals.openText(bytes);
  for (int board : {2, 3}) checkRows(deals.printDeals(board, 1, 70), 70);
  deals.openText(bytes);
  checkRows(deals.printDeals(1, 16, 35), dealcore::kDiagramWidth, 16);
  return 0;
}
