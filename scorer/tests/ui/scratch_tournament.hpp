#pragma once
// Tournament files made directly by the core for end-to-end tests, and
// the travellers a round holds on disk.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scorer/tournament_file.hpp"

namespace scorer::testing {

inline Header tournamentHeader(TournamentKind kind, int rounds, int sections, bool withoutFirstLineUp = false) {
  Header h;
  h.setName("Test");
  h.setKind(static_cast<uint8_t>(kind));
  h.setRounds(rounds);
  h.setSections(sections);
  h.setBoardsPerRound(kBoardsPerRound);
  SettingsBlock block;
  block.applyDefaults();
  block.setWithoutFirstLineUp(withoutFirstLineUp);
  h.setSettings(block);
  h.applySignature();
  return h;
}

inline void makeTournament(const std::string& path, const Header& h) {
  ASSERT_TRUE(createTournamentFile(path, h).ok());
}

inline TravellerStore roundOnDisk(const std::string& path, int round) {
  Header h;
  TravellerStore store;
  EXPECT_TRUE(loadRound(path, h, round, store).ok());
  return store;
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace scorer::testing
