#pragma once
// The files of the deal utilities: an input opened for reading (a folder
// is refused), an output written whole through a temporary name, and a
// buffered writer for the console messages.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "dealcore/streams.hpp"
#include "fileio/fileio.hpp"

namespace dealcli {

class InputFile : public dealcore::ByteSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;
  // False when the file cannot be opened or is a folder.
  bool open(const std::string& path);
  long read(char* data, size_t n) override;
  int readError() const { return readError_; }
  const struct stat& info() const { return info_; }

 private:
  int fd_ = -1;
  int readError_ = 0;
  struct stat info_ {};
};

enum class OutputOpen { kOpened, kSameAsInput, kTemporaryIsInput, kFailed };

class OutputFile : public dealcore::TextSink {
 public:
  // Refuses an output that is the input (through any link), and one whose
  // temporary name would be the input; otherwise opens it for writing.
  OutputOpen open(const std::string& path, const InputFile& input);
  bool write(std::string_view text) override;
  // Makes the output final; false with status() on failure.
  bool commit();
  const fileio::Status& status() const { return status_; }

 private:
  fileio::AtomicOutput out_;
  fileio::Status status_;
};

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
