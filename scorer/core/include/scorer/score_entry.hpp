#pragma once
// What the director types into the score cell of the entry grid, and what
// a result cell shows.  Scores are typed in tens of points ("42" for 420);
// "60%", "50%" and "40%" are the adjusted scores; "NS/EW" sets each side
// on its own (a split score).

#include <cstdint>
#include <string>
#include <string_view>

#include "scorer/traveller.hpp"

namespace scorer {

// The result part of a line: what an entry stores and what shifting moves.
struct LineResult {
  ResultKind kindNS = ResultKind::None, kindEW = ResultKind::None;
  int16_t scoreNS = 0, scoreEW = 0;
  friend bool operator==(const LineResult&, const LineResult&) = default;
};

LineResult resultOf(const ResultLine& line);
void setResult(ResultLine& line, const LineResult& r);

enum class EntryOutcome {
  Empty,    // nothing typed: "same entry" or jump to the next empty line
  Stored,   // the line's result is replaced by entry.result
  Refused,  // beep, the line stays as it was
  Cleared,  // a split form that did not convert: beep, the line loses its result
};

struct ParsedEntry {
  EntryOutcome outcome = EntryOutcome::Empty;
  LineResult result;
};

// Parses the typed text against the line's current result (adjusted sides
// keep the score they had).  With minus on, a plain score counts for EW.
ParsedEntry parseScoreEntry(std::string_view text, const LineResult& current, bool minus);

// The 7 characters of one side's result cell (NS column when ns is true).
std::string resultCellText(const LineResult& r, bool ns);
// The 7 characters of a competitor cell: number in 3, then "/" and the
// partner in 3 when there is one.
std::string competitorCellText(int number, int partner);

}  // namespace scorer
