/*
 * Lists one competitor's results board by board, by searching the travellers of all sections for
 * the line where they sat and copying their side of it; the boards must be matchpointed first,
 * since the slots' result counts decide which are listed.
 */
#include "scorer/ranking.hpp"

namespace scorer {

namespace {

// The competitor's side of a line, if it sits on it.
std::optional<CompetitorBoard> seatOn(const ResultLine& l, bool individual, int competitor) {
  CompetitorBoard r;
  if (l.ns == competitor || l.south == competitor) {
    r.northSouth = true;
    // In an individual this is the partner, in a pair event the opposing pair.
    r.other = individual ? (l.ns == competitor ? l.south : l.ns) : l.ew;
    r.kind = l.kindNS;
    r.scoreNS = l.scoreNS;
    r.matchpoints = l.matchpointsNS;
    r.percentage = l.percentNS;
  } else if (l.ew == competitor || l.west == competitor) {
    r.northSouth = false;
    r.other = individual ? (l.ew == competitor ? l.west : l.ew) : l.ns;
    r.kind = l.kindEW;
    r.scoreNS = -l.scoreEW;  // always from North-South's side
    r.matchpoints = l.matchpointsEW;
    r.percentage = l.percentEW;
  } else {
    return std::nullopt;
  }
  r.played = true;
  return r;
}

}  // namespace

std::vector<CompetitorBoard> competitorBoards(const TravellerStore& store, uint8_t tournamentKind, int competitor) {
  const bool individual = tournamentKind == static_cast<uint8_t>(TournamentKind::Individual);
  std::vector<CompetitorBoard> out;
  if (competitor <= 0) return out;  // 0 is an empty seat, never a competitor
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    // A board without results gets no entry, but one the competitor sat out does, with played
    // still false.
    if (store.slot(b).resultCount == 0) continue;
    CompetitorBoard found;
    // The search ends at the first line that names the competitor, so a board gives one entry at
    // most.
    for (int s = 1; s <= store.sections() && !found.played; ++s) {
      const Traveller& t = store.at(b, s);
      for (int k = 1; k <= kLinesPerTraveller; ++k) {
        if (auto seat = seatOn(t.lines[static_cast<size_t>(k - 1)], individual, competitor)) {
          found = *seat;
          found.section = s;
          found.line = k;
          break;
        }
      }
    }
    found.board = b;
    out.push_back(found);
  }
  return out;
}

}  // namespace scorer
