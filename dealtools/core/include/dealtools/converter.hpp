#pragma once
// The deal converter: deal file -> DUP file (mode D) and back (mode R).
// Every deal read is reported to the message sink ("\n" before each
// message, none after it); the output goes to the output sink.

#include "dealcore/line_reader.hpp"
#include "dealcore/streams.hpp"
#include "dealtools/dup_record.hpp"

namespace dealtools {

struct ConversionResult {
  // First board that was asked for and not written (0: none).  A run that
  // leaves out a deal must not look like a complete success.
  long firstLeftOut = 0;
  bool writeFailed = false;  // the output sink refused a write; conversion stopped
  bool readFailed = false;   // the input could not be read to its end
};

// Mode D.  Writes the record of every deal whose board number is the next
// one wanted, from settings.firstBoard up to settings.lastBoard (if set).
ConversionResult convertDealsToDup(dealcore::ByteSource& input, const DupSettings& settings, dealcore::TextSink& output,
                                   dealcore::TextSink& messages);

// Mode R.  Numbers the records from firstBoard; writes boards up to
// lastBoard (0: up to 99).
ConversionResult convertDupToDeals(dealcore::ByteSource& input, int firstBoard, int lastBoard,
                                   dealcore::TextSink& output, dealcore::TextSink& messages);

}  // namespace dealtools
