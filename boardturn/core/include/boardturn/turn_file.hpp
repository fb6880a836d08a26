#pragma once
// Runs a whole movement file through the turn into its output.

#include "fileio/fileio.hpp"
#include "fileio/input_file.hpp"

namespace boardturn {

struct TurnFileResult {
  enum class Failure { None, Read, Write };
  Failure failure = Failure::None;
  int error = 0;  // errno of the failure
  bool ok() const { return failure == Failure::None; }
};

// Reads in to its end, writes the turned lines to out and commits out.
// On any failure out is abandoned, so no partial file takes the real name.
TurnFileResult turnFile(fileio::InputFile& in, fileio::AtomicOutput& out, int turnRound);

}  // namespace boardturn
