#pragma once
// The printer "PRN" as an appendable character stream.  By default the
// text goes to the system's print spooler (lp) when the stream is closed;
// when the environment variable SUITE_PRINTER names a file, the text is
// appended to that file instead (tests always set it).  Failures are
// returned as errno-style codes, never an exit.
//
// Writes to a printer that is not a regular file (a pipe, a device, the
// spooler's pipe) never block: whenever it takes no more, the
// waitWritable given to open is called with its descriptor, which may throw to abandon the
// printout (the program asked to end while the printer stalls).

#include <functional>
#include <string>
#include <string_view>

namespace printer {

class PrinterStream {
 public:
  PrinterStream() = default;
  PrinterStream(const PrinterStream&) = delete;
  PrinterStream& operator=(const PrinterStream&) = delete;
  ~PrinterStream();  // a printout still open is abandoned

  int open(std::function<void(int fd)> waitWritable = {});  // 0 or an error code
  int write(std::string_view text);                         // 0 or an error code
  int close();                                              // 0 or an error code (lp's failure included)
  // Drops the printout: nothing more is written and nothing is spooled.
  void abandon();
  bool isOpen() const { return open_; }
  // Where the text goes, for telling the director: "lp", or the file
  // SUITE_PRINTER names.
  static std::string destination();
  // The last open or close failed because the spooler (lp) is not
  // installed: no program of that name could be started.
  bool spoolerMissing() const { return spoolerMissing_; }

 private:
  int writeTo(int fd, std::string_view text, const char* name);
  int spool(const std::string& text);

  bool open_ = false;
  int fd_ = -1;         // the file when SUITE_PRINTER is set
  std::string buffer_;  // text for the spooler otherwise
  std::function<void(int fd)> waitWritable_;
  bool spoolerMissing_ = false;
};

}  // namespace printer
