// The journal of in-place record writes: a write stopped at any step, or
// torn inside a record, gives after the next open only whole records, all
// old or all new, and no journal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "scorer/crc32.hpp"
#include "tests/core/stopping_io.hpp"
#include "scorer/record_journal.hpp"
#include "scorer/tournament_file.hpp"

using namespace scorer;
using scorer::testing::StoppingIo;
namespace fs = std::filesystem;

namespace {

// A tournament file in a folder of its own, with a set of record writes ready for it. A test runs
// writeRecords, often through a StoppingIo that breaks off part way, then calls restartAndCheck to
// play the next open. Tests that go round several times call restore first, so each round starts
// from the same bytes.
struct JournalDir : ::testing::Test {
  fs::path dir;
  std::string lis;
  // The whole file before any write: the reference for every record that should be old.
  std::string before;
  std::vector<RecordWrite> writes;

  void SetUp() override {
    // Process number and test name keep tests that run side by side out of each other's files.
    dir = fs::temp_directory_path() / ("journal_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    lis = (dir / "T.LIS").string();
    Header h;
    h.setName("Journal");
    h.setRounds(1);
    h.setSections(1);
    h.setBoardsPerRound(kBoardsPerRound);
    ASSERT_TRUE(createTournamentFile(lis, h).ok());
    // Old bytes worth telling apart: every record filled with its number.
    std::string file = bytes();
    // The loop starts after record 0, so the header stays as it was created. Any byte of record 6,
    // for instance, becomes 6, so a record put back in the wrong place is noticed.
    for (size_t i = kRecordSize; i < file.size(); ++i) file[i] = static_cast<char>(i / kRecordSize);
    std::ofstream(lis, std::ios::binary | std::ios::trunc) << file;
    before = file;
    // The header, record 1, record 6 (across the first 4 KiB page: bytes
    // 3558-4150), its neighbour and the last record.
    for (long r : {0L, 1L, 6L, 7L, 40L}) {
      RecordWrite w;
      w.record = r;
      // The new bytes start at 0xA0 for the header and 0xC8 for record 40, well above the old fill
      // values. They change with the position, so shifted bytes show as well.
      for (size_t i = 0; i < kRecordSize; ++i) w.bytes[i] = static_cast<uint8_t>(0xA0 + r + i % 7);
      writes.push_back(w);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string bytes() const {
    std::string s;
    EXPECT_TRUE(fileio::readWholeFile(lis, s).ok());
    return s;
  }
  // Also takes away the journal that a stopped write leaves; otherwise the next round would begin
  // with the recovery data of the last one.
  void restore() {
    std::ofstream(lis, std::ios::binary | std::ios::trunc) << before;
    fs::remove(journalName(lis));
  }
  std::string record(const std::string& file, long r) const {
    return file.substr(static_cast<size_t>(r) * kRecordSize, kRecordSize);
  }

  // What the next open finds: every record whole, all old or all new, and no journal.
  JournalOutcome restartAndCheck(const std::string& what) {
    const JournalRecovery rec = recoverJournal(lis);
    EXPECT_TRUE(rec.status.ok()) << what << ": " << rec.status.message();
    EXPECT_FALSE(fs::exists(journalName(lis))) << what;
    const std::string after = bytes();
    EXPECT_EQ(after.size(), before.size()) << what;
    int fresh = 0, old = 0;
    for (const RecordWrite& w : writes) {
      const std::string now = record(after, w.record);
      if (now == std::string(w.bytes.begin(), w.bytes.end())) ++fresh;
      if (now == record(before, w.record)) ++old;
    }
    const int n = static_cast<int>(writes.size());
    // All of one kind is the whole promise: 3 new and 2 old would mean a write that was half kept.
    // A torn record matches neither and makes both counts fall short.
    EXPECT_TRUE(fresh == n || old == n) << what << ": " << fresh << " new and " << old << " old of " << n;
    // Records outside the write are never touched.
    for (long r = 0; r * static_cast<long>(kRecordSize) < static_cast<long>(after.size()); ++r) {
      bool written = false;
      for (const RecordWrite& w : writes) written = written || w.record == r;
      if (!written) {
        EXPECT_EQ(record(after, r), record(before, r)) << what << ": record " << r;
      }
    }
    return rec.outcome;
  }
};

}  // namespace

TEST_F(JournalDir, AWholeWriteLeavesTheNewRecordsAndNoJournal) {
  ASSERT_TRUE(writeRecords(lis, writes).ok());
  EXPECT_FALSE(hasJournal(lis));
  const std::string after = bytes();
  for (const RecordWrite& w : writes) EXPECT_EQ(record(after, w.record), std::string(w.bytes.begin(), w.bytes.end()));
  // The finished write removed its journal, so the next open has nothing to do.
  EXPECT_EQ(restartAndCheck("whole"), JournalOutcome::None);
}

TEST_F(JournalDir, AWriteStoppedAtEveryStepIsWholeAfterTheRestart) {
  // A first run without a stop counts the steps, so the loop below covers each of them even when
  // writeRecords gains or loses some.
  StoppingIo count;
  ASSERT_TRUE(writeRecords(lis, writes, count).ok());
  const int steps = count.calls;
  ASSERT_GT(steps, 2 * static_cast<int>(writes.size()));
  std::map<JournalOutcome, int> seen;
  for (int stop = 1; stop <= steps; ++stop) {
    restore();
    StoppingIo io;
    io.stopAt = stop;
    // Success may be reported only when the stop falls on one of the last two steps. Before that,
    // a stopped write has to tell its caller.
    EXPECT_FALSE(writeRecords(lis, writes, io).ok() && stop < steps - 1) << "step " << stop;
    ++seen[restartAndCheck("stopped at step " + std::to_string(stop) + " of " + std::to_string(steps))];
  }
  // Stops before the journal is whole, while the records are written, and
  // after they are synced.
  EXPECT_GT(seen[JournalOutcome::Damaged] + seen[JournalOutcome::None], 0);
  EXPECT_GT(seen[JournalOutcome::RolledBack], 0);
  EXPECT_GT(seen[JournalOutcome::AlreadyWritten], 0);
}

TEST_F(JournalDir, ARecordTornAnywhereIsWrittenBackWhole) {
  struct Tear {
    long record;
    size_t at;
  };
  std::vector<Tear> tears;
  // The tear is the number of bytes that still reach the disk: the first byte alone, 512, or all
  // but the last of the 593.
  for (long r : {0L, 1L, 6L, 40L})
    for (size_t at : {size_t{1}, size_t{512}, size_t{592}}) tears.push_back({r, at});
  // Record 6 starts at byte 3558, so 4096 - 3558 = 538 of its bytes lie in the first page. The
  // check below makes sure that the record really crosses over.
  const size_t page = 4096 - 6 * kRecordSize;  // where record 6 crosses into the second page
  ASSERT_LT(page, kRecordSize);
  tears.push_back({6, page});
  for (const Tear& t : tears) {
    restore();
    StoppingIo io;
    io.tearOffset = static_cast<off_t>(t.record * static_cast<long>(kRecordSize));
    io.tear = t.at;
    EXPECT_FALSE(writeRecords(lis, writes, io).ok());
    ASSERT_TRUE(io.stopped);
    // Read before the restart, because recovery puts the record right and the proof that it was
    // torn would be gone.
    const std::string torn = record(bytes(), t.record);
    EXPECT_NE(torn, record(before, t.record)) << "the tear is on disk before the restart";
    EXPECT_EQ(restartAndCheck("record " + std::to_string(t.record) + " torn at byte " + std::to_string(t.at)),
              JournalOutcome::RolledBack);
    // Records written in full before the tear go back too, so the file is the old one byte for
    // byte.
    EXPECT_EQ(bytes(), before);
  }
}

TEST_F(JournalDir, AJournalTornWhileWrittenIsDamagedAndTheFileUntouched) {
  // The size of a journal depends on the number of entries, not on what they hold, so blank ones
  // are enough to measure it.
  const size_t size = encodeJournal(std::vector<JournalEntry>(writes.size())).size();
  for (size_t at : {size_t{1}, size_t{512}, size / 2, size - 1}) {
    restore();
    StoppingIo io;
    io.tearJournal = true;
    io.tear = at;
    EXPECT_FALSE(writeRecords(lis, writes, io).ok());
    EXPECT_EQ(fs::file_size(journalName(lis)), at);
    // A journal that is not whole means that no record has been written yet, so recovery can drop
    // it and leave the file alone.
    EXPECT_EQ(restartAndCheck("journal torn at byte " + std::to_string(at)), JournalOutcome::Damaged);
    EXPECT_EQ(bytes(), before);
  }
}

// The journal's own removal lost (a power cut right after it): the
// records are all new on disk, so the next open keeps them.
TEST_F(JournalDir, AJournalWhoseRemovalDidNotLastKeepsTheNewRecords) {
  std::vector<JournalEntry> entries;
  for (const RecordWrite& w : writes) {
    JournalEntry e;
    e.record = w.record;
    e.oldImage = RecordBytes{};
    std::copy_n(before.begin() + w.record * static_cast<long>(kRecordSize), kRecordSize, e.oldImage.begin());
    // The checksum of the new bytes is how recovery tells that a record has already reached the
    // disk, without the journal holding those bytes.
    e.newCrc = crc32(w.bytes);
    entries.push_back(e);
  }
  ASSERT_TRUE(writeRecords(lis, writes).ok());
  const std::string written = bytes();
  // Written after writeRecords, which removes its own journal at the end. Every record now matches
  // its new checksum, so recovery must not put the old images back.
  std::ofstream(journalName(lis), std::ios::binary) << encodeJournal(entries);
  EXPECT_EQ(restartAndCheck("removal lost"), JournalOutcome::AlreadyWritten);
  EXPECT_EQ(bytes(), written);
}

TEST(JournalFormat, DecodesWhatItEncodesAndNothingDamaged) {
  std::vector<JournalEntry> entries(3);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].record = static_cast<long>(10 * i + 1);
    entries[i].oldImage.fill(static_cast<uint8_t>(i + 1));
    entries[i].newCrc = 0x12345678u + static_cast<uint32_t>(i);
  }
  const std::string good = encodeJournal(entries);
  ASSERT_EQ(good.size(), journal::kHeadSize + 3 * journal::kEntrySize + journal::kCommitSize);
  auto decode = [](const std::string& s) {
    return decodeJournal(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  };
  const auto back = decode(good);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*back)[i].record, entries[i].record);
    EXPECT_EQ((*back)[i].oldImage, entries[i].oldImage);
    EXPECT_EQ((*back)[i].newCrc, entries[i].newCrc);
  }
  // Any one byte changed, anywhere, and any length but the whole is refused.
  for (size_t at = 0; at < good.size(); at += 7) {
    std::string bad = good;
    // Flipping one bit makes sure that the byte differs from what it was.
    bad[at] = static_cast<char>(bad[at] ^ 0x10);
    EXPECT_FALSE(decode(bad).has_value()) << "byte " << at;
  }
  for (size_t len : {size_t{0}, size_t{19}, good.size() - journal::kCommitSize, good.size() - 1})
    EXPECT_FALSE(decode(good.substr(0, len)).has_value()) << len;
  EXPECT_FALSE(decode(good + '\0').has_value());
  // The encoder writes the repeated number without complaint and the checksums fit, so the decoder
  // has to look for it itself. The same goes for a journal without entries.
  entries[2].record = entries[0].record;
  EXPECT_FALSE(decode(encodeJournal(entries)).has_value()) << "a record named twice";
  EXPECT_FALSE(decode(encodeJournal({})).has_value()) << "no entries";
}

TEST(JournalFormat, CrcIsTheUsualOne) {
  const std::string text = "123456789";
  // The well-known check value of CRC-32 for these nine digits. A different polynomial would still
  // agree with itself when writing and reading, so only a fixed number shows the change.
  EXPECT_EQ(crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), 0xCBF43926u);
}

// The fuzzer starts from journals the reader takes as whole.
TEST(JournalFormat, TheSeedJournalsAreWhole) {
  // A seed that the decoder refuses would let the fuzzer start at the first check instead of
  // behind it, so a change of the journal format needs new seeds.
  for (const char* seed : {"one_traveller", "header_and_two_travellers"}) {
    std::string bytes;
    ASSERT_TRUE(
        fileio::readWholeFile(std::string(SUITE_SOURCE_DIR) + "/scorer/fuzz/corpus/journal_fuzz/" + seed, bytes).ok());
    EXPECT_TRUE(decodeJournal(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())).has_value())
        << seed;
  }
}
