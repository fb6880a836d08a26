#pragma once
// Matchpointing of a round: every board across all sections as one
// field (2 for every result beaten, 1 for every tie), the 60/50/40%
// adjusted scores, the competitor totals with the round's corrections
// and the average-plus rule.  Pure: the only lasting effects are the
// matchpoints and percentages stored in the in-memory travellers and
// the generated corrections of the round's list.

#include <array>
#include <functional>
#include <optional>

#include "scorer/corrections.hpp"
#include "scorer/traveller.hpp"
#include "scorer/validation.hpp"

namespace scorer {

struct CompetitorTotal {
  int matchpoints = 0;    // full matchpoints plus corrections; may be negative
  double percentage = 0;  // sum while summing, the average per board afterwards
  int boards = 0;
  int averagePlusCount = 0;
  int timesNorth = 0, timesSouth = 0, timesEast = 0, timesWest = 0;
};

// Totals of competitors 1..500 (entry 0 collects the empty seats and is never reported).
struct RoundTotals {
  std::array<CompetitorTotal, kMaxScoredCompetitor + 1> competitors{};
  CompetitorTotal& operator[](int n) { return competitors[static_cast<size_t>(n)]; }
  const CompetitorTotal& operator[](int n) const { return competitors[static_cast<size_t>(n)]; }
};

// Reason of the corrections the average-plus rule makes ("#" marks them as generated).
inline constexpr const char* kAveragePlusReason = "# Average plus(es) ... result > 60%";

// Matchpoints one board across all sections and records N, the adjusted
// counts and the 60/50/40% values in its slot.  A board with fewer than
// two results is not compared: its sides get 0 matchpoints and 0 per
// cent, and the totals leave it out.  A board with a damaged line (a
// result kind beyond 4, or a result on one side only) is reported at
// that line and not matchpointed.
std::optional<CheckFault> topBoard(TravellerStore& store, int board);

// The sums of the matchpointed travellers (no corrections yet, percentages still sums).
RoundTotals sumResults(const TravellerStore& store, uint8_t tournamentKind);

// Replaces the round's earlier average-plus corrections by new ones:
// each competitor whose average beats 60% gets its 60% results raised to
// that average.  Returns true when the list changed (it must be saved).
bool applyAveragePlusRule(const TravellerStore& store, uint8_t tournamentKind, const RoundTotals& sums,
                          Corrections& corrections, int round);

// Adds the corrections and turns the percentage sums into averages per board.
void finishTotals(RoundTotals& totals, const Corrections::List& list);

// The last scoring of the current round, kept for the printouts that
// follow it (score cards, exports): the totals with the corrections, the
// percentages as averages.  The travellers of the store hold the
// matchpoints of the same scoring.
struct ScoredRound {
  int round = 0;
  RoundTotals totals;
};

struct ScoreOutcome {
  std::optional<CheckFault> fault;  // a damaged board: nothing else is valid
  RoundTotals totals;
  bool correctionsChanged = false;
};

// Matchpoints every board, sums the totals, applies the average-plus rule
// and the round's corrections.  progress(board) before each board.
ScoreOutcome scoreRound(TravellerStore& store, uint8_t tournamentKind, int round, Corrections& corrections,
                        const std::function<void(int board)>& progress = {});

}  // namespace scorer
