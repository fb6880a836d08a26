/*
 * Works out which pair sits where from the movement file and checks it against the scorer's
 * travellers. makePlan merges the file's blocks by board, turns each line into a Seat and accepts
 * the plan only if seatingsDiffer finds nothing. SessionPlan keeps the seats sorted by section,
 * table, round and board, and its lookups rely on that order.
 */
#include "stolek/plan.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace stolek {

namespace {

// Sections count from 1: 1 gives "A", 2 gives "B".
std::string sectionLetter(int section) { return std::string(1, static_cast<char>('A' + section - 1)); }

std::string place(int board, int section, int line) {
  return "board " + std::to_string(board) + " of section " + sectionLetter(section) + ", line " + std::to_string(line);
}

// The relay is compared as yes or no; which nonzero value the traveller holds doesn't matter.
bool sameLine(const scorer::ResultLine& l, const Seat& s) {
  return l.ns == s.ns && l.ew == s.ew && (l.relay != 0) == s.relay;
}

}  // namespace

// Sorting brings a table's seats together, so comparing with the last key is enough to list each
// table once. Without it tables_ and roundsOf would repeat entries.
SessionPlan::SessionPlan(std::vector<Seat> seats) : seats_(std::move(seats)) {
  std::sort(seats_.begin(), seats_.end(), [](const Seat& a, const Seat& b) {
    return std::tie(a.section, a.table, a.movementRound, a.board) <
           std::tie(b.section, b.table, b.movementRound, b.board);
  });
  for (const Seat& s : seats_)
    if (tables_.empty() || tables_.back() != s.key()) tables_.push_back(s.key());
}

// Rounds come out ascending and without repeats, because the seats are sorted; a table that isn't
// in the plan gives an empty list.
std::vector<int> SessionPlan::roundsOf(TableKey table) const {
  std::vector<int> rounds;
  for (const Seat& s : seats_)
    if (s.key() == table && (rounds.empty() || rounds.back() != s.movementRound)) rounds.push_back(s.movementRound);
  return rounds;
}

// In order of boards. The pointers lead into seats_ and are valid only while this plan keeps its
// seats.
std::vector<const Seat*> SessionPlan::seatsOf(TableKey table, int movementRound) const {
  std::vector<const Seat*> out;
  for (const Seat& s : seats_)
    if (s.key() == table && s.movementRound == movementRound) out.push_back(&s);
  return out;
}

// Gives nullptr when the table doesn't play that board in that round, so callers have to test it.
const Seat* SessionPlan::find(TableKey table, int movementRound, int board) const {
  for (const Seat& s : seats_)
    if (s.key() == table && s.movementRound == movementRound && s.board == board) return &s;
  return nullptr;
}

// The highest section number, not a count: seats in sections 1 and 3 alone give 3. An empty plan
// gives 0.
int SessionPlan::sections() const {
  int n = 0;
  for (const Seat& s : seats_) n = std::max(n, s.section);
  return n;
}

// The letter appears only when there are several sections: table 7 of section 2 is "B7", or just
// "7" when sections is 1.
std::string tableName(TableKey table, int sections) {
  return (sections > 1 ? sectionLetter(table.first) : std::string()) + std::to_string(table.second);
}

// Returns either a plan or a problem in words, never both. Each check ends at the first fault it
// finds.
PlanOutcome makePlan(const scorer::Header& header, const scorer::TravellerStore& store,
                     std::span<const movefile::Block> blocks, const std::string& movementFile) {
  PlanOutcome out;
  if (header.kind() != static_cast<uint8_t>(scorer::TournamentKind::Pairs)) {
    out.problem = "stolek takes results of pairs tournaments only; this tournament is \"" +
                  std::string(scorer::kindName(header.kind())) + "\"";
    return out;
  }
  // The scorer fills a traveller from line 1 with each block of its
  // board; a later block of the same board overwrites the lines it has.
  std::map<std::pair<int, int>, std::vector<movefile::SeatingLine>> lines;
  for (const movefile::Block& b : blocks) {
    auto& kept = lines[{b.section, b.board}];
    if (kept.size() < b.lines.size()) kept.resize(b.lines.size());
    std::copy(b.lines.begin(), b.lines.end(), kept.begin());
  }
  std::vector<Seat> seats;
  std::set<std::tuple<int, int, int, int>> seen;
  for (const auto& [where, seatings] : lines) {
    const auto [section, board] = where;
    for (size_t i = 0; i < seatings.size(); ++i) {
      const movefile::SeatingLine& l = seatings[i];
      const int line = static_cast<int>(i + 1);
      if (l.table == 0 || l.round == 0) {
        out.problem = movementFile + " gives no table and round for " + place(board, section, line) +
                      " (Table and Round 0, as the scorer's own export writes them): start stolek with the "
                      "movement file the session was loaded from";
        return out;
      }
      Seat s{section, board, line, l.round, l.table, l.north, l.east, l.relay != 0};
      // The pairs are left out of the key: find looks a seat up by table, round and board alone,
      // so these must name one seat only.
      if (!seen.insert({section, l.table, l.round, board}).second) {
        out.problem = movementFile + " seats board " + std::to_string(board) + " twice at table " +
                      std::to_string(l.table) + " in round " + std::to_string(l.round);
        return out;
      }
      seats.push_back(s);
    }
  }
  SessionPlan plan(std::move(seats));
  // Compared before asking whether there are any seats, so travellers with pairs and a movement
  // without seats are reported as a difference.
  out.problem = seatingsDiffer(plan, store);
  if (out.problem.empty()) {
    if (plan.seats().empty())
      out.problem = movementFile + " seats no board";
    else
      out.plan = std::move(plan);
  } else {
    out.problem += " (load " + movementFile + " in rezudid: \"Stridani\", \"Nacteni\")";
  }
  return out;
}

// Checks both ways: first that each seat of the plan is on its traveller line, then that the
// travellers seat nobody beyond it. Returns the first difference in words, or an empty string when
// they agree.
std::string seatingsDiffer(const SessionPlan& plan, const scorer::TravellerStore& store) {
  std::map<std::pair<int, int>, int> seated;  // lines the movement gives each traveller
  for (const Seat& s : plan.seats()) {
    if (s.section > store.sections()) return "section " + sectionLetter(s.section) + " is not in the tournament";
    const scorer::ResultLine& l = store.at(s.board, s.section).lines[static_cast<size_t>(s.line - 1)];
    if (!sameLine(l, s))
      return "the traveller's " + place(s.board, s.section, s.line) + " seats " + std::to_string(l.ns) + "-" +
             std::to_string(l.ew) + ", the movement " + std::to_string(s.ns) + "-" + std::to_string(s.ew);
    int& n = seated[{s.section, s.board}];
    // Keeps the highest line the movement uses on this traveller; the second pass starts behind
    // it.
    n = std::max(n, s.line);
  }
  for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
    for (int sec = 1; sec <= store.sections(); ++sec) {
      auto it = seated.find({sec, b});
      const size_t from = it == seated.end() ? 0 : static_cast<size_t>(it->second);
      const auto& travellerLines = store.at(b, sec).lines;
      for (size_t k = from; k < travellerLines.size(); ++k)
        if (travellerLines[k].ns != 0 || travellerLines[k].ew != 0)
          return "the traveller's " + place(b, sec, static_cast<int>(k + 1)) + " seats " +
                 std::to_string(travellerLines[k].ns) + "-" + std::to_string(travellerLines[k].ew) +
                 ", the movement nobody";
    }
  return {};
}

}  // namespace stolek
