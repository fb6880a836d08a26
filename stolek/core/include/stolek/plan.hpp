#pragma once
// Who plays which board where: the session's seatings from the movement
// file (with its Table and Round columns) checked against the travellers
// the scorer loaded from it.  Score entry at the tables starts only when
// every traveller line is the movement's, so a result from a table always
// lands on the line the scorer has for it.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "movefile/movement_file.hpp"
#include "scorer/header.hpp"
#include "scorer/traveller.hpp"
#include "stolek/codes.hpp"

namespace stolek {

// One traveller line as the movement seats it.
struct Seat {
  int section = 0, board = 0;
  int line = 0;  // 1..19 on the traveller
  int movementRound = 0, table = 0;
  int ns = 0, ew = 0;
  bool relay = false;
  TableKey key() const { return {section, table}; }
};

class SessionPlan {
 public:
  explicit SessionPlan(std::vector<Seat> seats);
  const std::vector<Seat>& seats() const { return seats_; }
  // Every table, by section and number.
  const std::vector<TableKey>& tables() const { return tables_; }
  // The movement rounds a table plays, ascending.
  std::vector<int> roundsOf(TableKey table) const;
  // The seats of a table in one movement round, by board.
  std::vector<const Seat*> seatsOf(TableKey table, int movementRound) const;
  const Seat* find(TableKey table, int movementRound, int board) const;
  int sections() const;

 private:
  std::vector<Seat> seats_;  // by section, table, round, board
  std::vector<TableKey> tables_;
};

struct PlanOutcome {
  std::optional<SessionPlan> plan;
  std::string problem;  // why entry cannot start, naming the file and the place
};

// The movement file's blocks must be read with Table and Round and with
// the tournament's "Bez 1. sestavy" setting.  Refused: a tournament that
// is no pairs tournament, a movement without table and round numbers, a
// traveller line that differs from the movement's (North, East, relay), a
// board seated twice at one table in one round.
PlanOutcome makePlan(const scorer::Header& header, const scorer::TravellerStore& store,
                     std::span<const movefile::Block> blocks, const std::string& movementFile);

// Only the seatings of the travellers still match (after the scorer
// wrote the tournament again): empty, or why not.
std::string seatingsDiffer(const SessionPlan& plan, const scorer::TravellerStore& store);

// "A3" in a tournament of several sections, "3" otherwise.
std::string tableName(TableKey table, int sections);

}  // namespace stolek
