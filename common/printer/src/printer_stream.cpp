#include "printer/printer_stream.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fileio/fileio.hpp"
#include "text/concat.hpp"

namespace printer {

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

constexpr const char* kSpooler = "lp";

// Whether a program of that name would be started, looked for along PATH
// as the start itself looks for it (an empty entry is the current folder).
bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path ? path : "/bin:/usr/bin";
  size_t start = 0;
  for (;;) {
    const size_t colon = dirs.find(':', start);
    std::string_view dir = dirs.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    if (dir.empty()) dir = ".";
    struct stat st {};
    const std::string file = text::concat({dir, "/", program});
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    start = colon + 1;
  }
}

const char* printerFile() {
  const char* file = std::getenv("SUITE_PRINTER");
  return file && *file ? file : nullptr;
}

}  // namespace

PrinterStream::~PrinterStream() { abandon(); }

std::string PrinterStream::destination() {
  const char* file = printerFile();
  return file ? file : kSpooler;
}

int PrinterStream::open(std::function<void(int fd)> waitWritable) {
  if (open_) return 0;
  buffer_.clear();
  waitWritable_ = std::move(waitWritable);
  spoolerMissing_ = false;
  const char* file = printerFile();
  if (!file && !onPath(kSpooler)) {
    // Said before the printout is made rather than after it was lost.
    spoolerMissing_ = true;
    return ENOENT;
  }
  if (file) {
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
  // The child's start failing is told through a pipe of its own that the
  // start closes, so a spooler that is not there is known as such.
  int startfd[2];
  if (::pipe2(startfd, O_CLOEXEC) != 0) {
    int err = errno;
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return err;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    int err = errno;
    for (int fd : {pipefd[0], pipefd[1], startfd[0], startfd[1]}) ::close(fd);
    return err;
  }
  if (pid == 0) {
    ::dup2(pipefd[0], 0);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execlp(kSpooler, kSpooler, "-s", static_cast<char*>(nullptr));
    const int err = errno;
    (void)!::write(startfd[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(startfd[1]);
  ::close(pipefd[0]);
  setNonBlocking(pipefd[1]);
  int writeError = 0;
  try {
    writeError = writeTo(pipefd[1], text, "lp");  // a spooler that dies early gives EPIPE
  } catch (...) {
    ::kill(pid, SIGKILL);
    ::close(pipefd[1]);
    ::close(startfd[0]);
    int status = 0;
    (void)waitForChild(pid, status);
    throw;
  }
  ::close(pipefd[1]);
  int status = 0;
  const int waitError = waitForChild(pid, status);
  int startError = 0;
  const bool startFailed = ::read(startfd[0], &startError, sizeof startError) == sizeof startError;
  ::close(startfd[0]);
  if (startFailed) {
    spoolerMissing_ = startError == ENOENT;
    return startError;
  }
  if (waitError != 0) return waitError;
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

}  // namespace printer
