#pragma once
// The one movement the designer holds in memory: its counts and flags, the
// seating grid (tables x rounds), the competitor table and the board set
// table.  Pure data with the few rules every form relies on; no screen.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvo {

constexpr int kMaxTables = 30;
constexpr int kMaxRounds = 40;
constexpr int kMaxCompetitors = 100;
constexpr int kMaxSets = 40;
constexpr int kMaxBoardsInForm = 64;  // set count x boards per set in the creation form
constexpr int kMaxBoardNumber = 40;   // highest board a description or movement file may name
constexpr int kMaxTitleLength = 255;
constexpr int kMaxFileNameLength = 12;  // name and extension, 8.3
constexpr int kMaxNamePartLength = 8;
constexpr int kMaxExtensionPartLength = 4;  // with its dot
constexpr int16_t kProgramVersion = 42;

// The name shown for a movement made by "Vytvoreni" and not yet saved.
inline constexpr std::string_view kUnnamedMovement = "(Bezejmenne)";

// Who sits where at one table in one round.  Competitor indices 0..100
// (0 = nobody); in a pairs movement north holds the NS pair, east the EW
// pair, and south and west stay 0.
struct SeatingCell {
  uint8_t north = 0;
  uint8_t east = 0;
  uint8_t south = 0;
  uint8_t west = 0;
  uint8_t boardSet = 0;  // 0..40
  friend bool operator==(const SeatingCell&, const SeatingCell&) = default;
};

struct Competitor {
  int16_t number = 0;  // 1..999 for a real competitor; 0 for entry 0 (nobody)
  uint16_t predecessor = 0;
  uint16_t successor = 0;
  std::array<uint8_t, kMaxRounds> tableInRound{};  // table index for rounds 1..40
  bool present = true;
};

struct BoardSet {
  int16_t firstBoard = 0;
  int16_t lastBoard = 0;
  int16_t predecessor = 0;
  int16_t successor = 0;
};

enum class DescriptionType : char { Cyclic = 'C', General = 'G', SplitRound = 'R' };

struct Movement {
  std::string title;     // up to kMaxTitleLength characters
  std::string fileName;  // name plus extension of the file last saved or loaded, kept whole
  std::string namePart;  // that name split at its extension
  std::string extensionPart;
  DescriptionType descriptionType = DescriptionType::Cyclic;
  bool pairs = true;
  int16_t tableCount = 1;
  int16_t roundCount = 1;
  int16_t competitorCount = 2;
  int16_t setCount = 1;
  int16_t boardsPerSet = 1;
  int16_t extraRoundsPerGroup = 0;
  int16_t boardsPerRound = 1;
  int16_t skipRound = 1;  // 1 = no skip
  char sectionLetter = 'A';
  int16_t programVersion = kProgramVersion;

  bool exists = false;
  bool valid = false;
  bool saved = true;
  bool catalogLoaded = false;

  // Tables 1..30, rounds 1..40 (both from 1); out-of-range arguments throw
  // std::out_of_range: they are programming errors, never user input.
  SeatingCell& cell(int table, int round);
  const SeatingCell& cell(int table, int round) const;
  // Entries 0..100 and 0..40.
  Competitor& competitor(int index);
  const Competitor& competitor(int index) const;
  BoardSet& boardSet(int index);
  const BoardSet& boardSet(int index) const;

  std::array<std::array<SeatingCell, kMaxRounds>, kMaxTables> grid{};
  std::array<Competitor, kMaxCompetitors + 1> competitors{};
  std::array<BoardSet, kMaxSets + 1> sets{};
};

// The state of the program at start-up: no movement, nothing to save.
Movement startUpMovement();

// Two competitors a table in a pairs movement, four in an individual one.
int competitorCountFor(int tables, bool pairs);

// Setters that keep the invariants the rest of the designer relies on:
// counts within their bounds (false and nothing changed otherwise), the
// competitor count following the table count and the pairs flag.
bool setTableCount(Movement& m, int tables);
void setPairs(Movement& m, bool pairs);
// Boards in the set of one round: boards per set, divided among the rounds
// of a group for a split-round description.
int boardsPerRoundOf(const Movement& m);
// Keeps the first kMaxTitleLength characters.
void setTitle(Movement& m, std::string_view title);
// Sets the file name and its name and extension parts (an 8.3 name; longer
// parts are cut to their limits).
void setFileName(Movement& m, std::string_view fileName);

// A file name of the folder as the screens show it: in the suite's code
// page (Kamenicky), "?" for a character it lacks, for a byte that is no
// UTF-8 and for a control character.  The file itself keeps its name.
std::string shownFileName(std::string_view fileName);

// Screen texts of the header.
std::string bannerText(const Movement& m);
std::string summaryLine(const Movement& m);  // row 4 of the header
// "Stridani <name> neni ulozeno. Ulozit?" asked before the movement is replaced or the program ends.
std::string unsavedQuestion(const Movement& m);

}  // namespace talvo
