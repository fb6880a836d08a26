/*
 * Builds a small tournament on disk for a test and removes it afterwards. Mitchell works out by
 * arithmetic who meets whom on which boards, and its blocks feed both the movement file and the
 * travellers, so the two agree until a test changes one. Tests ask the same arithmetic for the
 * boards and pairs they expect.
 */
#pragma once
// A scratch folder holding a one-section Mitchell session as rezudid has
// it after "Stridani", "Nacteni": the tournament file, the movement file
// with its Table and Round columns, and JMENA.TXT.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "movefile/movement_file.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/tournament_file.hpp"

namespace stolek::testing {

struct Mitchell {
  int tables = 7;
  int boardsPerTable = 3;
  int sections = 1;
  // In section A NS pair t sits at table t; EW pair 100 + e moves up a
  // table a round, the boards down a table.  Each later section numbers
  // its pairs 40 higher.
  static int base(int section) { return (section - 1) * 40; }
  int nsAt(int table, int section = 1) const { return base(section) + table; }
  // With seven tables, table 1 meets pair 101 in round 1 and 102 in round 2.
  int ewAt(int table, int round, int section = 1) const {
    return base(section) + 100 + (table - 1 + round - 1) % tables + 1;
  }
  // Adding 2 * tables keeps the left side of % from going negative. Table 1 in round 2: (0 - 1 +
  // 14) % 7 = 6, so its boards start at 19.
  int firstBoard(int table, int round) const {
    return ((table - 1) - (round - 1) + 2 * tables) % tables * boardsPerTable + 1;
  }
  std::vector<movefile::Block> blocks(bool tableAndRound = true) const {
    std::vector<movefile::Block> out;
    for (int section = 1; section <= sections; ++section)
      for (int board = 1; board <= tables * boardsPerTable; ++board) {
        movefile::Block b;
        b.section = section;
        b.board = board;
        for (int round = 1; round <= tables; ++round)
          for (int table = 1; table <= tables; ++table) {
            int first = firstBoard(table, round);
            // Each set lies at one table per round, so a board gets one line a round.
            if (board < first || board >= first + boardsPerTable) continue;
            b.lines.push_back({nsAt(table, section), 0, ewAt(table, round, section), 0, 0, tableAndRound ? table : 0,
                               tableAndRound ? round : 0});
          }
        out.push_back(b);
      }
    return out;
  }
};

class ScratchSession {
 public:
  explicit ScratchSession(Mitchell m = {}, uint8_t kind = 0) : mitchell(m) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char tmpl[] = "/tmp/stolek_test_XXXXXX";
    dir = ::mkdtemp(tmpl);
    tournament = dir + "/TURNAJ.LIS";
    movement = dir + "/MITCHELL.PNU";
    scorer::SettingsBlock settings;
    settings.applyDefaults();
    settings.bytes[scorer::SettingsBlock::kWithoutFirstLineUp] = 0;
    scorer::Header h;
    h.setName("Klubový turnaj");
    h.setSections(m.sections);
    h.setRounds(2);
    h.setBoardsPerRound(scorer::kBoardsPerRound);
    h.setKind(kind);
    h.applySignature();
    h.setSettings(settings);
    expectOk(scorer::createTournamentFile(tournament, h));
    const auto blocks = m.blocks();
    expectOk(fileio::writeWholeFile(movement, movefile::formatMovement(blocks)));
    scorer::TravellerStore store(m.sections);
    scorer::applyMovement(blocks, false, store);
    // Marked unsaved so that flushRound writes them.
    for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
      for (int sec = 1; sec <= m.sections; ++sec) store.at(b, sec).saved = false;
    expectOk(scorer::flushRound(tournament, 1, store).status);
    std::string names;
    for (int sec = 1; sec <= m.sections; ++sec)
      for (int t = 1; t <= m.tables; ++t)
        names += std::to_string(m.nsAt(t, sec)) + " Novák - Dvořák " + std::to_string(t) + "\n" +
                 std::to_string(Mitchell::base(sec) + 100 + t) + " Svobodová - Černá " + std::to_string(t) + "\n";
    expectOk(fileio::writeWholeFile(dir + "/JMENA.TXT", names));
  }
  ~ScratchSession() { std::filesystem::remove_all(dir); }
  // A copy's destructor would delete the folder under the original.
  ScratchSession(const ScratchSession&) = delete;
  ScratchSession& operator=(const ScratchSession&) = delete;

  std::string journal() const { return dir + "/TURNAJ.T1"; }
  std::string codesFile() const { return dir + "/TURNAJ.K1"; }

  Mitchell mitchell;
  // Tests may reassign tournament; journal() and codesFile() depend on dir alone.
  std::string dir, tournament, movement;

 private:
  // Throws because gtest's ASSERT macros cannot be used in a constructor.
  static void expectOk(const fileio::Status& s) {
    if (!s.ok()) throw std::runtime_error(s.message());
  }
};

}  // namespace stolek::testing
