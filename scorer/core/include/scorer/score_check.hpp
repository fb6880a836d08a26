#pragma once
// Checks of the typed scores of a round, before anything is published:
// a score no contract gives (4200 typed for 420), a score whose sign was
// probably typed the wrong way, and a board passed out at every table.
// The director decides: nothing is changed.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scorer/deal_file.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

enum class ScoreFlagKind {
  Impossible,   // no contract by NS or by EW gives this score
  SignSwapped,  // advice: most other lines have its negation, none has it
  PassedOut,    // every played line of the board is passed out (listed, no fault)
};

struct ScoreFlag {
  ScoreFlagKind kind = ScoreFlagKind::Impossible;
  int board = 0;
  int section = 0, line = 0;  // 0 for a board passed out
  int points = 0;             // the line's score from NS's side (the side's own for an EW score)
  bool eastWest = false;      // the EW side's score of a split line is the one flagged
};

// The vulnerability ("-", "N", "E", "B") of boards 1..40, index = board:
// the deal file's line where it gives a known one, else the board's
// standard one.  dealFileContent may be empty (no deal file).
using BoardVulnerabilities = std::array<char, kBoardsPerRound + 1>;
BoardVulnerabilities boardVulnerabilities(std::string_view dealFileContent);
// The same for a round: from its deal file when that can be read.
BoardVulnerabilities roundVulnerabilities(const Header& header, int round, const NameOnDisk& onDisk = {});

// The flag of one played line (a or b), or nothing.
std::optional<ScoreFlagKind> checkLine(const TravellerStore& store, int board, int section, int line,
                                       char vulnerability);

// Every flag of the round, by board, section and line.
std::vector<ScoreFlag> checkScores(const TravellerStore& store, const BoardVulnerabilities& vulnerabilities);

// Whether a flag that is a fault (impossible score or sign advice) is among them.
bool hasFault(const std::vector<ScoreFlag>& flags);

// The list, one flag a line, each line ended by end: in the scorer's
// words ("Nemozny vysledek") or in English for the command line.
enum class FlagWording { Scorer, English };
std::string scoreFlagLines(const std::vector<ScoreFlag>& flags, FlagWording wording, std::string_view end);

}  // namespace scorer
