// JMENA.TXT and round results files come from the director's editor or
// another computer: any bytes must read without a crash, and whatever
// they hold must rank and print.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scorer/names_file.hpp"
#include "scorer/results_report.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  scorer::NamesFile names(text);
  for (int n : {0, 1, 12, 500, 999}) (void)names.nameOf(n);
  scorer::RoundResults r = scorer::parseRoundResults(text);
  (void)scorer::singleRoundReport(scorer::rankRound(r, 1, 4), scorer::ReportStyle{}, &names);
  (void)scorer::singleRoundReport(scorer::rankRound(r, 1, 1), scorer::ReportStyle{true, false}, &names);
  (void)scorer::combinedReport(scorer::rankCombined({r, std::nullopt, r}, true), scorer::ReportStyle{}, &names);
  (void)scorer::combinedReport(scorer::rankCombined({r}, false), scorer::ReportStyle{true, false}, nullptr);
  return 0;
}
