/*
 * Holds an exclusive flock on a tournament file through a descriptor of its own, kept until
 * release or until another file's lock replaces it.
 */
#include "scorer/tournament_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace scorer {

TournamentLock::Result TournamentLock::acquire(const std::string& path) {
  if (holds(path)) return Result::Locked;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result::Failed;
  const Result r = acquireOpen(fd, path);
  ::close(fd);  // the lock stays with the descriptor kept
  return r;
}

TournamentLock::Result TournamentLock::acquireOpen(int fd, const std::string& path) {
  // The duplicate shares the open file and its lock, so the caller may close fd.
  int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return Result::Failed;
  if (::flock(own, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(own);
    return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
  }
  // The previous lock is dropped only once the new one is held, so a failed attempt keeps it.
  release();
  fd_ = own;
  path_ = path;
  return Result::Locked;
}

void TournamentLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases its lock
  fd_ = -1;
  path_.clear();
}

}  // namespace scorer
