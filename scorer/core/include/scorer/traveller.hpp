#pragma once
// A traveller: one board as played in one section in one round, up to 19
// result lines.  The same 593-byte layout is the record of the tournament
// file; in memory the fields are decoded (percentages as double,
// matchpoints as full integers).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "scorer/header.hpp"

namespace scorer {

// Result kind of one side of a line.
enum class ResultKind : uint8_t { None = 0, Played = 1, Adjusted60 = 2, Adjusted50 = 3, Adjusted40 = 4 };

struct ResultLine {
  static constexpr size_t kSize = 31;

  int16_t ns = 0;     // pair number, or North in an individual; 0 = none
  int16_t south = 0;  // individual only
  int16_t ew = 0;     // pair number, or East
  int16_t west = 0;   // individual only
  int16_t scoreNS = 0;  // in units of 10 points
  int16_t scoreEW = 0;
  // Full matchpoints: a board across 20 sections can be worth more than
  // a byte holds.  The record's byte keeps the value capped at 255.
  int matchpointsNS = 0;
  int matchpointsEW = 0;
  double percentNS = 0;
  double percentEW = 0;
  uint16_t reserved = 0;
  uint8_t kindNS = 0;
  uint8_t kindEW = 0;
  uint8_t relay = 0;  // nonzero: played at a relay

  bool holdsResult() const { return kindNS != 0 || kindEW != 0; }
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

// Per-board values of the current round; valid after matchpointing.
struct BoardSlot {
  double value60 = 0, value50 = 0, value40 = 0;
  int resultCount = 0;
  int adjustedNS = 0, adjustedEW = 0;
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
  size_t index(int board, int section) const {
    return static_cast<size_t>((board - 1) * sections_ + (section - 1));
  }
  int sections_ = 0;
  std::array<BoardSlot, kBoardsPerRound> slots_{};
  std::vector<Traveller> travellers_;
};

}  // namespace scorer
