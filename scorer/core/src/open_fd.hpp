#pragma once
// A file descriptor opened through a fileio::Io, closed when it goes out
// of scope, or closed early so that a failing close is seen.

#include <cerrno>
#include <string>

#include "fileio/fileio.hpp"

namespace scorer {

class Fd {
 public:
  Fd(fileio::Io& io, int fd) : io_(io), fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) io_.close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, so a failing close is seen as the failure it is.
  fileio::Status close(const std::string& name) {
    int fd = fd_;
    fd_ = -1;
    if (io_.close(fd) != 0) return fileio::Status{errno == 0 ? EIO : errno, "close " + name};
    return {};
  }

 private:
  fileio::Io& io_;
  int fd_;
};

}  // namespace scorer
