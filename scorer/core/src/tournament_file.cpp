/*
 * Opens, creates, loads and updates the tournament file, a header record followed by traveller
 * records of the same size, and handles the one-record settings file. Loading checks a freshly
 * read header, fetches a round in one read and decodes it into the store with its travellers
 * marked saved. Flushing goes the other way: travellers whose saved flag is clear are encoded and
 * handed to writeRecords, and the flag is set only once that succeeds. A new tournament file is
 * built in full before it is committed under its name.
 */
#include "scorer/tournament_file.hpp"

#include "open_fd.hpp"
#include "scorer/record_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>

namespace scorer {

namespace {

// Zero becomes EIO, so a failure still carries an error number when errno was not set.
fileio::Status fail(int err, std::string what) { return fileio::Status{err == 0 ? EIO : err, std::move(what)}; }

off_t recordOffset(long record) { return static_cast<off_t>(record) * static_cast<off_t>(kRecordSize); }

}  // namespace

// The order matters: the size shows that a header exists, and the section and round counts are
// checked before the expected size is computed from them. A file longer than expected is accepted.
FileProblem checkHeader(const Header& h, long long fileSize) {
  if (fileSize < static_cast<long long>(kRecordSize)) return FileProblem::ShorterThanHeader;
  if (h.sections() < 1 || h.sections() > kMaxSections) return FileProblem::BadSections;
  if (h.rounds() < 1) return FileProblem::NoRounds;
  if (fileSize < tournamentFileSize(h.rounds(), h.sections())) return FileProblem::ShorterThanHeader;
  return FileProblem::None;
}

OpenResult openTournament(const std::string& path, fileio::Io& io) {
  OpenResult r;
  // Opening for both reading and writing makes a file that cannot be written show up now and not
  // at the first save.
  int fd = io.open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    int err = errno;
    // A missing file gets its own outcome, so the caller can tell it from one that exists but
    // cannot be used.
    if (err == ENOENT) {
      r.outcome = OpenOutcome::Missing;
      return r;
    }
    r.outcome = OpenOutcome::Unusable;
    // Opening a directory for writing fails with EISDIR, hence the separate problem.
    r.problem = err == EISDIR ? FileProblem::NotRegular : FileProblem::NotReadWrite;
    r.error = err;
    return r;
  }
  Fd file(io, fd);
  // Set ahead of the checks, so each early return below only has to name its problem.
  r.outcome = OpenOutcome::Unusable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.problem = FileProblem::NotRegular;
    return r;
  }
  if (st.st_size < static_cast<off_t>(kRecordSize)) {
    r.problem = FileProblem::ShorterThanHeader;
    return r;
  }
  fileio::Status s = fileio::readAllAt(io, fd, 0, r.header.bytes.data(), kRecordSize, path);
  if (!s.ok()) {
    r.problem = FileProblem::ReadFailed;
    r.error = s.error;
    return r;
  }
  r.problem = checkHeader(r.header, st.st_size);
  if (r.problem == FileProblem::None) r.outcome = OpenOutcome::Opened;
  return r;
}

fileio::Status createTournamentFile(const std::string& path, const Header& header, const CreateProgress& progress,
                                    fileio::Io& io, TournamentLock* lock) {
  fileio::AtomicOutput out;
  fileio::Status s = out.open(path, io);
  if (!s.ok()) return s;
  s = out.write(std::string_view(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize));
  // Encoded once and written for each board and section of each round. With 2 rounds and 3
  // sections, that is 2 * 40 * 3 = 240 records after the header.
  const RecordBytes empty = encodeTraveller(Traveller{});
  const std::string_view emptyRecord(reinterpret_cast<const char*>(empty.data()), kRecordSize);
  // Rounds, boards and sections nest in the order in which decodeRound expects the records. The
  // first failed write ends all three loops.
  for (int r = 1; r <= header.rounds() && s.ok(); ++r)
    for (int b = 1; b <= kBoardsPerRound && s.ok(); ++b) {
      for (int sec = 1; sec <= header.sections() && s.ok(); ++sec) s = out.write(emptyRecord);
      if (progress) progress(r, b);
    }
  if (!s.ok()) return s;
  // The lock is taken on the open output before the commit, so the file is already locked when it
  // appears under its name. Only a lock held elsewhere stops the creation; a Failed result does
  // not.
  if (lock != nullptr && lock->acquireOpen(out.descriptor(), path) == TournamentLock::Result::HeldElsewhere)
    return fail(EWOULDBLOCK, "lock " + path);
  s = out.commitAsNew();
  if (!s.ok() && lock != nullptr) lock->release();
  return s;
}

