// Any bytes as a DUP file: mode R must finish and write only whole deal
// file lines (81 bytes each) that mode D reads back as complete deals.
#include <cstdint>
#include <string_view>

#include "dealcore/strict_reader.hpp"
#include "dealtools/converter.hpp"

namespace {
void require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int first : {1, 98}) {
    dealcore::StringSource source(input);
    dealcore::StringSink out, messages;
    dealtools::convertDupToDeals(source, first, 0, out, messages);
    std::string_view text = out.text();
    require(text.size() % 81 == 0);
    for (size_t pos = 0; pos < text.size(); pos += 81) {
      dealcore::StrictDeal deal = dealcore::readStrictDeal(text.substr(pos, 81));
      require(deal.outcome == dealcore::StrictOutcome::kRead && deal.cards.complete());
    }
  }
  return 0;
}
