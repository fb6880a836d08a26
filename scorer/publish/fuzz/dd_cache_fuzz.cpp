// Any bytes as the double-dummy cache: read without failing, and a sound
// file's entries are whole deals with possible tricks that write back to
// the very same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "vyvesit/dd_cache.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vyvesit::CacheRead r = vyvesit::readDdCache(bytes);
  if (!r.problem.empty()) {
    require(r.entries.empty());
    return 0;
  }
  for (const vyvesit::CachedDeal& e : r.entries) {
    require(e.deal.cards.complete());
    for (const auto& strain : e.analysis.table.tricks)
      for (int tricks : strain) require(tricks >= 0 && tricks <= 13);
  }
  require(vyvesit::writeDdCache(r.entries) == bytes);
  return 0;
}
