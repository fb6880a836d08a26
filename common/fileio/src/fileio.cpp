#include "fileio/fileio.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace fileio {

int Io::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t Io::write(int fd, const void* data, size_t n) { return ::write(fd, data, n); }
ssize_t Io::pwrite(int fd, const void* data, size_t n, off_t offset) { return ::pwrite(fd, data, n, offset); }
ssize_t Io::pread(int fd, void* data, size_t n, off_t offset) { return ::pread(fd, data, n, offset); }
int Io::fsync(int fd) { return ::fsync(fd); }
int Io::close(int fd) { return ::close(fd); }
int Io::rename(const char* from, const char* to) { return ::rename(from, to); }
int Io::link(const char* from, const char* to) { return ::link(from, to); }
int Io::renameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int Io::unlink(const char* path) { return ::unlink(path); }
int Io::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int Io::stat(const char* path, struct stat* out) { return ::stat(path, out); }
int Io::access(const char* path, int mode) { return ::access(path, mode); }

Io& systemIo() {
  static Io io;
  return io;
}

std::string Status::message() const {
  if (ok()) return {};
  return what + ": " + std::strerror(error);
}

namespace {

Status fail(int err, std::string what) { return Status{err == 0 ? EIO : err, std::move(what)}; }

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Status syncFolder(const std::string& path, Io& io) {
  std::string dir = folderOf(path);
  int fd = io.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return {};  // some file systems do not let folders be opened; the name is made already
  int rc = io.fsync(fd);
  int err = errno;
  io.close(fd);
  if (rc != 0 && err != EINVAL && err != EROFS) return fail(err, "sync folder " + dir);
  return {};
}

std::string writeTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  std::free(resolved);
  struct stat t {};
  if (::stat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) return path;
  return target;
}

Status writeAll(Io& io, int fd, std::string_view data, const std::string& name) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = io.write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno, "write " + name);
    }
    if (n == 0) return fail(ENOSPC, "write " + name);
    done += static_cast<size_t>(n);
  }
  return {};
}

namespace {

// SIGPIPE is ignored while it lives (also when the write is abandoned by
// an exception), so a pipe without a reader fails the write with EPIPE.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~SigpipeIgnored() { ::sigaction(SIGPIPE, &old_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction old_ {};
};

}  // namespace

Status writeAllWaiting(Io& io, int fd, std::string_view data, const std::string& name,
                       const std::function<void(int fd)>& waitWritable) {
  const SigpipeIgnored quiet;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = io.write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (waitWritable) {
          waitWritable(fd);
        } else {
          pollfd out{fd, POLLOUT, 0};
          (void)::poll(&out, 1, -1);
        }
        continue;
      }
      return fail(errno, "write " + name);
    }
    if (n == 0) return fail(ENOSPC, "write " + name);
    done += static_cast<size_t>(n);
  }
  return {};
}

namespace {

Status writeWhole(const std::string& path, std::string_view data, Io& io, bool replace) {
  AtomicOutput out;
  Status st = out.open(path, io);
  if (!st.ok()) return st;
  st = out.write(data);
  if (!st.ok()) return st;
  return replace ? out.commit() : out.commitAsNew();
}

}  // namespace

Status writeWholeFile(const std::string& path, std::string_view data, Io& io) {
  return writeWhole(path, data, io, true);
}

Status writeNewFile(const std::string& path, std::string_view data, Io& io) {
  return writeWhole(path, data, io, false);
}

Status writeAllAt(Io& io, int fd, off_t offset, std::string_view data, const std::string& name) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = io.pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno, "write " + name);
    }
    if (n == 0) return fail(ENOSPC, "write " + name);
    done += static_cast<size_t>(n);
  }
  return {};
}

Status readAllAt(Io& io, int fd, off_t offset, uint8_t* out, size_t n, const std::string& name) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = io.pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno, "read " + name);
    }
    if (got == 0) return fail(EIO, "read " + name + " (file too short)");
    done += static_cast<size_t>(got);
  }
  return {};
}

Status writeAt(int fd, const std::string& name, off_t offset, std::string_view data, Io& io) {
  Status st = writeAllAt(io, fd, offset, data, name);
  if (!st.ok()) return st;
  if (io.fsync(fd) != 0) return fail(errno, "sync " + name);
  return {};
}

Status readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  // Opened without waiting, so a pipe under the name cannot hang us;
  // only regular files are read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(errno, "open " + path);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, "open " + path);
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail(err, "read " + path);
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return fail(EFBIG, "read " + path);
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

std::string readReason(int error, std::string_view notRegular) {
  return error == EINVAL ? std::string(notRegular) : std::strerror(error);
}

