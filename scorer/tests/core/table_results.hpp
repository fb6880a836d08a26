#pragma once
// A table's result as the table journal holds it, for the take-in's and
// the publisher's tests: session 1, section A, movement round = table.

#include "scorer/table_journal.hpp"

namespace scorer::testing {

// contract "-" is a score typed directly; "PASS" a board passed out.
inline TableResult tableResult(int board, int table, int ns, int ew, int score, const char* contract = "-",
                               char declarer = '-', int tricks = -1) {
  TableResult r;
  r.sequence = 1;
  r.session = 1;
  r.movementRound = table;
  r.section = 1;
  r.board = board;
  r.table = table;
  r.nsPair = ns;
  r.ewPair = ew;
  r.contract = *parseContract(contract);
  r.declarer = declarer;
  r.tricks = tricks;
  r.nsScore = score;
  r.time = "2026-12-23 19:40:00";
  return r;
}

}  // namespace scorer::testing
