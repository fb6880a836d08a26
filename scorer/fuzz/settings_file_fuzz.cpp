// Fuzzes the REZUDID.CFG reader and the settings accessors over arbitrary bytes.
#include <cstdint>
#include <string_view>

#include "scorer/tournament_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scorer::SettingsBlock block;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Only the first kSize bytes are offered, so longer inputs still reach the decoder; a refused
  // block is a normal end.
  if (!scorer::decodeSettingsFile(bytes.substr(0, scorer::SettingsBlock::kSize), block)) return 0;
  if (block.dealFile().size() > scorer::SettingsBlock::kDealFileMax) __builtin_trap();
  if (block.printFile().size() > scorer::SettingsBlock::kPrintFileMax) __builtin_trap();
  (void)block.output();
  scorer::Header h;
  // A block stored in a header must read back byte for byte.
  h.setSettings(block);
  if (h.settings().bytes != block.bytes) __builtin_trap();
  // Comes last, so the comparison sees the block as decoded.
  block.applyDefaults();
  return 0;
}
