// Any bytes as a tournament file's journal, read by the code the scorer
// runs when it finds one: nothing may crash, and a journal accepted as
// whole encodes back to exactly the bytes it came from (so no damaged
// journal is ever taken for a whole one with other contents).
#include <cstdint>
#include <cstring>
#include <span>

#include "scorer/record_journal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto entries = scorer::decodeJournal(bytes);
  if (!entries) return 0;
  if (entries->empty() || entries->size() > scorer::journal::kMaxEntries) __builtin_trap();
  const std::string again = scorer::encodeJournal(*entries);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) __builtin_trap();
  return 0;
}
