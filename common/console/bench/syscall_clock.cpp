// Preloaded (LD_PRELOAD) into a program a benchmark runs: every fsync and
// fdatasync is timed and every write to standard output counted, into the
// counts that SUITE_SYSCALL_CLOCK names (see syscall_clock.hpp).  All of
// the programs' syncs go through these two calls, so the benchmark can
// give a road's time with the disk's share left out.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "syscall_clock.hpp"

namespace {

using console::bench::SyscallCounts;

SyscallCounts* counts() {
  static SyscallCounts* const mapped = [] {
    const char* path = std::getenv(console::bench::kSyscallClockVariable);
    return path == nullptr ? nullptr : console::bench::mapSyscallCounts(path, false);
  }();
  return mapped;
}

template <typename Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

int timedSync(int (*real)(int), int fd) {
  if (real == nullptr) {
    errno = ENOSYS;
    return -1;
  }
  const auto start = std::chrono::steady_clock::now();
  const int rc = real(fd);
  const int savedErrno = errno;
  if (SyscallCounts* c = counts()) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    c->syncNanoseconds += static_cast<uint64_t>(ns.count());
    ++c->syncCalls;
  }
  errno = savedErrno;
  return rc;
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  return timedSync(real, fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = next<int (*)(int)>("fdatasync");
  return timedSync(real, fd);
}

extern "C" ssize_t write(int fd, const void* data, size_t n) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  if (fd == STDOUT_FILENO)
    if (SyscallCounts* c = counts()) ++c->terminalWrites;
  return real(fd, data, n);
}
