// Any bytes as a deal file: the printer and mode D must finish, every DUP
// record must be whole, every diagram row line exactly its width.
#include <cstdint>
#include <string_view>

#include "dealcore/converter.hpp"
#include "dealcore/deal_printer.hpp"
#include "dealcore/diagram.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

// Checks that every line of the printer's output that is not a finding
// is a whole row of diagrams.
void checkDiagramLines(std::string_view text, size_t width) {
  while (!text.empty()) {
    size_t end = text.find("\r\n");
    require(end != std::string_view::npos);
    std::string_view line = text.substr(0, end);
    if (!line.starts_with("*** ")) require(line.size() % dealcore::kDiagramWidth == 0 && line.size() <= width);
    text.remove_prefix(end + 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int width : {1, 4, 16}) {
    for (bool checks : {true, false}) {
      dealcore::StringSource source(input);
      dealcore::StringSink out, console;
      dealcore::PrinterOptions options{width, checks};
      dealcore::PrintResult r = dealcore::printDeals(source, options, out, console);
      require(!r.writeFailed && !r.readFailed);
      checkDiagramLines(out.text(), static_cast<size_t>(width) * dealcore::kDiagramWidth);
    }
  }
  for (int last : {0, 99}) {
    dealcore::StringSource source(input);
    dealcore::StringSink out, messages;
    dealcore::DupSettings settings;
    settings.lastBoard = last;
    dealcore::convertDealsToDup(source, settings, out, messages);
    require(out.text().size() % dealcore::kDupRecordSize == 0);
  }
  return 0;
}
