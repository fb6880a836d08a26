#pragma once
// A pairs event as USEBIO 1.2, the results interchange federations and
// results sites read: the club, the event, each session (round) with its
// sections, each section's pairs (both players' names, place, percentage)
// and its boards with every traveller line (score from North-South's
// side, the scorer's matchpoints).  UTF-8, elements in the order readers
// expect.  The deals are not inside: they travel as PBN beside it.

#include <string>
#include <vector>

#include "scorer/ranking.hpp"
#include "vyvesit/publication.hpp"

namespace vyvesit {

struct UsebioEvent {
  std::string clubName, clubId;  // empty when not given
  std::string programVersion;
  // One publication per session, in round order (one for a single round).
  std::vector<const Publication*> sessions;
  // Over several rounds: the combined ranking, declared for the event.
  const scorer::CombinedRanking* combined = nullptr;
};

std::string writeUsebio(const UsebioEvent& event);

// "2=" for a place shared with the competitor above or below, else "2".
std::string usebioPlace(const scorer::Ranking& ranking, size_t index);

// The two players of a pair's name: split at the first " - ", the second
// empty when there is none.
std::pair<std::string, std::string> playersOf(const std::string& pairName);

}  // namespace vyvesit