std::string Status::readMessage() const { return ok() ? std::string() : what + ": " + readReason(error); }

bool isPipeOrDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

AtomicOutput::~AtomicOutput() { abandon(); }

Status AtomicOutput::open(const std::string& path, Io& io) {
  abandon();
  io_ = &io;
  path_ = writeTarget(path);
  failed_ = {};
  buffer_.clear();
  // What is under the name decides how it is written; a name that cannot
  // be looked at (an I/O error, a loop of links) is not taken for a free one.
  struct stat old {};
  const bool exists = io.stat(path_.c_str(), &old) == 0;
  if (!exists && errno != ENOENT && errno != ENOTDIR) return failed_ = fail(errno, "open " + path_);
  // A target that is not a regular file (a device, a pipe) is written in
  // place: renaming over it would replace the device.
  direct_ = exists && !S_ISREG(old.st_mode);
  if (direct_) {
    // A pipe without a reader is an error now, not a wait for ever.
    fd_ = io.open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd_ < 0) return failed_ = fail(errno, "open " + path_);
    int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return {};
  }
  // An output the user may not write is refused, as a shell redirection
  // would refuse it, rather than replaced behind the user's back.
  if (exists && io.access(path_.c_str(), W_OK) != 0) return failed_ = fail(errno, "open " + path_);
  // Created and entered in the table with the ending signals held back,
  // so no signal can come between and leave the temporary unknown.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, sig);
  ::sigprocmask(SIG_BLOCK, &ending, &before);
  Status st = createTemporary(io);
  if (st.ok()) registerTemporary();
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!st.ok()) return failed_ = st;
  // The new file keeps the read and write bits of the one it replaces
  // (never a set-user-ID bit on data the program wrote).
  if (exists && io.fchmod(fd_, old.st_mode & 0777) != 0) {
    int err = errno;
    abandon();
    return failed_ = fail(err, "chmod " + path_);
  }
  return {};
}

// NAME.XXXXXX with six random characters, as mkstemp makes it, created
// exclusively: an existing file of any kind under that name (a user's
// file, a planted link) is never opened, only another name tried.
Status AtomicOutput::createTemporary(Io& io) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::minstd_rand random(static_cast<unsigned>(std::random_device{}()) ^ static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = path_ + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    fd_ = io.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      tmp_ = name;
      return {};
    }
    if (errno != EEXIST) return fail(errno, "create " + name);
  }
  return fail(EEXIST, "create " + path_ + ".XXXXXX");
}

Status AtomicOutput::flushBuffer() {
  if (buffer_.empty()) return {};
  Status st = writeAll(*io_, fd_, buffer_, path_);
  buffer_.clear();
  if (!st.ok()) failed_ = st;
  return st;
}

Status AtomicOutput::write(std::string_view data) {
  if (fd_ < 0) return failed_.ok() ? fail(EBADF, "write " + path_) : failed_;
  if (!failed_.ok()) return failed_;
  // A piece of a whole block or more goes out as it is, uncopied; smaller
  // ones are gathered into blocks.
  if (buffer_.empty() && data.size() >= kWriteBlockBytes) {
    Status st = writeAll(*io_, fd_, data, path_);
    if (!st.ok()) failed_ = st;
    return st;
  }
  buffer_.append(data);
  if (buffer_.size() >= kWriteBlockBytes) return flushBuffer();
  return {};
}

Status AtomicOutput::commit() { return finish(true); }

Status AtomicOutput::commitAsNew() {
  if (direct_) {
    abandon();
    return failed_ = fail(EEXIST, "create " + path_);
  }
  return finish(false);
}

