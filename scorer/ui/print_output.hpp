#pragma once
// The print output stream every printout writes to: the printer (the
// system spooler), the print file (appended), or the screen viewer,
// chosen by the output setting.

#include <string>
#include <string_view>

#include "console/printer.hpp"

namespace scorer {

class Scorer;

class PrintOutput {
 public:
  // Opens the stream by the output setting: for the file it asks for the
  // file's name.  Returns false when nothing could be opened (the director
  // has been told).
  bool open(Scorer& app);
  // Text as it goes to paper: lines end in CR LF.
  void write(std::string_view text);
  // Closes the stream; for the screen setting this shows what was written
  // in a scrollable viewer.  Returns false (director told) on an I/O error.
  bool close(Scorer& app);
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
  int error_ = 0;
  console::PrinterStream printer_;
  int fileFd_ = -1;
  std::string screenText_;
  int target_ = -1;  // the output setting the stream was opened with
};

}  // namespace scorer
