// The tournament file on disk: creation, loading, write-back, bad files and I/O faults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <vector>

#include "scorer/record_journal.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/tournament_lock.hpp"

using namespace scorer;
namespace fs = std::filesystem;

namespace {

struct TournamentDir : ::testing::Test {
  // Process id and test name together keep tests that run at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("tf_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string lis = (dir / "T.LIS").string();
  void SetUp() override {
    // A run that broke off may have left a folder of the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Entries can be removed only from a folder its owner may write to.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  // Static, so that ChangedRound can build its header while its members are being initialised.
  static Header header(int rounds, int sections) {
    Header h;
    h.setName("T");
    h.setRounds(rounds);
    h.setSections(sections);
    h.setBoardsPerRound(40);
    h.applySignature();
    return h;
  }
  std::string bytes() {
    std::string s;
    // A failed read is recorded but does not end the test; the caller then gets whatever was read.
    EXPECT_TRUE(fileio::readWholeFile(lis, s).ok());
    return s;
  }
};

// Fails every pwrite (or fsync) with the given errno.
class FailingWrites : public fileio::Io {
 public:
  // With onSync the writes succeed and the sync fails, otherwise every pwrite fails; the two are
  // never combined.
  explicit FailingWrites(int err, bool onSync) : err_(err), onSync_(onSync) {}
  ssize_t pwrite(int fd, const void* d, size_t n, off_t off) override {
    if (!onSync_) {
      errno = err_;
      return -1;
    }
    return fileio::Io::pwrite(fd, d, n, off);
  }
  int fsync(int fd) override {
    if (onSync_) {
      errno = err_;
      return -1;
    }
    return fileio::Io::fsync(fd);
  }

