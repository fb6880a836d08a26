/*
 * Supports the settings screen: it flips single switches in the settings block, builds the lines
 * shown, and proposes and checks the deal file name. A tournament of several rounds needs a '#' in
 * that name, which the proposal puts in and the check asks for.
 */
#include "scorer/settings_edit.hpp"

#include "scorer/header.hpp"

namespace scorer {

namespace {
const char* yesNo(bool on) { return on ? "Ano" : "Ne"; }

const char* outputName(uint8_t value) {
  switch (value) {
    case 0: return "Tiskarna";
    case 1: return "Obrazovka";
    case 2: return "Soubor";
    // An unknown byte is shown as an empty name.
    default: return "";
  }
}

// Any nonzero byte counts as on and becomes 0, so after a flip the byte is 0 or 1.
void flipByte(SettingsBlock& b, size_t offset) { b.bytes[offset] = b.bytes[offset] != 0 ? 0 : 1; }
}  // namespace

void flipSetting(SettingsBlock& b, SettingSwitch which) {
  switch (which) {
    // This switch moves between Printer and File. A stored Screen is nonzero, so it goes to
    // Printer and cannot be chosen again here.
    case SettingSwitch::Output: b.setOutput(b.outputByte() != 0 ? Output::Printer : Output::File); break;
    case SettingSwitch::BeepAtRelay: flipByte(b, SettingsBlock::kBeepAtRelay); break;
    case SettingSwitch::MovementMode: b.setAutomaticMovement(!b.automaticMovement()); break;
    case SettingSwitch::WithoutFirstLineUp: flipByte(b, SettingsBlock::kWithoutFirstLineUp); break;
    case SettingSwitch::WeightRounds: flipByte(b, SettingsBlock::kWeightRounds); break;
  }
}

std::vector<std::string> settingsScreenLines(const SettingsBlock& b, std::string_view tournamentName) {
  return {
      "  ----- Nastaveni programu: chovani",
      std::string("Vystup              : ") + outputName(b.outputByte()),
      std::string("Pipat pri rele      : ") + yesNo(b.beepAtRelay()),
      "  ----- Nastaveni programu: novy turnaj",
      std::string("Stridani            : ") + (b.automaticMovement() ? "Automaticke" : "Rucni"),
      std::string("Bez 1. sestavy      : ") + yesNo(b.withoutFirstLineUp()),
      std::string("Vazit kola rozdanimi: ") + yesNo(b.weightRounds()),
      "  ----- Nastaveni turnaje",
      "Soubor rozdani      : " + b.dealFile(),
      "Nazev turnaje       : " + std::string(tournamentName),
  };
}

std::string proposeDealFileName(std::string_view current, std::string_view tournamentFile, int rounds) {
  // A name already set is kept as it is, even if it lacks the '#'.
  if (!current.empty()) return std::string(current);
  std::string base = baseName(tournamentFile);
  if (rounds > 1) {
    // Only the file's own name is shortened; a folder in front stays whole.
    auto slash = base.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The name with its '#' stays within eight characters. For several rounds, "dir/TURNAJ2024"
    // becomes "dir/TURNAJ#.ROZ", while a name of seven characters is kept whole before the '#'.
    if (base.size() - nameStart > 7) base.resize(nameStart + 6);
    base += '#';
  }
  return base + ".ROZ";
}

bool dealFileNameAcceptable(std::string_view name, int rounds) {
  // An empty name passes, meaning that no deal file is set.
  return rounds <= 1 || name.empty() || name.find('#') != std::string_view::npos;
}

}  // namespace scorer
