// Fuzzes what can be typed into a score cell: whatever the text, the
// entry either stores a result the grid can show or leaves the line as
// the screen expects, and every cell it shows fits its 7 columns.
#include <cstdint>
#include <string_view>

#include "scorer/score_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scorer;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const LineResult before{ResultKind::Played, ResultKind::Played, 7, -7};
  for (bool minus : {false, true}) {
    ParsedEntry p = parseScoreEntry(text, before, minus);
    switch (p.outcome) {
      case EntryOutcome::Empty:
      case EntryOutcome::Refused:
        if (!(p.result == before)) __builtin_trap();
        break;
      case EntryOutcome::Cleared:
        if (p.result.kindNS != scorer::ResultKind::None || p.result.kindEW != scorer::ResultKind::None)
          __builtin_trap();
        break;
      case EntryOutcome::Stored:
        if (!scorer::isCounted(p.result.kindNS) || !scorer::isCounted(p.result.kindEW)) __builtin_trap();
        // A plain score (no split) is always balanced.
        if (text.find('/') == std::string_view::npos && text.find('%') == std::string_view::npos &&
            p.result.scoreNS + p.result.scoreEW != 0)
          __builtin_trap();
        break;
    }
    if (resultCellText(p.result, true).size() != 7 || resultCellText(p.result, false).size() != 7) __builtin_trap();
  }
  return 0;
}
