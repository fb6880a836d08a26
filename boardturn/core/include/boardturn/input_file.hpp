#pragma once
// The movement file being read: opened only when it is a regular file, so
// a pipe or a device under the name can neither block nor flood the run.

#include <cstddef>
#include <string>

namespace boardturn {

class InputFile {
 public:
  explicit InputFile(const std::string& path);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool isOpen() const { return fd_ >= 0; }
  // True when path names this very file (through a link as well).
  bool isSameFileAs(const std::string& path) const;
  // Reads up to size bytes: the count, 0 at the end, or -errno.
  long read(char* data, size_t size);

 private:
  int fd_ = -1;
};

}  // namespace boardturn
