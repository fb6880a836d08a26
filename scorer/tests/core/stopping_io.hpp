#pragma once
// An I/O layer that stops a write sequence part-way, for the tests of
// the tournament file's journal.

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "fileio/fileio.hpp"

namespace scorer::testing {

// Stops the write sequence as a kill or a power cut does: the call
// numbered stopAt (from 1) does not happen, or a write at tearOffset of
// the tournament file (or the journal's write, tearJournal) puts only its
// first `tear` bytes on disk; nothing after reaches the disk (close still
// closes, as the kernel would).
class StoppingIo : public fileio::Io {
 public:
  int stopAt = 0;
  off_t tearOffset = -1;
  bool tearJournal = false;
  size_t tear = 0;
  int calls = 0;
  bool stopped = false;

  int open(const char* p, int f, mode_t m) override { return go() ? fileio::Io::open(p, f, m) : -1; }
  ssize_t write(int fd, const void* d, size_t n) override {
    if (!stopped && tearJournal) return torn(fileio::Io::write(fd, d, std::min(n, tear)));
    return go() ? fileio::Io::write(fd, d, n) : -1;
  }
  ssize_t pwrite(int fd, const void* d, size_t n, off_t off) override {
    if (!stopped && off == tearOffset) return torn(fileio::Io::pwrite(fd, d, std::min(n, tear), off));
    return go() ? fileio::Io::pwrite(fd, d, n, off) : -1;
  }
  ssize_t pread(int fd, void* d, size_t n, off_t off) override { return go() ? fileio::Io::pread(fd, d, n, off) : -1; }
  int fsync(int fd) override { return go() ? fileio::Io::fsync(fd) : -1; }
  int close(int fd) override {
    go();
    return fileio::Io::close(fd);
  }
  int unlink(const char* p) override { return go() ? fileio::Io::unlink(p) : -1; }

 private:
  bool go() {
    if (!stopped && ++calls == stopAt) stopped = true;
    errno = EIO;
    return !stopped;
  }
  ssize_t torn(ssize_t) {
    stopped = true;
    errno = EIO;
    return -1;
  }
};

}  // namespace scorer::testing
