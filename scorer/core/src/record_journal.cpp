#include "scorer/record_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "open_fd.hpp"
#include "scorer/crc32.hpp"

namespace scorer {

namespace {

using namespace journal;

constexpr char kHeadMagic[8] = {'R', 'Z', 'J', 'O', 'U', 'R', 'N', 'L'};
constexpr char kCommitMagic[8] = {'R', 'Z', 'C', 'O', 'M', 'M', 'I', 'T'};
constexpr size_t kHeadCount = 8, kHeadRecordSize = 12, kHeadCrc = 16;
constexpr size_t kCommitCount = 8, kCommitCrc = 12;
static_assert(kHeadCrc + 4 == kHeadSize, "the head ends with its CRC");
static_assert(kCommitCrc + 4 == kCommitSize, "the commit record ends with its CRC");
// Far more than a journal of the largest write (about 485 KB).
constexpr size_t kMaxJournalBytes = kHeadSize + kMaxEntries * kEntrySize + kCommitSize;

fileio::Status fail(int err, std::string what) { return fileio::Status{err == 0 ? EIO : err, std::move(what)}; }

uint32_t u32(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint32_t>(b[off]) | static_cast<uint32_t>(b[off + 1]) << 8 |
         static_cast<uint32_t>(b[off + 2]) << 16 | static_cast<uint32_t>(b[off + 3]) << 24;
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::span<const uint8_t> asBytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

off_t recordOffset(long record) { return static_cast<off_t>(record) * static_cast<off_t>(kRecordSize); }

std::string_view asText(const RecordBytes& r) { return {reinterpret_cast<const char*>(r.data()), r.size()}; }

// Writes the old images back and syncs the file; the journal goes only
// once they are on disk.
fileio::Status rollBack(fileio::Io& io, int fd, const std::string& path, const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) {
    fileio::Status s = fileio::writeAllAt(io, fd, recordOffset(e.record), asText(e.oldImage), path);
    if (!s.ok()) return s;
  }
  if (io.fsync(fd) != 0) return fail(errno, "sync " + path);
  return {};
}

fileio::Status removeJournal(fileio::Io& io, const std::string& path) {
  const std::string name = journalName(path);
  if (io.unlink(name.c_str()) != 0 && errno != ENOENT) return fail(errno, "remove " + name);
  return fileio::syncFolder(path, io);
}

}  // namespace

std::string journalName(const std::string& tournamentFile) { return tournamentFile + "-journal"; }

bool hasJournal(const std::string& path) {
  struct stat st {};
  return ::lstat(journalName(path).c_str(), &st) == 0;
}

std::string encodeJournal(const std::vector<JournalEntry>& entries) {
  std::string out(kHeadMagic, sizeof kHeadMagic);
  putU32(out, static_cast<uint32_t>(entries.size()));
  putU32(out, static_cast<uint32_t>(kRecordSize));
  putU32(out, crc32(asBytes(out)));
  for (const JournalEntry& e : entries) {
    const size_t start = out.size();
    putU32(out, static_cast<uint32_t>(e.record));
    out.append(asText(e.oldImage));
    putU32(out, e.newCrc);
    putU32(out, crc32(asBytes(std::string_view(out).substr(start))));
  }
  const uint32_t all = crc32(asBytes(out));
  out.append(kCommitMagic, sizeof kCommitMagic);
  putU32(out, static_cast<uint32_t>(entries.size()));
  putU32(out, all);
  return out;
}

std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeadSize + kCommitSize) return std::nullopt;
  if (std::memcmp(bytes.data(), kHeadMagic, sizeof kHeadMagic) != 0) return std::nullopt;
  if (u32(bytes, kHeadCrc) != crc32(bytes.first(kHeadCrc))) return std::nullopt;
  const uint32_t n = u32(bytes, kHeadCount);
  if (n < 1 || n > kMaxEntries || u32(bytes, kHeadRecordSize) != kRecordSize) return std::nullopt;
  if (bytes.size() != kHeadSize + n * kEntrySize + kCommitSize) return std::nullopt;
  const std::span<const uint8_t> commit = bytes.last(kCommitSize);
  const size_t body = bytes.size() - kCommitSize;
  if (std::memcmp(commit.data(), kCommitMagic, sizeof kCommitMagic) != 0 || u32(commit, kCommitCount) != n ||
      u32(commit, kCommitCrc) != crc32(bytes.first(body)))
    return std::nullopt;
  std::vector<JournalEntry> entries;
  std::set<long> seen;
  for (uint32_t i = 0; i < n; ++i) {
    const std::span<const uint8_t> e = bytes.subspan(kHeadSize + i * kEntrySize, kEntrySize);
    if (u32(e, kEntryCrc) != crc32(e.first(kEntryCrc))) return std::nullopt;
    JournalEntry entry;
    entry.record = static_cast<long>(u32(e, kEntryRecord));
    // A record named twice would make the write-back depend on order.
    if (!seen.insert(entry.record).second) return std::nullopt;
    std::copy_n(e.begin() + kEntryImage, kRecordSize, entry.oldImage.begin());
    entry.newCrc = u32(e, kEntryNewCrc);
    entries.push_back(entry);
  }
  return entries;
}

