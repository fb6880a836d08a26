#pragma once
// Taking the tables' results (the table journal) into the travellers of
// the session: each result goes to the line of its board and section that
// seats its NS pair North and its EW pair East (or the other way round:
// the line is then turned as F9 turns it), after the checks a typed score
// gets.  Empty lines are filled; a line that already holds another result
// is the director's choice.  No screen here: the choice is a callback.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scorer/score_check.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

enum class TakeInAction {
  Filled,   // the line was empty and got the table's result
  Taken,    // the line held another result; the director took the table's
  Kept,     // the line held another result; the director kept it
  Same,     // the line already holds the table's result: nothing to do
  Refused,  // not taken; reason says why
};

struct TakeInLine {
  TableResult result;     // the table's latest result for its board
  int line = 0;           // the traveller's line (1..19), 0 when none was found
  bool reversed = false;  // the line sat the pairs the other way round
  TakeInAction action = TakeInAction::Refused;
  std::string reason;       // why refused, in the director's words
  bool signAdvice = false;  // taken, though most other lines scored its negation
};

// The line as the table's result makes it: its pairs as the table gives
// them (turned as F9 turns a line when reversed), the NS score in tens.
ResultLine tableLine(const ResultLine& typed, const TableResult& r, bool reversed);

// The NS score the contract, declarer and tricks give at the board's
// vulnerability ("-", "N", "E", "B"); nothing for a score typed directly.
std::optional<int> contractNsScore(const TableResult& r, char vulnerability);

// One line where the traveller and the table differ, for the director.
struct TakeInDifference {
  const TableResult& result;
  int line;
  bool reversed;
  const ResultLine& typed;  // what the traveller holds
  const ResultLine& table;  // what taking the table's result makes of it
};
enum class TakeInChoice { Keep, Take, Cancel };
using TakeInDecide = std::function<TakeInChoice(const TakeInDifference&)>;

struct TakeInOutcome {
  std::vector<TakeInLine> lines;  // by section, board and table
  bool cancelled = false;         // the director cancelled: the store is unchanged
  int count(TakeInAction a) const;
  int changed() const { return count(TakeInAction::Filled) + count(TakeInAction::Taken); }
};

// Takes the latest result of every table into the store, in the order of
// section, board and table; decide is asked about each line that differs.
// Changed travellers are marked unsaved.  A cancelled take-in leaves the
// store as it was.
TakeInOutcome takeInResults(TravellerStore& store, const std::vector<LatestTableResult>& latest,
                            const BoardVulnerabilities& vulnerabilities, const TakeInDecide& decide);

// "12 (NS) a 105 (EW)", the contract as "4S J 10" or the score alone:
// the pieces the take-in's dialogs and report show.
std::string tableResultText(const TableResult& r);

// The director's report of a take-in from the journal named: how many
// lines were taken, kept, already the same and refused, then every
// refusal with its reason, every line turned round, every score the
// checks advise on and every line kept; tornTail tells the torn last line.
std::string takeInReport(const TakeInOutcome& outcome, const std::string& journal, bool tornTail);

}  // namespace scorer
