#pragma once
// The scorer's 132-byte settings block: kept inside the tournament header
// and, saved on request, as the program-wide REZUDID.CFG.  The block is
// held as its bytes so reserved and undefined bytes survive a round trip;
// the accessors decode and encode the fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace scorer {

enum class Output : uint8_t { Printer = 0, Screen = 1, File = 2 };

class SettingsBlock {
 public:
  static constexpr size_t kSize = 132;
  static constexpr size_t kDealFileMax = 40;
  static constexpr size_t kPrintFileMax = 40;
  // Block offsets of the settings.
  static constexpr size_t kMovementMode = 4, kDealFile = 46, kWithoutFirstLineUp = 87, kOutput = 88, kPrintFile = 89,
                          kBeepAtRelay = 130, kWeightRounds = 131;

  std::array<uint8_t, kSize> bytes{};

  // 1 "Automaticke": competitor numbers from the movement; 0 "Rucni": typed.
  bool automaticMovement() const { return bytes[kMovementMode] != 0; }
  void setAutomaticMovement(bool on) { bytes[kMovementMode] = on ? 1 : 0; }
  std::string dealFile() const;
  void setDealFile(std::string_view name);
  bool withoutFirstLineUp() const { return bytes[kWithoutFirstLineUp] != 0; }
  void setWithoutFirstLineUp(bool on) { bytes[kWithoutFirstLineUp] = on ? 1 : 0; }
  uint8_t outputByte() const { return bytes[kOutput]; }
  Output output() const;  // an unknown byte reads as File, the safe default
  void setOutput(Output o) { bytes[kOutput] = static_cast<uint8_t>(o); }
  std::string printFile() const;
  void setPrintFile(std::string_view name);
  bool beepAtRelay() const { return bytes[kBeepAtRelay] != 0; }
  void setBeepAtRelay(bool on) { bytes[kBeepAtRelay] = on ? 1 : 0; }
  bool weightRounds() const { return bytes[kWeightRounds] != 0; }
  void setWeightRounds(bool on) { bytes[kWeightRounds] = on ? 1 : 0; }

  // Puts the defaults into every setting; the 40 reserved bytes at
  // offset 6 are not touched.
  void applyDefaults();
};

}  // namespace scorer
