/*
 * Holds one read-only descriptor that stays at -1 unless the constructor opened a regular file;
 * reads and the same-file check work on it until the destructor closes it.
 */
#include "boardturn/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace boardturn {

InputFile::InputFile(const std::string& path) {
  // Non-blocking, so that opening a pipe does not wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return;
  struct stat st {};
  // Checked on the open descriptor, so the file tested is the one read later, even if the name
  // changes hands meanwhile.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::isSameFileAs(const std::string& path) const {
  struct stat mine {}, other {};
  if (fd_ < 0 || ::fstat(fd_, &mine) != 0 || ::stat(path.c_str(), &other) != 0) return false;
  return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

long InputFile::read(char* data, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<long>(n);
    // A read interrupted by a signal is simply repeated.
    if (errno != EINTR) return -errno;
  }
}

}  // namespace boardturn
