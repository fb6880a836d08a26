#include "dealcli/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace dealcli {

namespace {

bool sameRegularFile(const std::string& path, const struct stat& input) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && S_ISREG(input.st_mode) &&
         st.st_dev == input.st_dev && st.st_ino == input.st_ino;
}

}  // namespace

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (::fstat(fd_, &info_) != 0 || S_ISDIR(info_.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

long InputFile::read(char* data, size_t n) {
  for (;;) {
    ssize_t got = ::read(fd_, data, n);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    readError_ = errno;
    return -1;
  }
}

OutputOpen OutputFile::open(const std::string& path, const InputFile& input) {
  std::string target = fileio::writeTarget(path);
  if (sameRegularFile(target, input.info())) return OutputOpen::kSameAsInput;
  if (sameRegularFile(target + ".tmp", input.info())) return OutputOpen::kTemporaryIsInput;
  status_ = out_.open(target);
  return status_.ok() ? OutputOpen::kOpened : OutputOpen::kFailed;
}

bool OutputFile::write(std::string_view text) {
  if (!status_.ok()) return false;
  status_ = out_.write(text);
  return status_.ok();
}

bool OutputFile::commit() {
  if (status_.ok()) status_ = out_.commit();
  out_.abandon();
  return status_.ok();
}

bool ConsoleWriter::write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= (size_t(1) << 16)) return flush();
  return !failed_;
}

bool ConsoleWriter::flush() {
  const fileio::Status st = fileio::writeAll(fileio::systemIo(), fd_, buffer_, "console");
  buffer_.clear();
  if (!st.ok()) failed_ = true;
  return !failed_;
}

}  // namespace dealcli