namespace {

// Gives the complete temporary the name to, which no file may have: a
// hard link fails on an existing name, and the temporary is then removed.
// Where the file system has no hard links, a rename that never replaces.
int claimName(Io& io, const std::string& tmp, const std::string& to) {
  if (io.link(tmp.c_str(), to.c_str()) == 0) {
    io.unlink(tmp.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return -1;
  return io.renameNoReplace(tmp.c_str(), to.c_str());
}

}  // namespace

Status AtomicOutput::finish(bool replace) {
  if (fd_ < 0) return failed_.ok() ? fail(EBADF, "write " + path_) : failed_;
  Status st = failed_.ok() ? flushBuffer() : failed_;
  if (st.ok() && !direct_ && io_->fsync(fd_) != 0) st = fail(errno, "sync " + path_);
  int fd = fd_;
  fd_ = -1;
  if (io_->close(fd) != 0 && st.ok()) st = fail(errno, "close " + path_);
  if (direct_) return st;
  if (st.ok() && replace && io_->rename(tmp_.c_str(), path_.c_str()) != 0) st = fail(errno, "rename " + tmp_);
  if (st.ok() && !replace && claimName(*io_, tmp_, path_) != 0) st = fail(errno, "create " + path_);
  if (!st.ok()) io_->unlink(tmp_.c_str());
  unregisterTemporary();
  tmp_.clear();
  if (!st.ok()) return st;
  st = syncFolder(path_, *io_);
  // A file that must be new is taken away again when its name may not
  // survive a power cut: the caller, told it failed, finds nothing made.
  if (!st.ok() && !replace) io_->unlink(path_.c_str());
  return st;
}

void AtomicOutput::abandon() {
  if (fd_ >= 0) {
    io_->close(fd_);
    fd_ = -1;
    if (!direct_ && !tmp_.empty()) io_->unlink(tmp_.c_str());
  }
  unregisterTemporary();
  tmp_.clear();
  buffer_.clear();
}

// Temporaries being written, for the signal handler of removeTemporariesOnSignals:
// fixed slots of plain characters, so the handler only reads memory and unlinks.
namespace {

constexpr int kTemporarySlots = 16;
constexpr size_t kTemporaryPathMax = 4096;
char gTemporaries[kTemporarySlots][kTemporaryPathMax];
volatile sig_atomic_t gTemporaryInUse[kTemporarySlots];

// Runs with every ending signal held back, so a second Ctrl+C cannot end
// the program half-way through the removals; the signal's own default
// action is restored only when they are done, and ends the program once
// the handler returns.
void removeTemporariesAndEnd(int sig) {
  for (int i = 0; i < kTemporarySlots; ++i)
    if (gTemporaryInUse[i]) ::unlink(gTemporaries[i]);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void AtomicOutput::registerTemporary() {
  if (tmp_.size() >= kTemporaryPathMax) return;
  for (int i = 0; i < kTemporarySlots; ++i)
    if (!gTemporaryInUse[i]) {
      std::memcpy(gTemporaries[i], tmp_.c_str(), tmp_.size() + 1);
      gTemporaryInUse[i] = 1;
      slot_ = i;
      return;
    }
}

void AtomicOutput::unregisterTemporary() {
  if (slot_ < 0) return;
  gTemporaryInUse[slot_] = 0;
  slot_ = -1;
}

void removeTemporariesOnSignals() {
  struct sigaction sa {};
  sa.sa_handler = removeTemporariesAndEnd;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&sa.sa_mask, sig);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

std::vector<std::string> temporariesOf(const std::string& target) {
  std::vector<std::string> found;
  const std::string dir = folderOf(target);
  const auto slash = target.rfind('/');
  const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return found;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() == leaf.size() + 7 && name.compare(0, leaf.size() + 1, leaf + ".") == 0)
      found.push_back(slash == std::string::npos ? name : (dir + "/").append(name));
  }
  ::closedir(d);
  return found;
}

std::vector<StrayTemporary> strayTemporariesIn(const std::string& folder,
                                               const std::function<bool(std::string_view name)>& owned,
                                               std::chrono::system_clock::time_point runStart) {
  std::vector<StrayTemporary> found;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return found;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() < 8 || name[name.size() - 7] != '.') continue;
    bool sixLettersOrDigits = true;
    for (char c : name.substr(name.size() - 6))
      sixLettersOrDigits = sixLettersOrDigits && std::isalnum(static_cast<unsigned char>(c));
    if (!sixLettersOrDigits || !owned(name.substr(0, name.size() - 7))) continue;
    const std::string path = folder == "." ? std::string(name) : folder + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto written =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (written >= runStart) continue;  // a write of this run, or of one running beside it
    found.push_back({path,
                     std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(now - written).count())});
  }
  ::closedir(d);
  std::sort(found.begin(), found.end(),
            [](const StrayTemporary& a, const StrayTemporary& b) { return a.path < b.path; });
  return found;
}

std::vector<StrayTemporary> strayTemporariesOf(const std::string& target,
                                               std::chrono::system_clock::time_point runStart) {
  const std::string file = writeTarget(target);
  const auto slash = file.rfind('/');
  const std::string leaf = slash == std::string::npos ? file : file.substr(slash + 1);
  return strayTemporariesIn(
      folderOf(file), [&](std::string_view name) { return name == leaf; }, runStart);
}

std::string ageText(long long seconds) {
  if (seconds < 120) return std::to_string(seconds) + " s";
  if (seconds < 120 * 60) return std::to_string(seconds / 60) + " min";
  if (seconds < 48 * 3600) return std::to_string(seconds / 3600) + " h";
  return std::to_string(seconds / 86400) + " d";
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace fileio
