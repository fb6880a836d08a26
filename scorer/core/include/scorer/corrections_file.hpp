#pragma once
// The corrections file (BaseName + ".kor", see correctionsFileName): a title line, then one line
// per correction, rounds 1..10 in turn, each round's list in order:
//   competitor (3) round (6) board (6) points (6) topScore (6)
//   percentage with 2 decimals (9), two spaces, reason
// Reading takes any spacing between the six numbers; the rest of the
// line, without its leading blanks, is the reason (at most 40 characters).

#include <string>
#include <string_view>
#include <vector>

#include "scorer/corrections.hpp"

namespace scorer {

inline constexpr std::string_view kCorrectionsTitle = "Pair Sess  Board Points TScore %       Reason";
inline constexpr size_t kReasonMax = 40;

// The corrections file of a tournament file: its base name + ".kor", the
// name the scorer writes and every reader looks for.
std::string correctionsFileName(std::string_view tournamentFile);

// A line that was not taken into the lists, and why (for the director).
struct CorrectionsProblem {
  int line = 0;  // 1-based line of the file
  std::string text;
  friend bool operator==(const CorrectionsProblem&, const CorrectionsProblem&) = default;
};

struct CorrectionsParse {
  Corrections lists;  // with the refused lines in lists.unread
  std::vector<CorrectionsProblem> problems;
};

// Reads the text of a corrections file.  Lines may end in CR LF or LF;
// blank lines are passed over; a first line that does not begin with a
// number is the title.  A line that does not read, or whose competitor,
// round, board or points lie outside their ranges, is refused: it goes
// to lists.unread and a problem names it; the other lines are kept.
CorrectionsParse parseCorrections(std::string_view text);

// One correction's line, without its line end.
std::string formatCorrectionLine(const Correction& c, int round);
// The whole file: title, rounds 1..10, then the refused lines as read.
std::string formatCorrections(const Corrections& c);

}  // namespace scorer
