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

// A tournament whose printouts go to TISK.TXT (REZUDID.CFG says so too),
// with the deal file setting and the store's travellers in round 1 to
// the last round given.
inline void makePrintingTournament(const std::string& path, TournamentKind kind, int rounds, TravellerStore& store,
                                   const std::string& dealFile = "", int roundsFilled = 1) {
  Header h = tournamentHeader(kind, rounds, store.sections());
  SettingsBlock s = h.settings();
  s.setOutput(Output::File);
  s.setPrintFile("TISK.TXT");
  s.setDealFile(dealFile);
  h.setSettings(s);
  makeTournament(path, h);
  ASSERT_TRUE(writeSettingsFile("REZUDID.CFG", s).ok());
  for (int round = 1; round <= roundsFilled; ++round)
    for (int board = 1; board <= kBoardsPerRound; ++board)
      for (int section = 1; section <= store.sections(); ++section) {
        store.at(board, section).saved = false;
        ASSERT_TRUE(flushTraveller(path, round, board, section, store).ok());
      }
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
