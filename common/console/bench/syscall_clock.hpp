#pragma once
// What the preloaded syscall_clock library counts in a program the
// benchmarks run: the time its fsync and fdatasync calls take and the
// writes to its terminal (standard output).  The counts live in a small
// file that the program maps and the benchmark reads between its steps;
// SUITE_SYSCALL_CLOCK names it.  Header only.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace console::bench {

struct SyscallCounts {
  std::atomic<uint64_t> syncNanoseconds{0};
  std::atomic<uint64_t> syncCalls{0};
  std::atomic<uint64_t> terminalWrites{0};
};

inline constexpr const char* kSyscallClockVariable = "SUITE_SYSCALL_CLOCK";

// Maps the counts' file (made when missing) read-write; nullptr when it cannot.
inline SyscallCounts* mapSyscallCounts(const char* path, bool create) {
  const int fd = ::open(path, O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0), 0600);
  if (fd < 0) return nullptr;
  if (create && ::ftruncate(fd, sizeof(SyscallCounts)) != 0) {
    ::close(fd);
    return nullptr;
  }
  void* p = ::mmap(nullptr, sizeof(SyscallCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<SyscallCounts*>(p);
}

// The benchmark's side: the counts of the programs it starts with
// SUITE_SYSCALL_CLOCK=path() and LD_PRELOAD=library.
class SyscallClock {
 public:
  explicit SyscallClock(std::string path) : path_(std::move(path)), counts_(mapSyscallCounts(path_.c_str(), true)) {}
  ~SyscallClock() {
    if (counts_ != nullptr) ::munmap(counts_, sizeof(SyscallCounts));
    ::unlink(path_.c_str());
  }
  SyscallClock(const SyscallClock&) = delete;
  SyscallClock& operator=(const SyscallClock&) = delete;

  bool ok() const { return counts_ != nullptr; }
  const std::string& path() const { return path_; }
  double syncMs() const { return ok() ? static_cast<double>(counts_->syncNanoseconds.load()) / 1e6 : 0; }
  uint64_t syncCalls() const { return ok() ? counts_->syncCalls.load() : 0; }
  uint64_t terminalWrites() const { return ok() ? counts_->terminalWrites.load() : 0; }

 private:
  std::string path_;
  SyscallCounts* counts_;
};

}  // namespace console::bench
