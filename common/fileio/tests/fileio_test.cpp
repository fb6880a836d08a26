// Durability: a failure at any I/O step keeps the old file and is reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"

namespace fs = std::filesystem;

namespace {

// Fails the n-th write/fsync/close/rename call with the given errno.
class FailingIo : public fileio::Io {
 public:
  FailingIo(int failAt, int err) : failAt_(failAt), err_(err) {}
  int calls = 0;
  ssize_t write(int fd, const void* d, size_t n) override { return hit() ? -1 : fileio::Io::write(fd, d, n); }
  int fsync(int fd) override { return hit() ? -1 : fileio::Io::fsync(fd); }
  int close(int fd) override {
    if (hit()) {
      fileio::Io::close(fd);
      return -1;
    }
    return fileio::Io::close(fd);
  }
  int rename(const char* a, const char* b) override { return hit() ? -1 : fileio::Io::rename(a, b); }

 private:
  bool hit() {
    if (++calls == failAt_) {
      errno = err_;
      return true;
    }
    return false;
  }
  int failAt_, err_;
};

// Records the size of every write; fails the write numbered failAt (from 1) with ENOSPC.
class WriteSizes : public fileio::Io {
 public:
  explicit WriteSizes(int failAt = 0) : failAt_(failAt) {}
  std::vector<size_t> sizes;
  ssize_t write(int fd, const void* d, size_t n) override {
    sizes.push_back(n);
    if (static_cast<int>(sizes.size()) == failAt_) {
      errno = ENOSPC;
      return -1;
    }
    return fileio::Io::write(fd, d, n);
  }

 private:
  int failAt_;
};

std::string slurp(const std::string& p) {
  std::string s;
  EXPECT_TRUE(fileio::readWholeFile(p, s).ok());
  return s;
}

}  // namespace

TEST(WriteWholeFile, EveryInjectedFailureKeepsTheOldFileAndIsReported) {
  std::string path = fs::temp_directory_path() / ("whole_" + std::to_string(::getpid()));
  ASSERT_TRUE(fileio::writeWholeFile(path, "old contents").ok());
  // write, fsync, close, rename: fail each in turn.
  for (int step = 1; step <= 4; ++step) {
    for (int err : {ENOSPC, EIO}) {
      FailingIo io(step, err);
      auto st = fileio::writeWholeFile(path, "new contents", io);
      EXPECT_FALSE(st.ok()) << "step " << step;
      EXPECT_EQ(st.error, err);
      EXPECT_EQ(slurp(path), "old contents") << "step " << step;
      EXPECT_TRUE(fileio::temporariesOf(path).empty()) << "step " << step;
    }
  }
  FailingIo never(0, 0);
  EXPECT_TRUE(fileio::writeWholeFile(path, "new contents", never).ok());
  EXPECT_EQ(slurp(path), "new contents");
  fs::remove(path);
}

