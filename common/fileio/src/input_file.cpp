/*
 * Opens a file for reading and refuses folders and, on request, everything else that is not a
 * regular file. open() fills fd_, error_ and info_, on which read() and isSameFileAs() rely. A
 * refusal leaves fd_ at -1 and its reason in error_.
 */
#include "fileio/input_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fileio {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The error arrives by value, so a close() that changes errno cannot alter the reason stored.
void InputFile::fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  error_ = error;
}

bool InputFile::open(const std::string& path, InputKinds kinds) {
  if (fd_ >= 0) ::close(fd_);
  error_ = 0;
  info_ = {};
  // Regular files only: non-blocking, so that opening a pipe does not
  // wait for a writer before it is refused.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  if (::fstat(fd_, &info_) != 0) {
    fail(errno);
    return false;
  }
  if (S_ISDIR(info_.st_mode)) {
    fail(EISDIR);
    return false;
  }
  if (kinds == InputKinds::kRegularOnly && !S_ISREG(info_.st_mode)) {
    fail(EINVAL);
    return false;
  }
  return true;
}

long InputFile::read(char* data, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    error_ = errno;
    return -1;
  }
}

// Device and inode identify the file, so links match and equal contents do not.
bool InputFile::isSameFileAs(const std::string& path) const {
  struct stat other {};
  return fd_ >= 0 && S_ISREG(info_.st_mode) && ::stat(path.c_str(), &other) == 0 && S_ISREG(other.st_mode) &&
         other.st_dev == info_.st_dev && other.st_ino == info_.st_ino;
}

}  // namespace fileio
