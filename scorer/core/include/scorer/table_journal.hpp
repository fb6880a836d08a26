#pragma once
// The table journal BASENAME.T<session>: every result the players
// confirmed at their table, appended and synced before they are told it
// is stored.  UTF-8 text, lines ended by LF.
//
//   head     STOLEK 1 <TAB> tournament file <TAB> session <TAB> CRC-32 of the
//            session's seatings (8 lower-case hex digits)
//   result   sequence <TAB> session <TAB> movement round <TAB> section <TAB>
//            board <TAB> table <TAB> NS pair <TAB> EW pair <TAB> contract
//            ("4SX", "3NT", "PASS", "-" for a score typed directly) <TAB>
//            declarer (N E S W, -) <TAB> tricks (0..13, -) <TAB> NS score
//            in points <TAB> local time <TAB> CRC-32 (8 lower-case hex
//            digits) of the line's bytes before this field, its TAB included
//
// Sequence numbers rise through the file; the later one wins for one
// board, section and table.  The time is for people only, never for order
// (a club laptop may have no clock service).  Only the last line can be
// torn by a crash (each line is synced before the next is written): a bad
// last line is dropped and told; a bad line anywhere else means the
// journal is damaged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/fileio.hpp"
#include "scorer/contract_score.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

namespace table_journal {
constexpr std::string_view kMagic = "STOLEK 1";
constexpr size_t kHeadFields = 4;
constexpr size_t kResultFields = 14;
constexpr size_t kMaxLine = 512;      // bytes of one line, its LF included
constexpr size_t kMaxTimeText = 32;   // the local time field
constexpr size_t kMaxFileName = 255;  // the tournament file named in the head
constexpr uint32_t kMaxSequence = 999999999;
constexpr int kMaxSession = 255;
constexpr int kMaxMovementRound = 99;
constexpr int kMaxTable = 99;
constexpr int kMaxCompetitor = 999;
constexpr int kMaxScore = 7600;  // 7NT redoubled, made with overtricks, vulnerable
constexpr size_t kMaxFileSize = size_t(64) << 20;
}  // namespace table_journal

// The journal of a tournament's session: BaseName + ".T" + session, in the
// tournament file's folder.
std::string tableJournalName(const std::string& tournamentFile, int session);

// The contract of a result as the players gave it.
struct TableContract {
  enum class Kind { Played, PassedOut, ScoreOnly };
  Kind kind = Kind::ScoreOnly;
  int level = 0;  // 1..7 when played
  Strain strain = Strain::Clubs;
  Doubling doubling = Doubling::None;
  friend bool operator==(const TableContract&, const TableContract&) = default;
};
// "4SX", "3NT", "7HXX", "PASS", "-".
std::string contractText(const TableContract& c);
std::optional<TableContract> parseContract(std::string_view text);

struct TableJournalHead {
  std::string tournamentFile;  // as named at start, no TAB or line end
  int session = 0;
  uint32_t seatingsCrc = 0;
  friend bool operator==(const TableJournalHead&, const TableJournalHead&) = default;
};

struct TableResult {
  uint32_t sequence = 0;
  int session = 0;
  int movementRound = 0;
  int section = 0;  // 1..20
  int board = 0;    // 1..40
  int table = 0;
  int nsPair = 0, ewPair = 0;
  TableContract contract;
  char declarer = '-';  // 'N', 'E', 'S', 'W', or '-' (passed out, score typed)
  int tricks = -1;      // 0..13 taken by declarer, -1 for "-"
  int nsScore = 0;      // points, from North-South's side
  std::string time;     // local time as written, information only
  friend bool operator==(const TableResult&, const TableResult&) = default;
};

// A line with its LF.  The caller gives fields within the bounds above.
std::string encodeTableJournalHead(const TableJournalHead& head);
std::string encodeTableResult(const TableResult& result);

struct TableJournalRead {
  std::optional<TableJournalHead> head;  // none: an empty journal, or only a torn head
  std::vector<TableResult> results;      // in file order
  bool tornTailDropped = false;          // the last line was torn and left out
  size_t wholeBytes = 0;                 // length of the lines kept
  int damagedLine = 0;                   // the first bad line that is not the last (from 1), or 0
  std::string damage;                    // what is wrong with it
  bool damaged() const { return damagedLine != 0; }
};
TableJournalRead decodeTableJournal(std::string_view bytes);

// What one line's bytes say is wrong with them, or nothing for a whole
// result line (for the reader and its fuzz target).
std::optional<TableResult> decodeTableResultLine(std::string_view line, std::string* why = nullptr);

// "X.T1: line 5 is damaged (its check sum does not match)".
std::string tableJournalDamage(const std::string& path, const TableJournalRead& read);

// Reads a journal from disk; ENOENT when there is none.
fileio::Status readTableJournal(const std::string& path, TableJournalRead& out);

// The latest result of each board, section and table (the highest
// sequence number), with how many results it replaced.
struct LatestTableResult {
  TableResult result;
  int replaced = 0;
};
std::vector<LatestTableResult> latestTableResults(const std::vector<TableResult>& results);

// CRC-32 of the session's seatings: North, East and relay flag of every
// line of every board and section, so a journal is never applied to
// travellers loaded from another movement.
uint32_t seatingsCrc(const TravellerStore& store);

// Appends results to one session's journal, each synced before append
// returns.  The journal is locked while open: a second writer is refused.
class TableJournalWriter {
 public:
  TableJournalWriter() = default;
  TableJournalWriter(const TableJournalWriter&) = delete;
  TableJournalWriter& operator=(const TableJournalWriter&) = delete;
  ~TableJournalWriter();

  // Opens the journal at path, creating it with head when it is missing
  // or holds no whole line.  What it held is read back into readBack; a
  // torn last line is cut off the file.  Refused (the file untouched):
  // a damaged journal, one whose head differs from head, one in use.
  fileio::Status open(const std::string& path, const TableJournalHead& head, TableJournalRead& readBack,
                      fileio::Io& io = fileio::systemIo());
  // Gives result the next sequence number, appends it and syncs.  A write
  // that fails is cut off again; if even that fails, every later append
  // is refused (the journal would hold a torn line before new ones).
  fileio::Status append(TableResult& result);
  uint32_t lastSequence() const { return last_; }
  bool isOpen() const { return fd_ >= 0; }
  void close();

 private:
  fileio::Io* io_ = nullptr;
  int fd_ = -1;
  std::string path_;
  off_t size_ = 0;
  uint32_t last_ = 0;
  bool broken_ = false;
};

}  // namespace scorer
