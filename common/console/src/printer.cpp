#include "console/printer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "fileio/fileio.hpp"

namespace console {

namespace {

void setNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

int waitForChild(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

PrinterStream::~PrinterStream() { abandon(); }

int PrinterStream::open(std::function<void(int fd)> waitWritable) {
  if (open_) return 0;
  buffer_.clear();
  waitWritable_ = std::move(waitWritable);
  const char* file = std::getenv("SUITE_PRINTER");
  if (file && *file) {
    // Not waiting in the open either: a pipe without a reader is an off-line printer.
    fd_ = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) return errno;
    struct stat st {};
    const bool regular = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
      int flags = ::fcntl(fd_, F_GETFL);
      if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
  }
  open_ = true;
  return 0;
}

int PrinterStream::writeTo(int fd, std::string_view text, const char* name) {
  const bool waiting = (::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
  fileio::Status st = waiting ? fileio::writeAllWaiting(fileio::systemIo(), fd, text, name, waitWritable_)
                              : fileio::writeAll(fileio::systemIo(), fd, text, name);
  return st.error;
}

int PrinterStream::write(std::string_view text) {
  if (!open_) return EBADF;
  if (fd_ < 0) {
    buffer_.append(text);
    return 0;
  }
  return writeTo(fd_, text, "PRN");
}

// Hands the text to the spooler: lp reads it on its standard input.  No
// shell is involved, so nothing in the text can become a command.  A
// printout abandoned while lp stalls takes lp with it, so no half job is
// printed.
int PrinterStream::spool(const std::string& text) {
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return errno;
  pid_t pid = ::fork();
  if (pid < 0) {
    int err = errno;
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return err;
  }
  if (pid == 0) {
    ::dup2(pipefd[0], 0);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execlp("lp", "lp", "-s", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipefd[0]);
  setNonBlocking(pipefd[1]);
  int writeError = 0;
  try {
    writeError = writeTo(pipefd[1], text, "lp");  // a spooler that dies early gives EPIPE
  } catch (...) {
    ::kill(pid, SIGKILL);
    ::close(pipefd[1]);
    int status = 0;
    (void)waitForChild(pid, status);
    throw;
  }
  ::close(pipefd[1]);
  int status = 0;
  if (int err = waitForChild(pid, status); err != 0) return err;
  if (writeError != 0) return writeError;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return EIO;
  return 0;
}

int PrinterStream::close() {
  if (!open_) return 0;
  open_ = false;
  if (fd_ >= 0) {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }
  std::string text;
  text.swap(buffer_);
  if (text.empty()) return 0;
  return spool(text);
}

void PrinterStream::abandon() {
  open_ = false;
  buffer_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace console
