#pragma once
// The score checks of a round as the publisher runs them: the round's
// travellers read from the tournament file, each board's vulnerability
// from the round's deal file where it gives one.  Needs no scoring: a
// director can check the typed scores before scoring.

#include <string>
#include <vector>

#include "scorer/score_check.hpp"

namespace vyvesit {

struct RoundCheck {
  enum class Outcome { Checked, CannotRead, NoSuchRound } outcome = Outcome::Checked;
  std::string message;  // why it could not be checked, with the file
  std::vector<scorer::ScoreFlag> flags;
};

RoundCheck checkRound(const std::string& tournamentFile, int round);

}  // namespace vyvesit