JournalRecovery recoverJournal(const std::string& path, fileio::Io& io) {
  JournalRecovery r;
  if (!hasJournal(path)) return r;
  const std::string name = journalName(path);
  std::string text;
  if (fileio::Status s = fileio::readWholeFile(name, text, kMaxJournalBytes); !s.ok() && s.error != EFBIG) {
    r.status = s;
    return r;
  }
  std::optional<std::vector<JournalEntry>> entries = decodeJournal(asBytes(text));
  const int fd = io.open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    r.status = fail(errno, "open " + path);
    return r;
  }
  Fd file(io, fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.status = fail(errno, "stat " + path);
    return r;
  }
  // A journal naming a record beyond the file's end belongs to no write of this file.
  if (entries && std::any_of(entries->begin(), entries->end(), [&](const JournalEntry& e) {
        return recordOffset(e.record) + static_cast<off_t>(kRecordSize) > st.st_size;
      }))
    entries.reset();
  if (!entries) {
    // The records are written only after the whole journal is on disk:
    // a journal that is not whole proves the file was never touched.
    r.outcome = JournalOutcome::Damaged;
    r.status = removeJournal(io, path);
    return r;
  }
  r.records = static_cast<int>(entries->size());
  bool allNew = true;
  for (const JournalEntry& e : *entries) {
    RecordBytes now{};
    if (fileio::Status s = fileio::readAllAt(io, fd, recordOffset(e.record), now.data(), now.size(), path); !s.ok()) {
      r.status = s;
      return r;
    }
    allNew = allNew && crc32(now) == e.newCrc;
  }
  if (allNew) {
    r.outcome = JournalOutcome::AlreadyWritten;
  } else {
    r.outcome = JournalOutcome::RolledBack;
    r.status = rollBack(io, fd, path, *entries);
    if (!r.status.ok()) return r;
  }
  r.status = file.close(path);
  if (!r.status.ok()) return r;
  r.status = removeJournal(io, path);
  return r;
}

fileio::Status writeRecords(const std::string& path, const std::vector<RecordWrite>& writes, fileio::Io& io) {
  if (writes.empty()) return {};
  // A journal of an earlier write that did not finish holds the only
  // true old images: the file is brought back before a new one is made.
  if (hasJournal(path)) {
    if (JournalRecovery left = recoverJournal(path, io); !left.status.ok()) return left.status;
  }
  const int fd = io.open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return fail(errno, "open " + path);
  Fd file(io, fd);
  std::vector<JournalEntry> entries;
  entries.reserve(writes.size());
  for (const RecordWrite& w : writes) {
    JournalEntry e;
    e.record = w.record;
    e.newCrc = crc32(w.bytes);
    if (fileio::Status s = fileio::readAllAt(io, fd, recordOffset(w.record), e.oldImage.data(), kRecordSize, path);
        !s.ok())
      return s;
    entries.push_back(e);
  }

  // The journal, whole and durable under its name, before any record changes.
  const std::string name = journalName(path);
  const int jfd = io.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (jfd < 0) return fail(errno, "create " + name);
  {
    Fd journalFile(io, jfd);
    fileio::Status s = fileio::writeAll(io, jfd, encodeJournal(entries), name);
    if (s.ok() && io.fsync(jfd) != 0) s = fail(errno, "sync " + name);
    if (s.ok()) s = journalFile.close(name);
    if (s.ok()) s = fileio::syncFolder(path, io);
    if (!s.ok()) {
      io.unlink(name.c_str());
      return s;
    }
  }

  fileio::Status s;
  for (const RecordWrite& w : writes) {
    s = fileio::writeAllAt(io, fd, recordOffset(w.record), asText(w.bytes), path);
    if (!s.ok()) break;
  }
  if (s.ok() && io.fsync(fd) != 0) s = fail(errno, "sync " + path);
  if (!s.ok()) {
    // Undone at once where the disk lets us; otherwise the journal stays
    // and the next open undoes it.
    if (rollBack(io, fd, path, entries).ok()) io.unlink(name.c_str());
    return s;
  }
  s = file.close(path);
  // Every record is on disk now: a journal whose removal does not last
  // is told apart at the next open by the records' new CRCs.
  io.unlink(name.c_str());
  return s;
}

}  // namespace scorer
