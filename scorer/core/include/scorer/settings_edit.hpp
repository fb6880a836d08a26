#pragma once
// The changes the settings menu makes to the settings block, and the
// deal file name it proposes and accepts.  Pure, so they are tested
// without a screen.

#include <string>
#include <string_view>
#include <vector>

#include "scorer/settings.hpp"

namespace scorer {

// The switches of the settings menu, numbered as its items.
enum class SettingSwitch { Output = 1, BeepAtRelay = 2, MovementMode = 3, WithoutFirstLineUp = 4, WeightRounds = 5 };

// Flips one switch.  Output alternates between printer and file (a screen
// setting, possible only from REZUDID.CFG, goes to the printer); the
// movement mode flips between what the entry screen does with it.
void flipSetting(SettingsBlock& block, SettingSwitch which);

// The lines of the settings screen, top to bottom.
std::vector<std::string> settingsScreenLines(const SettingsBlock& block, std::string_view tournamentName);

// The deal file name offered for editing: the current one, else one made
// from the tournament file's base name, with "#" standing for the round
// number in a tournament of several rounds, and ".ROZ".
std::string proposeDealFileName(std::string_view current, std::string_view tournamentFile, int rounds);
// A tournament of several rounds needs "#" in a (non-empty) deal file name.
bool dealFileNameAcceptable(std::string_view name, int rounds);

}  // namespace scorer
