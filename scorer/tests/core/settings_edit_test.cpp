// What the settings menu changes in the block, and the deal file name rules.
#include "scorer/settings_edit.hpp"

#include <gtest/gtest.h>

using namespace scorer;

TEST(SettingsEdit, OutputAlternatesPrinterAndFile) {
  SettingsBlock b;
  b.bytes[SettingsBlock::kOutput] = 0;
  // The flip skips 1: from 0 the byte goes to 2, and from 2 back to 0.
  flipSetting(b, SettingSwitch::Output);
  EXPECT_EQ(b.outputByte(), 2);
  flipSetting(b, SettingSwitch::Output);
  EXPECT_EQ(b.outputByte(), 0);
  b.bytes[SettingsBlock::kOutput] = 1;  // the screen, from REZUDID.CFG
  // 1 lies outside the alternation, so the flip has to settle on one of its two values, and that
  // is 0, not 2.
  flipSetting(b, SettingSwitch::Output);
  EXPECT_EQ(b.outputByte(), 0);
}

TEST(SettingsEdit, SwitchesFlipOnlyTheirOwnByte) {
  struct Case {
    SettingSwitch which;
    size_t offset;
  } cases[] = {
      {SettingSwitch::BeepAtRelay, SettingsBlock::kBeepAtRelay},
      {SettingSwitch::MovementMode, SettingsBlock::kMovementMode},
      {SettingSwitch::WithoutFirstLineUp, SettingsBlock::kWithoutFirstLineUp},
      {SettingSwitch::WeightRounds, SettingsBlock::kWeightRounds},
  };
  for (const auto& c : cases) {
    SettingsBlock b;
    // Neighbouring bytes differ by 7, so a flip that lands on a wrong offset shows up in the
    // comparison of the whole block below.
    for (size_t i = 0; i < b.bytes.size(); ++i) b.bytes[i] = static_cast<uint8_t>(i * 7);
    // The byte under test starts at 1, so two flips (1, 0, 1) must give back exactly the block
    // copied into before.
    b.bytes[c.offset] = 1;
    const SettingsBlock before = b;
    flipSetting(b, c.which);
    EXPECT_EQ(b.bytes[c.offset], 0) << c.offset;
    flipSetting(b, c.which);
    EXPECT_EQ(b.bytes[c.offset], 1) << c.offset;
    EXPECT_EQ(b.bytes, before.bytes) << c.offset;
  }
  SettingsBlock odd;
  odd.bytes[SettingsBlock::kMovementMode] = 5;  // shown and used as automatic
  flipSetting(odd, SettingSwitch::MovementMode);
  EXPECT_EQ(odd.bytes[SettingsBlock::kMovementMode], 0);
}

TEST(SettingsEdit, ScreenLines) {
  SettingsBlock b;
  b.applyDefaults();
  b.setDealFile("JARO#.ROZ");
  auto lines = settingsScreenLines(b, "Jarni turnaj");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "Vystup              : Soubor");
  EXPECT_EQ(lines[2], "Pipat pri rele      : Ano");
  EXPECT_EQ(lines[4], "Stridani            : Automaticke");
  EXPECT_EQ(lines[6], "Vazit kola rozdanimi: Ne");
  EXPECT_EQ(lines[8], "Soubor rozdani      : JARO#.ROZ");
  EXPECT_EQ(lines[9], "Nazev turnaje       : Jarni turnaj");
  b.bytes[SettingsBlock::kOutput] = 1;
  EXPECT_EQ(settingsScreenLines(b, "")[1], "Vystup              : Obrazovka");
}

TEST(SettingsEdit, DealFileProposal) {
  struct Case {
    const char* current;
    const char* file;
    int rounds;
    const char* proposal;
  } cases[] = {
      {"", "VELKYTURNAJ.LIS", 3, "VELKYT#.ROZ"},
      {"", "TURNAJ.LIS", 1, "TURNAJ.ROZ"},
      {"", "TURNAJ.LIS", 2, "TURNAJ#.ROZ"},
      {"", "SEDMICK.LIS", 2, "SEDMICK#.ROZ"},  // seven characters are kept
      {"", "VELKYTURNAJ.LIS", 1, "VELKYTURNAJ.ROZ"},
      {"", "../turnaje/VELKYTURNAJ.LIS", 3, "../turnaje/VELKYT#.ROZ"},
      {"JARO#.ROZ", "VELKYTURNAJ.LIS", 3, "JARO#.ROZ"},
  };
  // An empty current name means one is derived from the tournament file. With several rounds the
  // base name gets a '#': the eleven letters of VELKYTURNAJ are cut to VELKYT first, while the
  // seven of SEDMICK stay. With one round nothing is cut or added. The folder part is kept, and a
  // name already set wins over the proposal.
  for (const auto& c : cases) EXPECT_EQ(proposeDealFileName(c.current, c.file, c.rounds), c.proposal) << c.file;
  EXPECT_TRUE(dealFileNameAcceptable("A.ROZ", 1));
  // One name without '#' cannot serve two rounds, but an empty name is accepted.
  EXPECT_FALSE(dealFileNameAcceptable("A.ROZ", 2));
  EXPECT_TRUE(dealFileNameAcceptable("A#.ROZ", 2));
  EXPECT_TRUE(dealFileNameAcceptable("", 2));
}
