/*
 * Turns the text typed into a score field into a result for both sides of a line, and turns
 * results and competitor numbers back into grid cells seven characters wide. parseScoreEntry tries
 * the split form with a slash first, then a percentage, then a plain score. It works on a copy of
 * the current result and returns an outcome with it, so the caller stores the result through
 * setResult. Scores are in tens of points; the cells show them in full.
 */
#include "scorer/score_entry.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "text/trim.hpp"
#include "text/whole_number.hpp"

namespace scorer {

namespace {

// A whole number that fits a score field; surrounding spaces are allowed.
// -32768 is refused: its negation (the other side's score) does not fit.
bool toScore(std::string_view typed, int16_t& out) {
  std::optional<long long> v =
      text::wholeNumber(typed, {.blanksBefore = text::kWhiteSpace, .blanksAfter = text::kSpace});
  if (!v || *v < -32767 || *v > 32767) return false;
  out = static_cast<int16_t>(*v);
  return true;
}

// "40" / "50" / "60" (the percent sign already removed) to a result kind; None otherwise.
ResultKind adjustedKind(std::string_view text) {
  int16_t v = 0;
  if (!toScore(text, v)) return ResultKind::None;
  switch (v) {
    case 40: return ResultKind::Adjusted40;
    case 50: return ResultKind::Adjusted50;
    case 60: return ResultKind::Adjusted60;
    default: return ResultKind::None;
  }
}

std::string withoutFirstPercent(std::string_view text) {
  std::string t(text);
  // The text must contain a percent sign, since erase throws when find returns npos; both callers
  // test for one first. A second sign stays in the text and makes the number unreadable.
  t.erase(t.find('%'), 1);
  return t;
}

// One side of the split form: an adjusted score or a plain one.
bool parseSide(std::string_view text, ResultKind& kind, int16_t& score) {
  // An adjusted side sets its kind and leaves score as it was. On failure neither output is
  // touched.
  if (text.find('%') != std::string_view::npos) {
    ResultKind k = adjustedKind(withoutFirstPercent(text));
    if (k == ResultKind::None) return false;
    kind = k;
    return true;
  }
  int16_t v = 0;
  if (!toScore(text, v)) return false;
  kind = ResultKind::Played;
  score = v;
  return true;
}

// The side that an adjusted score gives the other side: 60% against 40%.
ResultKind oppositeAdjusted(ResultKind kind) {
  if (kind == ResultKind::Adjusted60) return ResultKind::Adjusted40;
  if (kind == ResultKind::Adjusted40) return ResultKind::Adjusted60;
  return kind;
}

}  // namespace

LineResult resultOf(const ResultLine& line) { return {line.kindNS, line.kindEW, line.scoreNS, line.scoreEW}; }

void setResult(ResultLine& line, const LineResult& r) {
  line.kindNS = r.kindNS;
  line.kindEW = r.kindEW;
  line.scoreNS = r.scoreNS;
  line.scoreEW = r.scoreEW;
}

ParsedEntry parseScoreEntry(std::string_view text, const LineResult& current, bool minus) {
  ParsedEntry p;
  p.result = current;
  std::string t(text);
  text::trimSpaces(t);
  // Empty input hands back the current result with the default outcome.
  if (t.empty()) return p;

  // The slash is looked for before the percent sign because either side of a split may be a
  // percentage, as in "60%/40%".
  if (auto slash = t.find('/'); slash != std::string::npos) {
    std::string_view all(t);
    std::string_view nsPart = all.substr(0, slash);
    // At most eight characters after the slash are read. A slash at the very end gives an empty
    // part, since substr accepts a start equal to the size.
    std::string_view ewPart = all.substr(slash + 1, 8);
    LineResult r = current;
    if (parseSide(nsPart, r.kindNS, r.scoreNS) && parseSide(ewPart, r.kindEW, r.scoreEW)) {
      p.outcome = EntryOutcome::Stored;
      p.result = r;
    } else {
      p.outcome = EntryOutcome::Cleared;
      // One unreadable side clears both kinds, so no line is left with a result on one side. The
      // scores keep their current values.
      p.result.kindNS = p.result.kindEW = ResultKind::None;
    }
    return p;
  }

  if (t.find('%') != std::string::npos) {
    ResultKind k = adjustedKind(withoutFirstPercent(t));
    if (k == ResultKind::None) {
      p.outcome = EntryOutcome::Refused;
      return p;
    }
    p.outcome = EntryOutcome::Stored;
    // Only the kinds change here; 60% typed for NS gives EW 40%, and the old scores remain in the
    // fields.
    p.result.kindNS = k;
    p.result.kindEW = oppositeAdjusted(k);
    return p;
  }

  int16_t v = 0;
  if (!toScore(t, v)) {
    p.outcome = EntryOutcome::Refused;
    return p;
  }
  // The minus flag acts on the plain form alone. Typing 42 with it gives NS -42 and EW 42; typing
  // -42 with it turns the sign back.
  if (minus) v = static_cast<int16_t>(-v);
  p.outcome = EntryOutcome::Stored;
  p.result = {ResultKind::Played, ResultKind::Played, v, static_cast<int16_t>(-v)};
  return p;
}

std::string resultCellText(const LineResult& r, bool ns) {
  const ResultKind kind = ns ? r.kindNS : r.kindEW;
  const int score = ns ? r.scoreNS : r.scoreEW;
  char buf[32];
  switch (kind) {
    case ResultKind::Adjusted60: return "   60% ";
    case ResultKind::Adjusted50: return "   50% ";
    case ResultKind::Adjusted40: return "   40% ";
    case ResultKind::Played:
      // A split score, where the sides do not cancel out, is marked with a star on both sides.
      // Otherwise the side with the positive score shows it and the other stays blank: 42 gives "
      // 420  " for NS and spaces for EW.
      if (r.scoreNS + r.scoreEW != 0)
        std::snprintf(buf, sizeof buf, "%5d *", score * 10);
      else if (score >= 1)
        std::snprintf(buf, sizeof buf, "%5d  ", score * 10);
      else if (score == 0)
        return "   --  ";
      else
        return "       ";
      break;
    default: return "       ";  // no result, or a kind this program does not know
  }
  std::string s(buf);
  s.resize(7, ' ');  // a score too wide for the cell must not overwrite the grid
  return s;
}

std::string competitorCellText(int number, int partner) {
  char buf[32];
  if (number == 0)
    std::snprintf(buf, sizeof buf, "   ");
  else
    std::snprintf(buf, sizeof buf, "%3d", number);
  std::string s(buf);
  // The cell is three characters of number and four of partner, so 5 with partner 12 reads "  5/
  // 12". Spaces replace a missing partner to keep the width.
  if (partner != 0) {
    std::snprintf(buf, sizeof buf, "/%3d", partner);
    s += buf;
  } else {
    s += "    ";
  }
  s.resize(7, ' ');
  return s;
}

}  // namespace scorer
