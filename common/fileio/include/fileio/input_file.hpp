#pragma once
// A file opened for reading by one of the programs.  Every program reads
// only regular files, so a pipe or a device under the name can neither
// block nor flood the run: it is refused, by name.

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace fileio {

enum class InputKinds {
  kRegularOnly,  // opened without waiting; anything else is refused
};

class InputFile {
 public:
  InputFile() = default;
  InputFile(const std::string& path, InputKinds kinds) { open(path, kinds); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // False when the file cannot be opened or is of a kind refused; error()
  // then says why (EISDIR for a folder, EINVAL for another refused kind).
  bool open(const std::string& path, InputKinds kinds);
  bool isOpen() const { return fd_ >= 0; }
  // Up to size bytes into data: the count, 0 at the end, -1 on a read
  // error (error() has its errno).
  long read(char* data, size_t size);
  // The errno of the last failed open or read, 0 when none failed.
  int error() const { return error_; }
  // True for a regular file of no bytes at all.
  bool isEmpty() const { return fd_ >= 0 && S_ISREG(info_.st_mode) && info_.st_size == 0; }
  // True when path names this very regular file (through any link).
  bool isSameFileAs(const std::string& path) const;

 private:
  void fail(int error);

  int fd_ = -1;
  int error_ = 0;
  struct stat info_ {};
};

}  // namespace fileio