 private:
  int err_;
  bool onSync_;
};

}  // namespace

TEST_F(TournamentDir, CreateWritesHeaderAndZeroedTravellersOfExactSize) {
  Header h = header(2, 3);
  int calls = 0;
  ASSERT_TRUE(createTournamentFile(lis, h, [&](int, int) { ++calls; }).ok());
  // Progress is reported once per board of a round, 2 * 40 = 80 times, whatever the number of
  // sections.
  EXPECT_EQ(calls, 2 * 40);
  std::string b = bytes();
  // One header record and 2 * 40 * 3 = 240 travellers, 241 records of 593 bytes: 142913.
  ASSERT_EQ(static_cast<long long>(b.size()), tournamentFileSize(2, 3));
  EXPECT_EQ(0, std::memcmp(b.data(), h.bytes.data(), 593));
  for (size_t i = 593; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
  // The file is built under a temporary name, and none may be left once it has its real one.
  EXPECT_TRUE(fileio::temporariesOf(lis).empty());
  OpenResult r = openTournament(lis);
  EXPECT_EQ(r.outcome, OpenOutcome::Opened);
  EXPECT_EQ(r.header.bytes, h.bytes);
}

TEST_F(TournamentDir, FlushWritesOnlyChangedTravellerAtItsRecord) {
  Header h = header(2, 3);
  ASSERT_TRUE(createTournamentFile(lis, h).ok());
  TravellerStore store;
  ASSERT_TRUE(loadRound(lis, h, 2, store).ok());
  // Unchanged: the file is not even opened for writing.
  fs::permissions(lis, fs::perms::owner_read);
  // The file is read-only at this point, so for anyone but root a flush that opened it for writing
  // would fail.
  EXPECT_TRUE(flushTraveller(lis, 2, 2, 3, store).ok());
  fs::permissions(lis, fs::perms::owner_read | fs::perms::owner_write);

  Traveller& t = store.at(2, 3);
  t.lines[0].ns = 7;
  t.lines[0].ew = 8;
  // The flag is what decides whether a flush writes; code that edits a traveller has to clear it
  // or the change stays in memory.
  t.saved = false;
  ASSERT_TRUE(flushTraveller(lis, 2, 2, 3, store).ok());
  EXPECT_TRUE(t.saved);
  std::string b = bytes();
  // The header is record 0 and sections run fastest: (40 + 1) * 3 + 3 = 126, for one full round,
  // one board and the third section.
  const size_t at = 126 * 593;  // round 2, board 2, section C
  EXPECT_EQ(b[at + 3], 7);
  EXPECT_EQ(b[at + 3 + 4], 8);
  size_t nonzero = 0;
  for (size_t i = 593; i < b.size(); ++i) nonzero += b[i] != 0;
  // 7 and 8 each need only the low byte of their number, so exactly two bytes outside the header
  // may differ from zero.
  EXPECT_EQ(nonzero, 2u);

  TravellerStore again;
  ASSERT_TRUE(loadRound(lis, h, 2, again).ok());
  EXPECT_EQ(again.at(2, 3).lines[0].ns, 7);
  EXPECT_TRUE(again.at(2, 3).saved);
  TravellerStore round1;
  ASSERT_TRUE(loadRound(lis, h, 1, round1).ok());
  EXPECT_EQ(round1.at(2, 3).lines[0].ns, 0);
}

TEST_F(TournamentDir, FailedFlushKeepsTravellerUnsavedAndReportsTheError) {
  Header h = header(1, 1);
  ASSERT_TRUE(createTournamentFile(lis, h).ok());
  TravellerStore store;
  ASSERT_TRUE(loadRound(lis, h, 1, store).ok());
  store.at(1, 1).lines[0].ns = 3;
  store.at(1, 1).saved = false;
  // Data written but not synced does not count as saved, so a failing sync has to leave the flag
  // clear just as a failing write does.
  for (bool onSync : {false, true}) {
    FailingWrites io(ENOSPC, onSync);
    fileio::Status s = flushTraveller(lis, 1, 1, 1, store, io);
    EXPECT_EQ(s.error, ENOSPC);
    EXPECT_FALSE(store.at(1, 1).saved);
  }
  fs::permissions(lis, fs::perms::owner_read);
  if (::access(lis.c_str(), W_OK) != 0) {  // root may write anyway
    EXPECT_FALSE(flushTraveller(lis, 1, 1, 1, store).ok());
    EXPECT_FALSE(store.at(1, 1).saved);
  }
}

// Counts the calls that reach the file, and fails the n-th pwrite or the
// fsync (0: nothing fails).
class CountingIo : public fileio::Io {
 public:
  int pwrites = 0, fsyncs = 0, opens = 0;
  int failPwrite = 0;
  bool failSync = false;
  std::vector<size_t> sizes;
  int open(const char* path, int flags, mode_t mode) override {
    ++opens;
    return fileio::Io::open(path, flags, mode);
  }
  ssize_t pwrite(int fd, const void* d, size_t n, off_t off) override {
    // The count is raised before it is compared, so the first call is 1 and a failPwrite of 0
    // never matches. Only this one call fails; later ones go through, which lets an undo write the
    // old records back.
    if (++pwrites == failPwrite) {
      errno = EIO;
      return -1;
    }
    // A failed call is counted in pwrites but leaves no size here.
    sizes.push_back(n);
    return fileio::Io::pwrite(fd, d, n, off);
  }
  int fsync(int fd) override {
    ++fsyncs;
    if (failSync) {
      errno = EIO;
      return -1;
    }
    return fileio::Io::fsync(fd);
  }
};

// The largest round: every traveller of round 2 of 20 sections changed.
struct ChangedRound {
  Header h = TournamentDir::header(2, kMaxSections);
  TravellerStore store;
  std::string before;
  explicit ChangedRound(TournamentDir& d) {
    // createTournamentFile refuses a name that exists, and the cut-short test builds this struct
    // several times in one folder.
    fs::remove(d.lis);
    EXPECT_TRUE(createTournamentFile(d.lis, h).ok());
    EXPECT_TRUE(loadRound(d.lis, h, 2, store).ok());
    for (int b = 1; b <= kBoardsPerRound; ++b)
      for (int s = 1; s <= kMaxSections; ++s) {
        Traveller& t = store.at(b, s);
        // Board and section are written into the pair numbers (board 2, section 3 gives 2 and
        // 103), so a record that lands in another traveller's place is noticed.
        t.lines[0].ns = static_cast<int16_t>(b);
        t.lines[0].ew = static_cast<int16_t>(100 + s);
        t.lines[18].relay = 1;
        t.saved = false;
      }
    // The changes are only in the store so far, so this holds the old state of the file.
    before = d.bytes();
  }
  // The traveller's new record.
  std::string newRecord(int b, int s) const {
    RecordBytes rec = encodeTraveller(store.at(b, s));
    return std::string(rec.begin(), rec.end());
  }
};

TEST_F(TournamentDir, RoundWriteBackIsOneWritePerTravellerAndOneSync) {
  ChangedRound round(*this);
  CountingIo io;
  ASSERT_TRUE(flushRound(lis, 2, round.store, io).ok());
  EXPECT_EQ(io.fsyncs, 3) << "the journal, its folder and the tournament file, once each";
  EXPECT_FALSE(hasJournal(lis));
  // 40 boards times 20 sections is 800. The count is exact, so what goes into the journal does not
  // pass through pwrite.
  EXPECT_EQ(io.pwrites, kBoardsPerRound * kMaxSections);
  EXPECT_EQ(std::count(io.sizes.begin(), io.sizes.end(), kRecordSize), kBoardsPerRound * kMaxSections);
  const std::string after = bytes();
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= kMaxSections; ++s) {
      const long r = recordNumber(kMaxSections, 2, b, s);
      EXPECT_EQ(after.substr(static_cast<size_t>(r) * kRecordSize, kRecordSize), round.newRecord(b, s));
      EXPECT_TRUE(round.store.at(b, s).saved);
    }
  // The header and round 1 are as they were.
  const size_t round2 = static_cast<size_t>(recordNumber(kMaxSections, 2, 1, 1)) * kRecordSize;
  // Round 2 starts at record 801, after the header and the 800 travellers of round 1.
  EXPECT_EQ(after.substr(0, round2), round.before.substr(0, round2));
  // Nothing left to write: the file is not even opened.
  CountingIo again;
  EXPECT_TRUE(flushRound(lis, 2, round.store, again).ok());
  EXPECT_EQ(again.opens + again.pwrites + again.fsyncs, 0);
}

// A write-back cut short (the n-th write or the sync fails, as a full
// disk or a pulled stick does) is undone at once: every record holds its
// old bytes again, no journal is left, the first traveller is named and
// none is marked saved, so the next write-back writes them all again.
TEST_F(TournamentDir, RoundWriteBackCutShortLeavesEveryRecordOld) {
  struct Cut {
    int failPwrite;
    bool failSync;
  } cuts[] = {{1, false}, {2, false}, {401, false}, {800, false}, {0, true}};
  // The cuts hit the first, the second, a middle and the very last write, and finally the sync. By
  // then, n - 1 new records are already in the file and have to be undone.
  for (const Cut& c : cuts) {
    SCOPED_TRACE("write " + std::to_string(c.failPwrite) + (c.failSync ? " sync" : ""));
    ChangedRound round(*this);
    CountingIo io;
    io.failPwrite = c.failPwrite;
    // Every fsync made through this layer fails then, the journal's included, not just the one for
    // the tournament file.
    io.failSync = c.failSync;
    RoundFlush r = flushRound(lis, 2, round.store, io);
    EXPECT_EQ(r.status.error, EIO);
    // Even when write 401 fails, the first traveller is named, because undoing the round leaves
    // that one unwritten too.
    EXPECT_EQ(r.board, 1);
    EXPECT_EQ(r.section, 1);
    EXPECT_EQ(bytes(), round.before);
    EXPECT_FALSE(hasJournal(lis));
    for (int b = 1; b <= kBoardsPerRound; ++b)
      for (int s = 1; s <= kMaxSections; ++s) EXPECT_FALSE(round.store.at(b, s).saved);
    // A second attempt through the normal layer must succeed, so the failed one may leave nothing
    // behind that blocks it.
    ASSERT_TRUE(flushRound(lis, 2, round.store).ok());
  }
}

TEST_F(TournamentDir, BadFilesAreRefusedWithTheirReason) {
  auto write = [&](const std::string& data) { std::ofstream(lis, std::ios::binary | std::ios::trunc) << data; };
  struct Case {
    const char* what;
    std::string data;
    FileProblem problem;
  };
  Header twenty = header(1, 20), zero = header(1, 0), many = header(1, 21), good = header(2, 2);
  // The length is given explicitly, since a header may contain zero bytes that would end a C
  // string early.
  auto raw = [](const Header& h) { return std::string(reinterpret_cast<const char*>(h.bytes.data()), 593); };
  // The two files with a bad section count have room for at least one round, so it is not their
  // length that gets them refused. A count of 0 or 21 lies just outside 1 to 20. The last case
  // needs 2 * 40 * 2 = 160 travellers and has 159.
  std::vector<Case> cases = {
      {"empty", "", FileProblem::ShorterThanHeader},
      {"half a header", std::string(300, 'x'), FileProblem::ShorterThanHeader},
      {"0 sections", raw(zero) + std::string(593 * 40, '\0'), FileProblem::BadSections},
      {"21 sections", raw(many) + std::string(593 * 40 * 21, '\0'), FileProblem::BadSections},
      {"header only", raw(twenty), FileProblem::ShorterThanHeader},
      {"one record short", raw(good) + std::string(593 * (160 - 1), '\0'), FileProblem::ShorterThanHeader},
  };
  for (const auto& c : cases) {
    write(c.data);
    OpenResult r = openTournament(lis);
    EXPECT_EQ(r.outcome, OpenOutcome::Unusable) << c.what;
    EXPECT_EQ(r.problem, c.problem) << c.what;
    EXPECT_EQ(bytes(), c.data) << c.what << ": the file must not be touched";
    TravellerStore store;
    Header h;
    // Loading makes its own check and does not rely on openTournament having been called before.
    EXPECT_FALSE(loadRound(lis, h, 1, store).ok()) << c.what;
  }
  // The counterpart of the last case: the same header with all 160 records opens, so the one
  // missing record was the whole reason.
  write(raw(good) + std::string(593 * 160, '\0'));
  EXPECT_EQ(openTournament(lis).outcome, OpenOutcome::Opened);
}

TEST_F(TournamentDir, MissingIsOfferedForCreationButFolderAndReadOnlyAreNot) {
  EXPECT_EQ(openTournament(lis).outcome, OpenOutcome::Missing);
  // Something does exist under the name here, so offering to create the file would be wrong.
  fs::create_directory(lis);
  EXPECT_EQ(openTournament(lis).outcome, OpenOutcome::Unusable);
  fs::remove(lis);
  ASSERT_TRUE(createTournamentFile(lis, header(1, 1)).ok());
  fs::permissions(lis, fs::perms::owner_read);
  if (::access(lis.c_str(), W_OK) != 0) {
    OpenResult r = openTournament(lis);
    EXPECT_EQ(r.outcome, OpenOutcome::Unusable);
    EXPECT_EQ(r.problem, FileProblem::NotReadWrite);
  }
}

TEST_F(TournamentDir, FailedCreationLeavesNoFileUnderTheRealName) {
  // The first write succeeds, so a partly written temporary exists when the second one fails, and
  // it has to be removed.
  class FailSecondWrite : public fileio::Io {
   public:
    int n = 0;
    ssize_t write(int fd, const void* d, size_t len) override {
      if (++n == 2) {
        errno = ENOSPC;
        return -1;
      }
      return fileio::Io::write(fd, d, len);
    }
  } io;
  // 10 * 40 * 20 = 8000 travellers, enough that the file is not written in a single call.
  fileio::Status s = createTournamentFile(lis, header(10, 20), {}, io);
  EXPECT_EQ(s.error, ENOSPC);
  EXPECT_FALSE(fs::exists(lis));
  EXPECT_TRUE(fileio::temporariesOf(lis).empty());
}

// A new tournament file never replaces one that has the name already,
// also one made by another scorer while this one wrote its file; the
// temporary is locked before it gets the name.
TEST_F(TournamentDir, CreationNeverReplacesAFileMadeMeanwhile) {
  class OtherScorerFirst : public fileio::Io {
   public:
    std::string lis;
    bool lockedBeforeNamed = false;
    // Called at the moment the finished temporary is to get its real name. The hook first tries to
    // lock the temporary, which must be refused, and then puts another file under the real name.
    // link fails with EEXIST on an existing name, where a rename would silently replace it.
    int link(const char* from, const char* to) override {
      TournamentLock other;
      lockedBeforeNamed = other.acquire(from) == TournamentLock::Result::HeldElsewhere;
      std::ofstream(lis, std::ios::binary) << "the other scorer's tournament";
      return fileio::Io::link(from, to);
    }
  } io;
  io.lis = lis;
  TournamentLock lock;
  fileio::Status s = createTournamentFile(lis, header(1, 2), {}, io, &lock);
  EXPECT_EQ(s.error, EEXIST);
  EXPECT_TRUE(io.lockedBeforeNamed);
  EXPECT_EQ(bytes(), "the other scorer's tournament");
  EXPECT_TRUE(fileio::temporariesOf(lis).empty());
  // The lock was taken on the temporary, so it has to be given up when creation fails.
  EXPECT_FALSE(lock.holds(lis)) << "no lock kept on a file this scorer did not make";
  EXPECT_EQ(createTournamentFile(lis, header(1, 2)).error, EEXIST) << "nor on one there before";
  EXPECT_EQ(bytes(), "the other scorer's tournament");

  fs::remove(lis);
  ASSERT_TRUE(createTournamentFile(lis, header(1, 2), {}, fileio::systemIo(), &lock).ok());
  // A hard link names the same file, so the lock taken on the temporary still holds under the real
  // name, with no gap for another scorer to step in.
  EXPECT_TRUE(lock.holds(lis));
  TournamentLock other;
  EXPECT_EQ(other.acquire(lis), TournamentLock::Result::HeldElsewhere)
      << "the new file is this scorer's from the start";
  EXPECT_EQ(openTournament(lis).outcome, OpenOutcome::Opened);
  EXPECT_TRUE(fileio::temporariesOf(lis).empty());
}

TEST_F(TournamentDir, SettingsFileReadsOneRecordExactly) {
  std::string cfg = (dir / "REZUDID.CFG").string();
  SettingsBlock s;
  s.applyDefaults();
  s.setPrintFile("P.TXT");
  ASSERT_TRUE(writeSettingsFile(cfg, s).ok());
  EXPECT_EQ(fs::file_size(cfg), 132u);
  SettingsBlock back;
  ASSERT_TRUE(readSettingsFile(cfg, back).ok());
  EXPECT_EQ(back.bytes, s.bytes);
  // 100 bytes are fewer than the 132 of a full record, so reading must fail.
  std::ofstream(cfg, std::ios::binary | std::ios::trunc) << std::string(100, 'x');
  SettingsBlock untouched;
  EXPECT_FALSE(readSettingsFile(cfg, untouched).ok());
  // A failed read may not leave part of the short file in the caller's block.
  EXPECT_EQ(untouched.bytes, SettingsBlock{}.bytes);
}