TEST(WriteWholeFile, DeviceTargetIsWrittenInPlaceAndFullDiskIsAnError) {
  EXPECT_TRUE(fileio::writeWholeFile("/dev/null", "x").ok());
  auto st = fileio::writeWholeFile("/dev/full", "x");
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(st.error, ENOSPC);
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST(ReadWholeFile, PipeIsRefusedInsteadOfWaitingForAWriter) {
  std::string fifo = fs::temp_directory_path() / ("rfifo_" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string s;
  EXPECT_EQ(fileio::readWholeFile(fifo, s).error, EINVAL);
  fs::remove(fifo);
}

TEST(ReadWholeFile, FolderIsAnErrorNotAnEmptyFile) {
  std::string s;
  auto st = fileio::readWholeFile("/", s);
  EXPECT_EQ(st.error, EISDIR);
  EXPECT_NE(st.message().find("open /"), std::string::npos);
}

TEST(WriteWholeFile, LinkToARegularFileIsWrittenThrough) {
  fs::path dir = fs::temp_directory_path() / ("link_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path target = dir / "target.txt", link = dir / "link.txt";
  ASSERT_TRUE(fileio::writeWholeFile(target.string(), "old").ok());
  fs::create_symlink(target, link);
  ASSERT_TRUE(fileio::writeWholeFile(link.string(), "new").ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(target.string()), "new");
  fs::remove_all(dir);
}

TEST(WriteWholeFile, PipeWithoutReaderFailsAndPlantedTemporaryLinkIsNotFollowed) {
  fs::path dir = fs::temp_directory_path() / ("special_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(fileio::writeWholeFile(fifo.string(), "x").error, ENXIO);

  fs::path victim = dir / "victim", out = dir / "out";
  ASSERT_TRUE(fileio::writeWholeFile(victim.string(), "keep").ok());
  fs::create_symlink(victim, dir / "out.tmp");  // a link under the name temporaries once had
  ASSERT_TRUE(fileio::writeWholeFile(out.string(), "new").ok());
  EXPECT_EQ(slurp(victim.string()), "keep");
  EXPECT_EQ(slurp(out.string()), "new");
  fs::remove_all(dir);
}

// The temporary gets a name of its own beside the target: a user's file
// called NAME.tmp is neither removed nor written, and nothing is left.
TEST(WriteWholeFile, TheTemporaryNeverTouchesAUsersFile) {
  fs::path dir = fs::temp_directory_path() / ("tmpname_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out.txt", users = dir / "out.txt.tmp";
  ASSERT_TRUE(fileio::writeWholeFile(users.string(), "the director's notes").ok());
  ASSERT_TRUE(fileio::writeWholeFile(out.string(), "new").ok());
  EXPECT_EQ(slurp(users.string()), "the director's notes");
  EXPECT_EQ(slurp(out.string()), "new");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2u);
  // While a write is under way its temporary is the one found beside the target.
  fileio::AtomicOutput open;
  ASSERT_TRUE(open.open(out.string()).ok());
  ASSERT_EQ(fileio::temporariesOf(out.string()).size(), 1u);
  EXPECT_NE(fileio::temporariesOf(out.string())[0], users.string());
  open.abandon();
  EXPECT_TRUE(fileio::temporariesOf(out.string()).empty());
  fs::remove_all(dir);
}

// A replaced output keeps its permission bits; a new one gets the usual
// ones (0666 less the umask).
TEST(WriteWholeFile, AReplacedFileKeepsItsPermissions) {
  fs::path dir = fs::temp_directory_path() / ("perms_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out.txt", fresh = dir / "fresh.txt";
  ASSERT_TRUE(fileio::writeWholeFile(out.string(), "old").ok());
  ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
  ASSERT_TRUE(fileio::writeWholeFile(out.string(), "new").ok());
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_TRUE(fileio::writeWholeFile(fresh.string(), "x").ok());
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  fs::remove_all(dir);
}

// Writes to a pipe opened without blocking: a full pipe is handed to the
// caller's wait (which may give up by throwing), and a reader that has
// gone away is an error, not a SIGPIPE death.
TEST(WriteAllWaiting, AFullPipeIsWaitedForThroughTheCaller) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
  const std::string data(1 << 20, 'p');  // far more than a pipe holds
  std::string received;
  int waits = 0;
  auto drain = [&](int fd) {
    EXPECT_EQ(fd, fds[1]);
    ++waits;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) received.append(buf, static_cast<size_t>(n));
  };
  EXPECT_TRUE(fileio::writeAllWaiting(fileio::systemIo(), fds[1], data, "PIPE", drain).ok());
  drain(fds[1]);
  EXPECT_GT(waits, 1);
  EXPECT_EQ(received, data);

  struct GiveUp {};
  EXPECT_THROW(fileio::writeAllWaiting(fileio::systemIo(), fds[1], data, "PIPE", [](int) { throw GiveUp{}; }), GiveUp);
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // put back also when abandoned
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(WriteAllWaiting, AReaderThatWentAwayIsAnError) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
  ::close(fds[0]);
  fileio::Status st = fileio::writeAllWaiting(fileio::systemIo(), fds[1], "text", "PIPE", {});
  EXPECT_EQ(st.error, EPIPE);
  EXPECT_NE(st.message().find("PIPE"), std::string::npos);
  ::close(fds[1]);
}

// While the handler removes the temporaries, a second Ctrl+C or a SIGTERM
// must wait: were it let through (or the handler reset on entry), it would
// end the program with a temporary still on disk.
TEST(RemoveTemporariesOnSignals, TheHandlerHoldsBackEveryEndingSignalUntilItIsDone) {
  const fs::path dir = fs::temp_directory_path() / ("suite_signals_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string target = (dir / "out.txt").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    fileio::removeTemporariesOnSignals();
    int faults = 0;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction now {};
      ::sigaction(sig, nullptr, &now);
      if (now.sa_handler == SIG_DFL || (now.sa_flags & SA_RESETHAND) != 0) ++faults;
      for (int other : {SIGTERM, SIGINT, SIGHUP})
        if (sigismember(&now.sa_mask, other) != 1) ++faults;
    }
    if (faults != 0) ::_exit(10 + faults);
    fileio::AtomicOutput out;
    if (!out.open(target).ok() || fileio::temporariesOf(target).size() != 1) ::_exit(2);
    ::raise(SIGINT);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
      << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal");
  EXPECT_TRUE(fileio::temporariesOf(target).empty());
  fs::remove_all(dir);
}

// A file that must be new never replaces one, even one made a moment
// before by another program: EEXIST, the old file as it was, no temporary.
TEST(WriteNewFile, AnExistingNameIsNeverReplaced) {
  const fs::path dir = fs::temp_directory_path() / ("newfile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string target = (dir / "OBNOVA01.MDF").string();
  ASSERT_TRUE(fileio::writeNewFile(target, "first").ok());
  const fileio::Status again = fileio::writeNewFile(target, "second");
  EXPECT_EQ(again.error, EEXIST);
  EXPECT_EQ(slurp(target), "first");
  EXPECT_TRUE(fileio::temporariesOf(target).empty());
  fs::remove_all(dir);
}

namespace {

// Fails one of the calls around the data of a whole-file write: the look
// at the old file, the check that it may be written, the copy of its
// permission bits, or the fsync of the folder once the new file has its name.
enum class Step { kStat, kAccess, kChmod, kFolderSync };

class FailingStep : public fileio::Io {
 public:
  FailingStep(Step step, int err) : step_(step), err_(err) {}
  int stat(const char* path, struct stat* out) override {
    return step_ == Step::kStat ? fail() : fileio::Io::stat(path, out);
  }
  int access(const char* path, int mode) override {
    return step_ == Step::kAccess ? fail() : fileio::Io::access(path, mode);
  }
  int fchmod(int fd, mode_t mode) override { return step_ == Step::kChmod ? fail() : fileio::Io::fchmod(fd, mode); }
  int open(const char* path, int flags, mode_t mode) override {
    const int fd = fileio::Io::open(path, flags, mode);
    if ((flags & O_DIRECTORY) != 0) folder_ = fd;
    return fd;
  }
  int fsync(int fd) override { return step_ == Step::kFolderSync && fd == folder_ ? fail() : fileio::Io::fsync(fd); }

 private:
  int fail() {
    errno = err_;
    return -1;
  }
  Step step_;
  int err_;
  int folder_ = -1;
};

struct StepCase {
  Step step;
  int error;
  const char* what;  // the start of the failure's description
  bool renamed;      // the new contents already under the name
};

}  // namespace

// A write is a success only when every step of it succeeded: each failure
// is reported with its reason, and before the rename the old file stays
// as it was; no temporary is ever left beside it.
TEST(WriteWholeFile, AFailureOfAnyStepAroundTheDataIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("steps_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.txt").string();
  const StepCase cases[] = {
      {Step::kStat, EIO, "open ", false},
      {Step::kAccess, EROFS, "open ", false},
      {Step::kChmod, EPERM, "chmod ", false},
      {Step::kFolderSync, EIO, "sync folder ", true},
  };
  for (const StepCase& c : cases) {
    ASSERT_TRUE(fileio::writeWholeFile(path, "old contents").ok());
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    FailingStep io(c.step, c.error);
    const fileio::Status st = fileio::writeWholeFile(path, "new contents", io);
    EXPECT_EQ(st.error, c.error) << c.what;
    EXPECT_EQ(st.what.rfind(c.what, 0), 0u) << st.what;
    EXPECT_EQ(slurp(path), c.renamed ? "new contents" : "old contents") << c.what;
    EXPECT_TRUE(fileio::temporariesOf(path).empty()) << c.what;
  }
  fs::remove_all(dir);
}

// A file that must be new whose folder cannot be synced once it has its
// name is a failure too, with nothing left under the name, and never
// EEXIST, which would send the caller on to another name as if this one
// were taken.
TEST(WriteNewFile, AFolderSyncThatFailsIsAFailureNotATakenName) {
  const fs::path dir = fs::temp_directory_path() / ("newsync_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string target = (dir / "OBNOVA01.MDF").string();
  FailingStep io(Step::kFolderSync, EIO);
  const fileio::Status st = fileio::writeNewFile(target, "movement", io);
  EXPECT_EQ(st.error, EIO);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fileio::temporariesOf(target).empty());
  fs::remove_all(dir);
}

// A streamed output goes to the file in writes of a whole block or more
// (the last one excepted), whether it comes in small pieces or in pieces
// larger than a block, with every byte in its place; a write that fails
// on the way still fails the output with its reason and keeps the old file.
TEST(AtomicOutput, StreamsInWholeBlocksAndAFailedBlockFailsTheOutput) {
  const fs::path dir = fs::temp_directory_path() / ("blocks_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.txt").string();
  constexpr size_t kBlock = fileio::AtomicOutput::kWriteBlockBytes;
  std::string expected;
  std::vector<std::string> pieces;
  for (size_t size : {size_t{1000}, kBlock / 3, kBlock + 17, size_t{5}, 2 * kBlock, kBlock - 1, size_t{40}}) {
    std::string piece(size, '\0');
    for (size_t i = 0; i < size; ++i) piece[i] = static_cast<char>('a' + (expected.size() + i) % 23);
    expected += piece;
    pieces.push_back(std::move(piece));
  }
  for (int failAt : {0, 2}) {
    ASSERT_TRUE(fileio::writeWholeFile(path, "old contents").ok());
    WriteSizes io(failAt);
    fileio::AtomicOutput out;
    ASSERT_TRUE(out.open(path, io).ok());
    fileio::Status st;
    for (const std::string& piece : pieces)
      if (st.ok()) st = out.write(piece);
    // A failed output is still committed, as the programs do: that fails too and removes the temporary.
    const fileio::Status committed = out.commit();
    if (st.ok()) st = committed;
    EXPECT_EQ(committed.error, st.error);
    if (failAt == 0) {
      ASSERT_TRUE(st.ok()) << st.message();
      EXPECT_EQ(slurp(path), expected);
      ASSERT_GE(io.sizes.size(), 2u);
      for (size_t i = 0; i + 1 < io.sizes.size(); ++i) EXPECT_GE(io.sizes[i], kBlock) << "write " << i;
      EXPECT_LT(io.sizes.size(), 1 + expected.size() / kBlock + 1);
    } else {
      EXPECT_EQ(st.error, ENOSPC);
      EXPECT_EQ(st.what, "write " + path);
      EXPECT_EQ(slurp(path), "old contents");
    }
    EXPECT_TRUE(fileio::temporariesOf(path).empty());
  }
  fs::remove_all(dir);
}
