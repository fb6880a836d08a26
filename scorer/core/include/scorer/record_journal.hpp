#pragma once
// Records of the tournament file rewritten in place survive a power cut.
// A record is 593 bytes and many cross a 4 KiB page, so a cut during its
// write can leave it half old, half new.  Before any record is written,
// the old images of every record of the write go to NAME-journal (each
// with a CRC-32, closed by a commit record), which is synced with its
// folder; then the records are written and the file synced, and only then
// is the journal removed.  A journal found later is the proof of a write
// that did not finish: its old images are written back.
//
// Journal layout (little-endian):
//   head    20 bytes: "RZJOURNL", entry count n (u32), record size 593
//                     (u32), CRC-32 of the head's first 16 bytes
//   entry  605 bytes, n times: record number (u32), its old image (593),
//                     CRC-32 of the new image (u32), CRC-32 of the entry's
//                     first 601 bytes (u32)
//   commit  16 bytes: "RZCOMMIT", n again (u32), CRC-32 of everything
//                     before the commit record (u32)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

namespace journal {
constexpr size_t kHeadSize = 20;
constexpr size_t kEntryRecord = 0;
constexpr size_t kEntryImage = 4;
constexpr size_t kEntryNewCrc = kEntryImage + kRecordSize;
constexpr size_t kEntryCrc = kEntryNewCrc + 4;
constexpr size_t kEntrySize = kEntryCrc + 4;
constexpr size_t kCommitSize = 16;
// A round of 20 sections and the header: the most one write ever holds.
constexpr uint32_t kMaxEntries = 1 + kBoardsPerRound * kMaxSections;
static_assert(kEntrySize == 605, "an entry is a record number, an image and two CRCs");
}  // namespace journal

// The journal of a tournament file: its name + "-journal".
std::string journalName(const std::string& tournamentFile);

// One record to write: its number in the file and its new bytes.
struct RecordWrite {
  long record = 0;
  RecordBytes bytes{};
};

// One record as the journal keeps it.
struct JournalEntry {
  long record = 0;
  RecordBytes oldImage{};
  uint32_t newCrc = 0;
};

std::string encodeJournal(const std::vector<JournalEntry>& entries);
// The entries of a whole journal; none when the bytes are anything else
// (torn, damaged, empty, a record named twice).
std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const uint8_t> bytes);

// Writes the records in place under the journal (see above); the file's
// records are all old or all new whatever stops the write.  A journal
// left from before is recovered first.
fileio::Status writeRecords(const std::string& path, const std::vector<RecordWrite>& writes,
                            fileio::Io& io = fileio::systemIo());

enum class JournalOutcome {
  None,            // no journal
  RolledBack,      // the old images were written back
  AlreadyWritten,  // every record already held its new bytes: only the journal's removal had not lasted
  Damaged,         // not a whole journal: the write never began, the file is as it was; removed
};

struct JournalRecovery {
  JournalOutcome outcome = JournalOutcome::None;
  int records = 0;        // entries of a whole journal
  fileio::Status status;  // a journal that could not be read, written back or removed
};

// Brings the tournament file back to its state before an unfinished
// write.  Only the program holding the tournament's lock may call it: a
// journal of a write under way elsewhere would be undone.
JournalRecovery recoverJournal(const std::string& path, fileio::Io& io = fileio::systemIo());

// Whether a journal lies beside the tournament file.
bool hasJournal(const std::string& path);

}  // namespace scorer
