#pragma once
// The files of the deal utilities: the input streamed to the readers, an
// output written whole through a temporary name, and a buffered writer for
// the console messages.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dealcore/streams.hpp"
#include "fileio/fileio.hpp"
#include "fileio/input_file.hpp"

namespace dealcli {

// The deal readers stream an input file through this.
class FileSource : public dealcore::ByteSource {
 public:
  explicit FileSource(fileio::InputFile& file) : file_(file) {}
  long read(char* data, size_t n) override { return file_.read(data, n); }

 private:
  fileio::InputFile& file_;
};

// One line for each temporary of the output that an earlier run, cut short
// (SIGKILL, a power cut), left beside it: named with its age, left alone.
std::vector<std::string> strayTemporaryNotes(const std::string& outName,
                                             std::chrono::system_clock::time_point runStart);

enum class OutputOpen { kOpened, kSameAsInput, kFailed };

class OutputFile : public dealcore::TextSink {
 public:
  // Refuses an output that is the input (through any link); otherwise
  // opens it for writing (under a temporary name of its own).
  OutputOpen open(const std::string& path, const fileio::InputFile& input);
  bool write(std::string_view text) override;
  // Makes the output final; false with status() on failure.
  bool commit();
  const fileio::Status& status() const { return status_; }

 private:
  fileio::AtomicOutput out_;
  fileio::Status status_;
};

// How a program words what goes wrong: "Cannot" or "Can't" before the
// failed step, and the message line as the program writes it.
struct RunWords {
  std::string_view cannot;
  std::function<void(const std::string& text)> error;
};

// The shared end of a run: a failed read of the input, a failed write of
// the output or an output that could not be made final (renamed into
// place, its folder synced) is told with the file's name and the system's
// reason and gives exit code 1; 0 means the whole output is in place.
int endOfRun(bool readFailed, bool writeFailed, const fileio::InputFile& input, const std::string& inName,
             OutputFile& output, const std::string& outName, const RunWords& words);

// Buffered writes to a file descriptor (standard output or error).
class ConsoleWriter : public dealcore::TextSink {
 public:
  explicit ConsoleWriter(int fd) : fd_(fd) {}
  ConsoleWriter(const ConsoleWriter&) = delete;
  ConsoleWriter& operator=(const ConsoleWriter&) = delete;
  ~ConsoleWriter() override { flush(); }
  bool write(std::string_view text) override;
  bool flush();  // false once any write failed

 private:
  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace dealcli
