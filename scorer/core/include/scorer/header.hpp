#pragma once
// Record 0 of a tournament file: name, sections, rounds, boards per
// round, kind, the settings signature and the settings block.  Held as
// its 593 bytes (read and written whole); accessors decode the fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "movefile/movement_file.hpp"
#include "scorer/settings.hpp"

namespace scorer {

constexpr size_t kRecordSize = 593;
constexpr int kBoardsPerRound = 40;
constexpr int kMaxSections = 20;
constexpr int kMaxRounds = 10;  // corrections exist for rounds 1..10 only
constexpr int kLinesPerTraveller = 19;
// A board's lines over every section.
constexpr int kLinesPerBoard = kMaxSections * kLinesPerTraveller;
// Competitor numbers go into movement files and out of them unchanged.
using movefile::kMaxCompetitor;

enum class TournamentKind : uint8_t { Pairs = 0, Individual = 1, Group = 2 };

// "Parak" / "Individual" / "Skupinovka"; empty for any other byte.
std::string_view kindName(uint8_t kind);

class Header {
 public:
  static constexpr size_t kName = 0, kNameMax = 30, kSections = 31, kRounds = 32, kBoards = 33, kKind = 34,
                          kSignature = 35, kSignatureWord = 38, kSettings = 40;

  std::array<uint8_t, kRecordSize> bytes{};

  std::string name() const;
  void setName(std::string_view n);
  int sections() const { return bytes[kSections]; }
  void setSections(int s) { bytes[kSections] = static_cast<uint8_t>(s); }
  int rounds() const { return bytes[kRounds]; }
  void setRounds(int r) { bytes[kRounds] = static_cast<uint8_t>(r); }
  int boardsPerRound() const { return bytes[kBoards]; }
  void setBoardsPerRound(int b) { bytes[kBoards] = static_cast<uint8_t>(b); }
  uint8_t kind() const { return bytes[kKind]; }
  void setKind(uint8_t k) { bytes[kKind] = k; }
  bool individual() const { return kind() == static_cast<uint8_t>(TournamentKind::Individual); }

  bool hasSignature() const;
  // Writes "BLA" and the word 201.
  void applySignature();

  SettingsBlock settings() const;
  void setSettings(const SettingsBlock& s);
};

// Record number of the traveller of round r, board b, section s (all from 1).
inline long recordNumber(int sections, int round, int board, int section) {
  return static_cast<long>(sections) * kBoardsPerRound * (round - 1) + static_cast<long>(sections) * (board - 1) +
         section;
}

// Size in bytes of a tournament file of R rounds and S sections.
inline long long tournamentFileSize(int rounds, int sections) {
  return (1 + static_cast<long long>(kBoardsPerRound) * rounds * sections) * static_cast<long long>(kRecordSize);
}

// The name up to, not including, the first "." of its last path
// component; the whole name if there is none.
std::string baseName(std::string_view fileName);

// The tournament file a name given to the scorer stands for: ".LIS" is
// added to a name without a dot ("KLUB" opens KLUB.LIS).
std::string tournamentFileName(std::string_view given);

}  // namespace scorer
