// Any bytes as a deal file: the printer and mode D must finish, every DUP
// record must be whole, every diagram row line exactly its width.
#include <cstdint>
#include <string_view>

#include "dealcore/diagram.hpp"
#include "dealtools/converter.hpp"
#include "dealtools/deal_printer.hpp"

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
  if (size == 0) return 0;
  // The first byte chooses the run (deals per row, checks, a last board),
  // so each input costs one printer pass and one conversion, not six.
  const uint8_t choice = data[0];
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const int width = 1 + (choice & 0x0f);
  {
    dealcore::StringSource source(input);
    dealcore::StringSink out, console;
    dealtools::PrinterOptions options{width, (choice & 0x10) == 0};
    dealtools::PrintResult r = dealtools::printDeals(source, options, out, console);
    require(!r.writeFailed && !r.readFailed);
    checkDiagramLines(out.text(), static_cast<size_t>(width) * dealcore::kDiagramWidth);
  }
  {
    dealcore::StringSource source(input);
    dealcore::StringSink out, messages;
    dealtools::DupSettings settings;
    settings.lastBoard = (choice & 0x20) ? 99 : 0;
    dealtools::convertDealsToDup(source, settings, out, messages);
    require(out.text().size() % dealtools::kDupRecordSize == 0);
  }
  return 0;
}
