#pragma once
// The print output stream every printout writes to: the printer (the
// system spooler), the print file (appended), or the screen viewer,
// chosen by the output setting.

#include <sys/types.h>

#include <exception>

#include <functional>
#include <string>
#include <string_view>

#include "fileio/fileio.hpp"
#include "printer/printer_stream.hpp"

namespace scorer {

class Scorer;

class PrintOutput {
 public:
  PrintOutput() = default;
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;
  ~PrintOutput();  // a printout still open is abandoned

  // Opens the stream by the output setting: for the file it asks for the
  // file's name.  Returns false when nothing could be opened (the director
  // has been told).  A printout inside another one (the entry screen's
  // print key while a printout has taken the director to a faulty line)
  // writes on into the open stream.
  bool open(Scorer& app);
  // Text as it goes to paper: lines end in CR LF.
  void write(std::string_view text);
  // Closes the stream; for the screen setting this shows what was written
  // in a scrollable viewer.  Returns false (director told) on an I/O error.
  // The close of a printout inside another one leaves the stream to the
  // outer printout.
  bool close(Scorer& app);
  // Ends a printout the director called off before it was made: nothing
  // more goes out, a print file is cut back to where it was, the printer
  // gets nothing and the screen viewer is not shown.  A printout inside
  // another one leaves the stream to the outer printout.
  void cancel();
  bool isOpen() const { return open_; }

  // Lines written since the stream was opened (inner printouts included).
  int lines() const { return lines_; }
  // Where the open stream goes, as the director is told it: "do TISK.TXT",
  // "na tiskarnu (lp)", "na obrazovku".
  std::string destination() const;

  // What the printouts closed since forgetClosed() came to.
  struct Closed {
    bool any = false;     // a printout was closed (not called off)
    int lines = 0;        // the lines they wrote
    bool failed = false;  // one of them failed (the director was told)
    std::string destination;
  };
  const Closed& closed() const { return closed_; }
  void forgetClosed() { closed_ = Closed{}; }

  // The system calls the print file is written and closed with (a test
  // puts failing ones in).
  void useIo(fileio::Io& io) { io_ = &io; }

 private:
  enum class Target { None, Printer, File, Screen };
  bool openFile(Scorer& app);
  bool closeStream(Scorer& app);
  void closeFile();
  void abandon();
  // Abandons the printout when an exception (the program asked to end
  // while the output stalled) leaves a write or the close.
  class AbandonOnThrow {
   public:
    explicit AbandonOnThrow(PrintOutput& out) : out_(out), exceptions_(std::uncaught_exceptions()) {}
    ~AbandonOnThrow() {
      if (std::uncaught_exceptions() > exceptions_) out_.abandon();
    }
    AbandonOnThrow(const AbandonOnThrow&) = delete;
    AbandonOnThrow& operator=(const AbandonOnThrow&) = delete;

   private:
    PrintOutput& out_;
    int exceptions_;
  };

  bool open_ = false;
  int nested_ = 0;  // printouts opened inside the one that opened the stream
  Target target_ = Target::None;
  int error_ = 0;  // the first failed write since opening
  int lines_ = 0;
  Closed closed_;
  printer::PrinterStream printer_;
  int fileFd_ = -1;
  bool fileIsRegular_ = false;
  off_t sizeBefore_ = 0;  // the print file's length when the printout began
  std::string fileName_;
  fileio::Io* io_ = &fileio::systemIo();
  std::string screenText_;
  std::function<void(int fd)> waitWritable_;  // waits on the console for a stalled output
};

}  // namespace scorer
