#pragma once
// The movement file (.PNU, .PNV): for every section and board the
// seatings its traveller carries, one line per traveller row.  One
// reader and one writer serve the scorer's load and export, the
// designer's export and the board turn.
//
// A file is a sequence of board blocks, each:
//   000000000000000000000000000            (mark line, 27 zeros)
//   A section                              (section letter in column 1)
//    5 (board)   N    S    E    W Relay Table Round
//   seating lines, zero or more
// Seating lines are read in the standard form (columns 1-3 blank; fixed
// slices) or, in individual tournaments only, the compact form.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace movefile {

// Limits of the format: boards 1..40, at most 19 seating lines a block
// (a traveller's rows), competitor numbers 1..999.
inline constexpr int kMaxBoard = 40;
inline constexpr int kMaxSeatingLines = 19;
inline constexpr int kMaxCompetitor = 999;

inline constexpr std::string_view kMarkLine = "000000000000000000000000000";
inline constexpr std::string_view kBoardHeadings = " (board)   N    S    E    W Relay Table Round";

// Columns of a field in a seating line, counted from 1.
struct Columns {
  size_t first;
  size_t last;
  constexpr size_t width() const { return last - first + 1; }
};

// The standard form of a seating line: every number right-aligned to the
// last column of its field.  North is written in columns 1-14 and read
// from 10-14; columns 1-3 blank tell the standard form from the compact.
inline constexpr size_t kSeatingLineLength = 46;
inline constexpr Columns kNorthColumns{10, 14};
inline constexpr Columns kSouthColumns{15, 19};
inline constexpr Columns kEastColumns{20, 24};
inline constexpr Columns kWestColumns{25, 29};
inline constexpr Columns kRelayColumns{30, 34};
inline constexpr Columns kTableColumns{35, 40};
inline constexpr Columns kRoundColumns{41, 46};
static_assert(kRoundColumns.last == kSeatingLineLength);
// A competitor number takes at most this many digits.
inline constexpr size_t kCompetitorDigits = 3;
static_assert(kMaxCompetitor < 1000);

struct SeatingLine {
  int north = 0;  // pair number, or the North player
  int south = 0;  // individual only
  int east = 0;   // pair number, or the East player
  int west = 0;   // individual only
  int relay = 0;  // nonzero: the board is played at another table at the same time
  int table = 0;  // 0 when the scorer wrote the file; read only with ReadOptions::tableAndRound
  int round = 0;
  friend bool operator==(const SeatingLine&, const SeatingLine&) = default;
};

struct Block {
  int section = 1;  // 1 = "A"
  int board = 1;
  std::vector<SeatingLine> lines;  // in traveller row order
  friend bool operator==(const Block&, const Block&) = default;
};

// What the tournament decides about reading a file.
struct ReadOptions {
  int sections = 1;                 // the tournament's number of sections
  bool individual = false;          // South and West are read only in individual tournaments
  bool withoutFirstLineUp = false;  // "Bez 1. sestavy": leave out the lines of the first line-up
  // Seating lines a block may hold: a traveller's rows for the scorer; a
  // writer that checks a file it appends to allows what it writes itself.
  int maxSeatingLines = kMaxSeatingLines;
  // Read the Table and Round columns too (the scorer never needs them;
  // score entry at the tables does).  A short line or blank columns read
  // as 0, as in a file the scorer wrote; anything else but a whole number
  // 0..999 fails the block.  Compact lines have neither (0).
  bool tableAndRound = false;
};

enum class ReadOutcome {
  Loaded,       // every block read; blocks holds them in file order
  NotMovement,  // the first line is not the mark line
  BlockFailed,  // a block is badly formed; note says why (empty for a compact line in a pairs file)
};

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Loaded;
  std::vector<Block> blocks;
  std::string note;  // the director's note for a failed block
  int line = 0;      // 1-based line of the fault
};

// Called after each block that ends at a mark line with the running
// count of the load's "Nacteno" display (2 after the first such block).
using ReadProgress = std::function<void(int count)>;

// Reads a whole movement file.  Lines may end in CR LF or LF alone; a
// missing final line end is accepted.  Nothing outside the result is
// changed, so a file that fails part-way leaves the travellers alone.
ReadResult readMovement(std::string_view text, const ReadOptions& options, const ReadProgress& progress = {});

// Writer.  The single lines, without their line end:
std::string sectionLine(int section);              // "A section"
std::string boardLine(int board);                  // the board number before kBoardHeadings
std::string seatingLine(const SeatingLine& line);  // the standard form, 46 characters
// Mark line, section line and board line of a block (CR LF ends).
std::string formatBlockHead(int section, int board);
// One seating line in the standard form and CR LF.
std::string formatSeatingLine(const SeatingLine& line);
// Whole blocks, head and seating lines, one after another.
std::string formatMovement(std::span<const Block> blocks);

}  // namespace movefile