fileio::Status loadRound(const std::string& path, Header& header, int round, TravellerStore& store,
                         const LoadProgress& progress, fileio::Io& io) {
  // Opened without waiting: a pipe under the name is refused, not waited on.
  int fd = io.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return fail(errno, "open " + path);
  Fd file(io, fd);
  struct stat kind {};
  // A directory passes this test and is turned away by the read below, with the system's own
  // error.
  if (::fstat(fd, &kind) == 0 && !S_ISREG(kind.st_mode) && !S_ISDIR(kind.st_mode)) return fail(EINVAL, "open " + path);
  // Read into a local header, so the caller's stays as it was if the file turns out unusable.
  Header fresh;
  fileio::Status s = fileio::readAllAt(io, fd, 0, fresh.bytes.data(), kRecordSize, path);
  if (!s.ok()) return s;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno, "stat " + path);
  if (checkHeader(fresh, st.st_size) != FileProblem::None) return fail(EINVAL, "check " + path);
  if (round < 1 || round > fresh.rounds()) return fail(EINVAL, path + ": no round " + std::to_string(round));
  // From here the caller has the new header, even if reading the round then fails.
  header = fresh;
  const int sections = header.sections();
  // One read for the whole round: 40*S records lie one after another.
  std::vector<uint8_t> buf(roundBytes(sections));
  // The store is not touched until the whole round is in memory, so a failed read leaves the old
  // round in place.
  s = fileio::readAllAt(io, fd, static_cast<off_t>(roundOffset(sections, round)), buf.data(), buf.size(), path);
  if (!s.ok()) return s;
  decodeRound(buf, sections, store, progress);
  return file.close(path);
}

size_t roundBytes(int sections) { return static_cast<size_t>(kBoardsPerRound * sections) * kRecordSize; }

// With 3 sections a round takes 120 records, so round 2 starts at record 121, record 0 being the
// header.
size_t roundOffset(int sections, int round) {
  return static_cast<size_t>(recordOffset(recordNumber(sections, round, 1, 1)));
}

// The caller must pass at least roundBytes(sections) bytes, as the length is not checked here.
void decodeRound(std::span<const uint8_t> bytes, int sections, TravellerStore& store, const LoadProgress& progress) {
  store.reset(sections);
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    BoardSlot& slot = store.slot(b);
    slot.resultCount = slot.adjustedNS = slot.adjustedEW = 0;
    for (int sec = 1; sec <= sections; ++sec) {
      // Sections of one board lie side by side: with 3 sections, board 2 section 3 is at index 1 *
      // 3 + 2 = 5.
      size_t at = static_cast<size_t>((b - 1) * sections + (sec - 1)) * kRecordSize;
      Traveller& t = store.at(b, sec);
      t = decodeTraveller(std::span<const uint8_t, kRecordSize>(bytes.data() + at, kRecordSize));
      // decodeTraveller leaves the flag clear; without this the next flush would write the whole
      // round back.
      t.saved = true;
    }
    if (progress) progress(b);
  }
}

fileio::Status flushTraveller(const std::string& path, int round, int board, int section, TravellerStore& store,
                              fileio::Io& io) {
  Traveller& t = store.at(board, section);
  if (t.saved) return {};
  fileio::Status s =
      writeRecords(path, {RecordWrite{recordNumber(store.sections(), round, board, section), encodeTraveller(t)}}, io);
  // After a failed write the flag stays clear, so the next flush tries again.
  if (s.ok()) t.saved = true;
  return s;
}

RoundFlush flushRound(const std::string& path, int round, TravellerStore& store, fileio::Io& io) {
  RoundFlush r;
  std::vector<RecordWrite> writes;  // in record order
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s)
      if (!store.at(b, s).saved) {
        // Notes the first unsaved traveller, which tells the caller a place if the joint write
        // fails.
        if (writes.empty()) std::tie(r.board, r.section) = std::pair(b, s);
        writes.push_back(RecordWrite{recordNumber(store.sections(), round, b, s), encodeTraveller(store.at(b, s))});
      }
  if (writes.empty()) return r;
  // One journaled write: the file holds all of them or none.
  r.status = writeRecords(path, writes, io);
  if (!r.ok()) return r;
  // Travellers that were not in the write were saved already, so all can be marked.
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s) store.at(b, s).saved = true;
  // A fresh value drops the place noted above, which only matters on failure.
  return RoundFlush{};
}

// The header is record 0.
fileio::Status saveHeader(const std::string& path, const Header& header, fileio::Io& io) {
  return writeRecords(path, {RecordWrite{0, header.bytes}}, io);
}

// The size must match exactly; otherwise the block is left unchanged.
bool decodeSettingsFile(std::string_view bytes, SettingsBlock& block) {
  if (bytes.size() != SettingsBlock::kSize) return false;
  std::copy(bytes.begin(), bytes.end(), block.bytes.begin());
  return true;
}

fileio::Status readSettingsFile(const std::string& path, SettingsBlock& out, size_t* length) {
  std::string data;
  fileio::Status s = fileio::readWholeFile(path, data, 1 << 20);
  // Set before either error return, so the caller also learns the length of a file that is
  // refused.
  if (length != nullptr) *length = data.size();
  if (!s.ok()) return s;
  // Anything but one whole record is no settings file of ours: a longer
  // one may be another program's file under the name.
  if (!decodeSettingsFile(data, out)) return fail(EINVAL, path + " is not one settings record");
  return {};
}

fileio::Status writeSettingsFile(const std::string& path, const SettingsBlock& block) {
  return fileio::writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(block.bytes.data()),
                                                       block.bytes.size()));
}

}  // namespace scorer
