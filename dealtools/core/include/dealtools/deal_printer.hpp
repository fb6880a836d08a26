#pragma once
// The deal printer: every line of a deal file drawn as a deal diagram,
// several side by side per row, each deal checked on the way.

#include "dealcore/streams.hpp"

namespace dealtools {

inline constexpr int kMaxDealsPerRow = 16;

struct PrinterOptions {
  int dealsPerRow = 4;  // 1 to kMaxDealsPerRow
  bool checks = true;
  // The double-dummy table and par under each diagram (whole deals only).
  bool doubleDummy = false;
};

struct PrintResult {
  bool writeFailed = false;
  bool readFailed = false;
};

// output gets the diagrams and the findings (lines end in CR LF);
// console gets the warnings, one line each.
PrintResult printDeals(dealcore::ByteSource& input, const PrinterOptions& options, dealcore::TextSink& output,
                       dealcore::TextSink& console);

}  // namespace dealtools
