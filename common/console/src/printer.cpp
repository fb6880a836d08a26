#include "console/printer.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "fileio/fileio.hpp"

namespace console {

namespace {

// Hands the text to the spooler: lp reads it on its standard input.  No
// shell is involved, so nothing in the text can become a command.
int spool(const std::string& text) {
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
  // A spooler that dies early must not kill us with SIGPIPE.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  fileio::Status st = fileio::writeAll(fileio::systemIo(), pipefd[1], text, "lp");
  ::close(pipefd[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  if (!st.ok()) return st.error;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return EIO;
  return 0;
}

}  // namespace

PrinterStream::~PrinterStream() {
  if (open_) close();
}

int PrinterStream::open() {
  if (open_) return 0;
  buffer_.clear();
  const char* file = std::getenv("SUITE_PRINTER");
  if (file && *file) {
    fd_ = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return errno;
  }
  open_ = true;
  return 0;
}

int PrinterStream::write(std::string_view text) {
  if (!open_) return EBADF;
  if (fd_ < 0) {
    buffer_.append(text);
    return 0;
  }
  fileio::Status st = fileio::writeAll(fileio::systemIo(), fd_, text, "PRN");
  return st.error;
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

}  // namespace console
