#pragma once
// The tournament file: record 0 the header, then one 593-byte record per
// traveller of every round, board and section.  No screen here: progress
// is reported through callbacks and failures as fileio::Status.

#include <functional>
#include <span>
#include <string>

#include "fileio/fileio.hpp"
#include "scorer/header.hpp"
#include "scorer/settings.hpp"
#include "scorer/tournament_lock.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

enum class OpenOutcome {
  Opened,    // header read and checked
  Missing,   // no such file: creation may be offered
  Unusable,  // exists but cannot be used; message says why
};

// Why an existing file cannot be used as a tournament file.
enum class FileProblem {
  None,
  NotReadWrite,       // cannot be opened for reading and writing; error holds errno
  NotRegular,         // a folder or a device
  ShorterThanHeader,  // shorter than its header implies (or than a header)
  BadSections,        // 0 or more than 20 sections
  NoRounds,
  ReadFailed,  // error holds errno
};

struct OpenResult {
  OpenOutcome outcome = OpenOutcome::Missing;
  Header header;
  FileProblem problem = FileProblem::None;
  int error = 0;
};

// Opens the file for reading and writing and reads and checks its header:
// it must hold 1 to 20 sections and be at least as long as its header
// implies.  A file that exists but cannot be opened for reading and
// writing (read-only, a folder, no permission) is Unusable, never Missing.
OpenResult openTournament(const std::string& path, fileio::Io& io = fileio::systemIo());

// Checks a header against the size of its file.
FileProblem checkHeader(const Header& h, long long fileSize);

// Writes a new tournament file: the header and R*40*S zeroed travellers.
// Written whole to a temporary file, which then gets the name with
// link(2): an interruption never leaves a half-written tournament under
// the real name, and a file given that name meanwhile (by another scorer)
// is never replaced: the creation then fails with EEXIST.  With lock,
// the temporary is locked before it gets its name, so no other scorer
// can take the new file first; on failure the lock is released.
using CreateProgress = std::function<void(int round, int board)>;
fileio::Status createTournamentFile(const std::string& path, const Header& header, const CreateProgress& progress = {},
                                    fileio::Io& io = fileio::systemIo(), TournamentLock* lock = nullptr);

// Reads record 0 again into header and the travellers of the round into
// the store (reset to the header's section count first).
using LoadProgress = std::function<void(int board)>;
fileio::Status loadRound(const std::string& path, Header& header, int round, TravellerStore& store,
                         const LoadProgress& progress = {}, fileio::Io& io = fileio::systemIo());

// The travellers of one round lie one after another: roundBytes(S) bytes
// from roundOffset(S, round).  decodeRound fills the store (reset to S
// sections) from exactly those bytes, as loadRound does after its read.
size_t roundBytes(int sections);
size_t roundOffset(int sections, int round);
void decodeRound(std::span<const uint8_t> bytes, int sections, TravellerStore& store,
                 const LoadProgress& progress = {});

// Writes traveller (board, section) of the round back if it changed,
// under the journal (record_journal.hpp): a power cut leaves the record
// old or new, never torn.  On failure the traveller stays marked unsaved.
fileio::Status flushTraveller(const std::string& path, int round, int board, int section, TravellerStore& store,
                              fileio::Io& io = fileio::systemIo());

// Writes every unsaved traveller of the round back in one journaled
// write: each record with a write of its own and one sync of the file for
// all of them; the file then holds all of them or, whatever stops the
// write, none.  Only then are they marked saved.  On failure none of them
// is, and board and section name the first of them.
struct RoundFlush {
  fileio::Status status;
  int board = 0, section = 0;
  bool ok() const { return status.ok(); }
};
RoundFlush flushRound(const std::string& path, int round, TravellerStore& store, fileio::Io& io = fileio::systemIo());

// Rewrites record 0 from the header, journaled like a traveller.
fileio::Status saveHeader(const std::string& path, const Header& header, fileio::Io& io = fileio::systemIo());

// REZUDID.CFG: exactly one 132-byte settings block.
// A file of another length fails with EINVAL; length (if given) is then
// the number of bytes it holds.
fileio::Status readSettingsFile(const std::string& path, SettingsBlock& out, size_t* length = nullptr);
fileio::Status writeSettingsFile(const std::string& path, const SettingsBlock& block);
// Decodes the bytes of REZUDID.CFG; false (and block untouched) unless it is one whole record.
bool decodeSettingsFile(std::string_view bytes, SettingsBlock& block);

}  // namespace scorer
