/*
 * Finds the first hand of a deal line whose closing ";" or following blank is off its fixed
 * column.
 */
#include "dealcore/hand_columns.hpp"

#include "dealcore/cards.hpp"
#include "dealcore/line_reader.hpp"
#include "dealcore/strict_reader.hpp"

namespace dealcore {

namespace {
constexpr size_t kHandBytes = 17;
constexpr size_t kFullLine = 78;
}  // namespace

int handOutOfColumns(std::string_view line) {
  const std::string_view text = lineText(line);
  if (text.size() < kFullLine) return 0;
  for (int h = 0; h < kHands; ++h) {
    const size_t last = handColumn(h) + kHandBytes - 1;  // 0-based: columns 24, 42, 60, 78
    if (text[last] != ';') return h + 1;
    // East's ";" may be the last character, so no column after it is read.
    if (h + 1 < kHands && text[last + 1] != ' ') return h + 1;
  }
  return 0;
}

}  // namespace dealcore
