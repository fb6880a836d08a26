#pragma once
// Private score cards: each competitor's own record of the round just
// scored, boards with opponents (partner in an individual), direction,
// score from North-South's side and percentage, then corrections, total,
// result and the spread of its board percentages.  Cards are 25
// characters wide and stand side by side.

#include <string>

#include "scorer/corrections.hpp"
#include "scorer/header.hpp"
#include "scorer/scoring.hpp"
#include "scorer/traveller.hpp"

namespace scorer {

inline constexpr int kScoreCardWidth = 25;
inline constexpr int kMaxScoreCardsAcross = 10;
inline constexpr int kSpreadBuckets = 11;  // 0-4.99 %, 5-14.99 %, ..., 95 % and above
inline constexpr int kSpreadMarks = 15;

// The bucket of a board percentage: tenths rounded half away from zero,
// held to 0..10 (a percentage above 100 or below 0 stays on the chart).
int spreadBucket(double percentage);

// The cards of competitors first..last that played in the round, across
// side by side (above 10 counts as 10).  Needs the travellers
// matchpointed by the same scoring as the totals.  Lines end in CR LF.
std::string privateScoreCards(const TravellerStore& store, const Header& header, const ScoredRound& scored,
                              const Corrections::List& corrections, int first, int last, int across);

}  // namespace scorer
