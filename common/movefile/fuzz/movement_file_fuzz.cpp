// Fuzzes the movement file reader: the first byte chooses the tournament
// (sections, individual, leaving out the first line-up, reading the Table
// and Round columns), the rest is the
// file.  Whatever is accepted must lie in range and read back the same
// after being written out.
#include <cstdint>
#include <string_view>

#include "movefile/movement_file.hpp"

// The scorer's most sections (A to T); the corpus's first bytes count on it.
constexpr int kSectionsTried = 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movefile;
  if (size == 0) return 0;
  ReadOptions options;
  options.sections = data[0] % kSectionsTried + 1;
  options.individual = (data[0] & 0x20) != 0;
  options.withoutFirstLineUp = (data[0] & 0x40) != 0;
  options.tableAndRound = (data[0] & 0x80) != 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ReadResult r = readMovement(text, options);
  if (r.outcome != ReadOutcome::Loaded) {
    if (!r.blocks.empty()) __builtin_trap();
    return 0;
  }
  auto player = [](int n) { return n >= 1 && n <= kMaxCompetitor; };
  for (const Block& b : r.blocks) {
    if (b.section < 1 || b.section > options.sections || b.board < 1 || b.board > kMaxBoard) __builtin_trap();
    if (b.lines.size() > static_cast<size_t>(kMaxSeatingLines)) __builtin_trap();
    for (const SeatingLine& l : b.lines) {
      if (!player(l.north) || !player(l.east)) __builtin_trap();
      if (options.individual && (!player(l.south) || !player(l.west))) __builtin_trap();
      if (!options.tableAndRound && (l.table != 0 || l.round != 0)) __builtin_trap();
      if (l.table < 0 || l.table > kMaxCompetitor || l.round < 0 || l.round > kMaxCompetitor) __builtin_trap();
    }
  }
  ReadResult again = readMovement(formatMovement(r.blocks), options);
  if (again.outcome != ReadOutcome::Loaded || again.blocks != r.blocks) __builtin_trap();
  return 0;
}
