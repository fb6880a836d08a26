// Any bytes as a codes file: nothing may crash, and codes accepted are
// well formed and read back the same after being written out.
#include <cstdint>
#include <string_view>

#include "stolek/codes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto codes = stolek::decodeCodes(text);
  if (!codes) return 0;
  if (codes->director.size() != stolek::kCodeLength || codes->token.size() != stolek::kTokenLength) __builtin_trap();
  for (const auto& [key, code] : codes->tables)
    if (code.size() != stolek::kCodeLength || key.first < 1 || key.second < 1) __builtin_trap();
  if (stolek::decodeCodes(stolek::encodeCodes(*codes)) != codes) __builtin_trap();
  return 0;
}
