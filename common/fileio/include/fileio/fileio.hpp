#pragma once
// Durable file writing shared by every program.
//  - writeWholeFile: a file written whole goes to a temporary NAME.XXXXXX
//    (a fresh name, created exclusively) in the same folder, is flushed
//    and fsync'ed, renamed over NAME with NAME's permission bits, and the
//    folder is fsync'ed; on any failure before the rename the old file
//    stays, and any failure (the folder's fsync after the rename too) is
//    returned, never a success.  A target the user may not write is refused.  A target
//    that is a device or a pipe is written directly.
//  - writeAt: a record rewritten in place: one full pwrite, byte count
//    checked, fsync; writeAllAt the same without the fsync, for many
//    records made durable together.
// All I/O goes through the Io interface so tests can inject failures.

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// System calls used by the writers, every one that can fail a write
// (the folder's fsync after the rename included); the default forwards
// to POSIX.
class Io {
 public:
  virtual ~Io() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* data, size_t n);
  virtual ssize_t pwrite(int fd, const void* data, size_t n, off_t offset);
  virtual ssize_t pread(int fd, void* data, size_t n, off_t offset);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int link(const char* from, const char* to);
  virtual int renameNoReplace(const char* from, const char* to);  // renameat2 with RENAME_NOREPLACE
  virtual int unlink(const char* path);
  virtual int fchmod(int fd, mode_t mode);
  virtual int stat(const char* path, struct stat* out);
  virtual int access(const char* path, int mode);
};
Io& systemIo();

// Result of an operation: 0 or an errno value, with a short description.
struct Status {
  int error = 0;
  std::string what;  // the operation and file that failed
  bool ok() const { return error == 0; }
  std::string message() const;      // what + ": " + strerror(error)
  std::string readMessage() const;  // the same with readReason(error)
};

// The file a whole-file write replaces: a symbolic link to a regular file
// is written through (the file it names is replaced and the link stays),
// so /dev/stdout redirected to a file is never replaced by a plain file.
std::string writeTarget(const std::string& path);

// Writes all of data to fd, retrying short writes and EINTR.
Status writeAll(Io& io, int fd, std::string_view data, const std::string& name);

// Writes all of data to fd, an output opened without blocking (a pipe, a
// device): whenever it takes no more, waitWritable(fd) is called, which
// returns once it can take more again or throws to abandon the output
// (without one, the write simply waits).
// A reader that has gone away gives EPIPE, never a SIGPIPE death.
Status writeAllWaiting(Io& io, int fd, std::string_view data, const std::string& name,
                       const std::function<void(int fd)>& waitWritable);

Status writeWholeFile(const std::string& path, std::string_view data, Io& io = systemIo());

// The same for a file that must be new: written whole under a temporary
// name and given its name only when no file has it, even one made a moment
// before by another program (error EEXIST, nothing changed, the temporary
// removed).  On a file system without hard links the name is claimed with
// a rename that never replaces.  A folder that cannot be synced once the
// file has its name fails the write, and the file is removed again.
Status writeNewFile(const std::string& path, std::string_view data, Io& io = systemIo());

// Writes all of data at offset of an open file (retrying short writes
// and EINTR), without syncing: for a caller that writes many records and
// syncs once after the last.
Status writeAllAt(Io& io, int fd, off_t offset, std::string_view data, const std::string& name);

// Reads exactly n bytes at offset of an open file (retrying short reads
// and EINTR); a file that ends before is EIO.
Status readAllAt(Io& io, int fd, off_t offset, uint8_t* out, size_t n, const std::string& name);

// Writes data at offset of an open file and fsyncs it.
Status writeAt(int fd, const std::string& name, off_t offset, std::string_view data, Io& io = systemIo());

// Makes the names in the folder of path (a file made, renamed or removed
// there) durable: an fsync of the folder.  File systems whose folders
// cannot be opened or synced are passed over.
Status syncFolder(const std::string& path, Io& io = systemIo());

// Reads a whole file (up to maxBytes; larger files give EFBIG).  Only a
// regular file is read: a pipe, a device or a socket under the name is
// refused with EINVAL (opened without waiting, so a pipe cannot hang the
// program), a folder with EISDIR.
Status readWholeFile(const std::string& path, std::string& out, size_t maxBytes = size_t(1) << 30);

// The reason a file could not be read, for a message: the refused kind
// (EINVAL from readWholeFile and InputFile) as notRegular, in the
// program's language; any other error as the system words it.
std::string readReason(int error, std::string_view notRegular = "not a regular file");

// True when path names a pipe, a device or a socket; found without
// opening it.
bool isPipeOrDevice(const std::string& path);

// Streams output to a file written whole: the same temporary-and-rename
// rule as writeWholeFile, for outputs too large to hold in memory.
class AtomicOutput {
 public:
  // Writes of at least this size: fewer, larger writes leave the kernel
  // less to do per byte (a third less system time than 64 KiB blocks on a
  // 390 MB output).
  static constexpr size_t kWriteBlockBytes = size_t(1) << 20;

  AtomicOutput() = default;
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;
  ~AtomicOutput();  // abandons (removes the temporary) unless committed

  Status open(const std::string& path, Io& io = systemIo());
  Status write(std::string_view data);  // buffered into blocks of kWriteBlockBytes
  Status commit();                      // flush, fsync, rename, fsync folder
  // The same for a file that must not replace one made meanwhile: the
  // name is given with link(2), and a name taken fails with EEXIST (the
  // other file kept, the temporary removed).
  Status commitAsNew();
  void abandon();
  // The temporary being written (-1 when none), for a lock taken on it
  // before it gets its name.
  int descriptor() const { return fd_; }

 private:
  Status finish(bool replace);
  Status flushBuffer();
  Status createTemporary(Io& io);
  void registerTemporary();
  void unregisterTemporary();
  Io* io_ = nullptr;
  int slot_ = -1;  // in the table removeTemporariesOnSignals empties
  int fd_ = -1;
  bool direct_ = false;  // device or pipe: written in place
  std::string path_, tmp_;
  std::string buffer_;
  Status failed_;
};

// The temporaries of target that are lying beside it (NAME.XXXXXX): none
// once a write has ended, whichever way it ended.
std::vector<std::string> temporariesOf(const std::string& target);

// A temporary that a write cut short (SIGKILL, a power cut) left behind:
// NAME.XXXXXX with six letters or digits, last written before the run
// that finds it began.  Programs name them with their age and leave them
// alone: never removed, never read.
struct StrayTemporary {
  std::string path;
  long long ageSeconds = 0;
};
// Those of the file target (its link's target, as writes make them).
std::vector<StrayTemporary> strayTemporariesOf(const std::string& target,
                                               std::chrono::system_clock::time_point runStart);
// Those in folder of every file whose name owned accepts.
std::vector<StrayTemporary> strayTemporariesIn(const std::string& folder,
                                               const std::function<bool(std::string_view name)>& owned,
                                               std::chrono::system_clock::time_point runStart);
// An age in whole units: "40 s", "12 min", "5 h", "3 d".
std::string ageText(long long seconds);

// Every program calls this first: a file-size limit ("ulimit -f") then
// fails the write with EFBIG, reported like a full disk with the old file
// kept, instead of killing the program with SIGXFSZ mid-write.
void ignoreFileSizeSignal();

// For programs without a terminal of their own (tessaron, melvorin):
// SIGTERM, SIGINT and SIGHUP remove every temporary being written, then
// end the program as the signal would.  (The interactive programs end
// through their console, which unwinds and abandons the temporaries.)
void removeTemporariesOnSignals();

}  // namespace fileio
