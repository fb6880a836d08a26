#pragma once
// Movements built the way "Vytvoreni" builds them, for the tests.

#include "talvo/generate.hpp"
#include "talvo/movement.hpp"
#include "talvo/validate.hpp"

namespace talvo::testing {

struct Shape {
  int tables = 1;
  int rounds = 1;
  int sets = 1;
  int boardsPerSet = 1;
  bool mitchell = true;
  int skipAfter = 0;  // 0: no skip; else East-West move twice after this round
};

// The movements the golden files are made of.
inline const Shape kThreeTables{3, 3, 3, 2, true, 0};  // 3 rounds, 3 sets of 2 boards
inline const Shape kRelay{4, 4, 4, 1, true, 0};        // tables 1 and 4 share a set, one set rests
inline const Shape kSkip{6, 5, 6, 2, true, 3};         // East-West skip a table after round 3

inline Movement buildMovement(const Shape& s) {
  Movement m = startUpMovement();
  m.exists = true;
  m.saved = false;
  setFileName(m, "");
  m.fileName = std::string(kUnnamedMovement);
  setTableCount(m, s.tables);
  m.roundCount = static_cast<int16_t>(s.rounds);
  m.setCount = static_cast<int16_t>(s.sets);
  m.boardsPerSet = static_cast<int16_t>(s.boardsPerSet);
  m.boardsPerRound = m.boardsPerSet;
  m.title = "Test movement";
  initBoardSets(m);
  clearSouthWest(m);
  m.skipRound = static_cast<int16_t>(s.skipAfter == 0 ? 1 : s.skipAfter + 1);
  generateFirstRound(m, s.mitchell);
  deriveRounds(m);
  validateMovement(m);
  return m;
}

}  // namespace talvo::testing
