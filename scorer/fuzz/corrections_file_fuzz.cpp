// Fuzzes the corrections file reader over arbitrary text: every refused
// line is kept, every accepted correction lies in range, and a file once
// written reads back to the same bytes.
#include <cstdint>
#include <string_view>

#include "scorer/corrections_file.hpp"
#include "scorer/header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scorer;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CorrectionsParse p = parseCorrections(text);
  if (p.problems.size() != p.lists.unread.size()) __builtin_trap();
  for (int r = 1; r <= kCorrectionRounds; ++r)
    for (const Correction& c : p.lists.round(r)) {
      if (c.round != r || c.competitor < 1 || c.competitor > kMaxScoredCompetitor) __builtin_trap();
      if (c.board < 0 || c.board > kBoardsPerRound || c.reason.size() > kReasonMax) __builtin_trap();
    }
  const std::string written = formatCorrections(p.lists);
  CorrectionsParse back = parseCorrections(written);
  if (back.lists.unread != p.lists.unread) __builtin_trap();
  for (int r = 1; r <= kCorrectionRounds; ++r)
    if (back.lists.round(r).size() != p.lists.round(r).size()) __builtin_trap();
  if (formatCorrections(back.lists) != written) __builtin_trap();
  return 0;
}
