#pragma once
// Keeps a second scorer off a tournament file while this one has it open:
// two scorers writing travellers into one file would corrupt it.  The
// lock is an exclusive flock on the file, which the kernel releases when
// the program ends however it ends, so a crash never leaves a stale lock
// for the director to clear.

#include <string>

namespace scorer {

class TournamentLock {
 public:
  enum class Result { Locked, HeldElsewhere, Failed };

  TournamentLock() = default;
  TournamentLock(const TournamentLock&) = delete;
  TournamentLock& operator=(const TournamentLock&) = delete;
  ~TournamentLock() { release(); }

  // Locks path, releasing a lock held on another file first.  Locking the
  // file already held is a no-op.
  Result acquire(const std::string& path);
  // Locks the file open as fd (a tournament file still being written
  // under a temporary name), to be known as path once it has its name;
  // the lock stays when fd is closed.
  Result acquireOpen(int fd, const std::string& path);
  void release();
  bool holds(const std::string& path) const { return fd_ >= 0 && path == path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace scorer
