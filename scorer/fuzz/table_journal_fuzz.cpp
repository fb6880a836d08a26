// Any bytes as a session's table journal: nothing may crash, a journal is
// never both torn and damaged, and every line kept encodes back to exactly
// the bytes it came from (so no damaged line is taken for another result).
#include <cstdint>
#include <string>
#include <string_view>

#include "scorer/table_journal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = scorer::decodeTableJournal(bytes);
  if (read.damaged() && read.tornTailDropped) __builtin_trap();
  if (read.wholeBytes > size) __builtin_trap();
  if (!read.head) {
    if (!read.results.empty() || read.wholeBytes != 0) __builtin_trap();
    return 0;
  }
  std::string again = scorer::encodeTableJournalHead(*read.head);
  for (const auto& r : read.results) again += scorer::encodeTableResult(r);
  if (again != bytes.substr(0, read.wholeBytes)) __builtin_trap();
  (void)scorer::latestTableResults(read.results);
  return 0;
}
