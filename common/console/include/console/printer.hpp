#pragma once
// The printer "PRN" as an appendable character stream.  By default the
// text goes to the system's print spooler (lp) when the stream is closed;
// when the environment variable SUITE_PRINTER names a file, the text is
// appended to that file instead (tests always set it).  Failures are
// returned as errno-style codes, never an exit.

#include <string>
#include <string_view>

namespace console {

class PrinterStream {
 public:
  PrinterStream() = default;
  PrinterStream(const PrinterStream&) = delete;
  PrinterStream& operator=(const PrinterStream&) = delete;
  ~PrinterStream();

  int open();                      // 0 or an error code
  int write(std::string_view text);  // 0 or an error code
  int close();                     // 0 or an error code (lp's failure included)
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
  int fd_ = -1;         // the file when SUITE_PRINTER is set
  std::string buffer_;  // text for the spooler otherwise
};

}  // namespace console
