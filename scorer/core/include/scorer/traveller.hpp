#pragma once
// A traveller: one board as played in one section in one round, up to 19
// result lines.  The same 593-byte layout is the record of the tournament
// file; in memory the fields are decoded (percentages as double,
// matchpoints as full integers).

#include <array>
#include <optional>
#include <string>
#include <cstdint>
#include <span>
#include <vector>

#include "scorer/header.hpp"

namespace scorer {

// Result kind of one side of a line, stored as its byte.  A byte beyond
// Adjusted40 comes only from a damaged record; it is kept as read so it
// can be reported (checkTraveller) and written back unchanged.
enum class ResultKind : uint8_t { None = 0, Played = 1, Adjusted60 = 2, Adjusted50 = 3, Adjusted40 = 4 };

constexpr uint8_t byteOf(ResultKind k) { return static_cast<uint8_t>(k); }
constexpr bool isKnown(ResultKind k) { return byteOf(k) <= byteOf(ResultKind::Adjusted40); }
// An adjusted score of 60, 50 or 40 per cent.
constexpr bool isAdjusted(ResultKind k) {
  return k == ResultKind::Adjusted60 || k == ResultKind::Adjusted50 || k == ResultKind::Adjusted40;
}
// A side that takes part in the matchpointing: played or adjusted.
constexpr bool isCounted(ResultKind k) { return k == ResultKind::Played || isAdjusted(k); }

// Byte layout of a result line (31 bytes; integers little-endian, signed 16-bit).
namespace line_field {
constexpr size_t ns = 0, south = 2, ew = 4, west = 6;     // competitor numbers, 0 = none
constexpr size_t scoreNS = 8, scoreEW = 10;               // tens of points
constexpr size_t matchpointsNS = 12, matchpointsEW = 13;  // one byte each
constexpr size_t percentNS = 14, percentEW = 20;          // six-byte reals
constexpr size_t reserved = 26;                           // two bytes
constexpr size_t kindNS = 28, kindEW = 29, relay = 30;    // one byte each
constexpr size_t size = 31;
static_assert(percentEW + 6 == reserved && reserved + 2 == kindNS && relay + 1 == size, "result line fields overlap");
}  // namespace line_field

// Byte layout of a traveller record.
namespace traveller_field {
constexpr size_t reserved = 0;   // three bytes, zero
constexpr size_t firstLine = 3;  // line k (from 1) at firstLine + (k - 1) * line_field::size
constexpr size_t savedFlag = firstLine + kLinesPerTraveller * line_field::size;  // written 0, ignored when read
static_assert(savedFlag + 1 == kRecordSize, "a traveller is one record of the tournament file");
constexpr size_t lineOffset(int k) { return firstLine + static_cast<size_t>(k - 1) * line_field::size; }
}  // namespace traveller_field

struct ResultLine {
  static constexpr size_t kSize = line_field::size;

  int16_t ns = 0;       // pair number, or North in an individual; 0 = none
  int16_t south = 0;    // individual only
  int16_t ew = 0;       // pair number, or East
  int16_t west = 0;     // individual only
  int16_t scoreNS = 0;  // in units of 10 points
  int16_t scoreEW = 0;
  // Full matchpoints: a board across 20 sections can be worth more than
  // a byte holds.  The record's byte keeps the value capped at 255.
  int matchpointsNS = 0;
  int matchpointsEW = 0;
  double percentNS = 0;
  double percentEW = 0;
  uint16_t reserved = 0;
  ResultKind kindNS = ResultKind::None;
  ResultKind kindEW = ResultKind::None;
  uint8_t relay = 0;  // nonzero: played at a relay

  bool holdsResult() const { return kindNS != ResultKind::None || kindEW != ResultKind::None; }
  friend bool operator==(const ResultLine&, const ResultLine&) = default;
};

struct Traveller {
  std::array<uint8_t, 3> reserved{};
  std::array<ResultLine, kLinesPerTraveller> lines{};
  // 1 when the memory copy equals the disk copy; not stored (the byte on
  // disk is always written as 0 and ignored when read).
  bool saved = false;
};

using RecordBytes = std::array<uint8_t, kRecordSize>;

RecordBytes encodeTraveller(const Traveller& t);
Traveller decodeTraveller(std::span<const uint8_t, kRecordSize> bytes);
void encodeResultLine(const ResultLine& line, std::span<uint8_t, ResultLine::kSize> out);
ResultLine decodeResultLine(std::span<const uint8_t, ResultLine::kSize> in);

class TravellerStore;

// A value in a traveller that no entry makes: a result kind beyond 4 or a
// competitor number outside 0..999.  what says which, in the director's
// words ("druh vysledku NS 9", "cislo souteziciho EW -3").
struct RecordDamage {
  int board = 0, section = 0, line = 0;
  std::string what;
};
// The first damaged line of a traveller (board and section are the caller's).
std::optional<RecordDamage> checkTraveller(const Traveller& t, int board, int section);
// The first damaged line of every damaged traveller of the store, by board and section.
std::vector<RecordDamage> damagedRecords(const TravellerStore& store);
// The message that reports it, naming the board, section and line.
std::string damageMessage(const RecordDamage& d);

// Per-board values of the current round; valid after matchpointing.
struct BoardSlot {
  double value60 = 0, value50 = 0, value40 = 0;
  int resultCount = 0;
  int adjustedNS = 0, adjustedEW = 0;
  // The board's top: 2 for each other result of the field, 0 without one.
  int top() const { return resultCount >= 2 ? 2 * (resultCount - 1) : 0; }
};

// The travellers of one round: every board of every section, because
// a board is matchpointed across all sections together.
class TravellerStore {
 public:
  TravellerStore() = default;
  explicit TravellerStore(int sections) { reset(sections); }

  // Releases the previous round and makes zeroed travellers for S sections.
  void reset(int sections);
  int sections() const { return sections_; }
  Traveller& at(int board, int section) { return travellers_[index(board, section)]; }
  const Traveller& at(int board, int section) const { return travellers_[index(board, section)]; }
  BoardSlot& slot(int board) { return slots_[static_cast<size_t>(board - 1)]; }
  const BoardSlot& slot(int board) const { return slots_[static_cast<size_t>(board - 1)]; }

 private:
  size_t index(int board, int section) const { return static_cast<size_t>((board - 1) * sections_ + (section - 1)); }
  int sections_ = 0;
  std::array<BoardSlot, kBoardsPerRound> slots_{};
  std::vector<Traveller> travellers_;
};

}  // namespace scorer
