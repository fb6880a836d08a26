#include "scorer/ranking.hpp"

#include <algorithm>
#include <cstdint>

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

// A line's place among the board's lines, every section in order, and back.
static_assert(kLinesPerBoard < UINT16_MAX, "1 + a line's place fits a seat entry");
int placeOf(int section, int line) { return (section - 1) * kLinesPerTraveller + (line - 1); }
int sectionOf(int place) { return place / kLinesPerTraveller + 1; }
int lineOf(int place) { return place % kLinesPerTraveller + 1; }

}  // namespace

CompetitorSeats::CompetitorSeats(const TravellerStore& store, uint8_t tournamentKind, int first, int last)
    : store_(&store),
      individual_(tournamentKind == static_cast<uint8_t>(TournamentKind::Individual)),
      first_(std::max(first, 1)),  // 0 is an empty seat, never a competitor
      last_(last) {
  for (int b = 1; b <= kBoardsPerRound; ++b)
    if (store.slot(b).resultCount != 0) boards_.push_back(b);
  if (last_ < first_) return;
  const size_t perCompetitor = boards_.size();
  const int wanted = last_ - first_ + 1;
  seats_.assign(static_cast<size_t>(wanted) * perCompetitor, 0);
  // Notes the board's seats, line by line; done when every competitor of
  // the range has been found on the board (for one competitor: at its line).
  auto scanBoard = [&](size_t i) {
    int found = 0;
    // Notes a seat of line (s, k); true when the board's search is done.
    auto note = [&](int x, int s, int k) {
      if (x < first_ || x > last_) return false;
      uint16_t& seat = seats_[static_cast<size_t>(x - first_) * perCompetitor + i];
      if (seat != 0) return false;  // the first line naming the competitor holds its result
      seat = static_cast<uint16_t>(1 + placeOf(s, k));
      return ++found == wanted;
    };
    for (int s = 1; s <= store.sections(); ++s) {
      const Traveller& t = store.at(boards_[i], s);
      for (int k = 1; k <= kLinesPerTraveller; ++k) {
        const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
        if (note(l.ns, s, k) || note(l.south, s, k) || note(l.ew, s, k) || note(l.west, s, k)) return;
      }
    }
  };
  for (size_t i = 0; i < perCompetitor; ++i) scanBoard(i);
}

std::vector<CompetitorBoard> CompetitorSeats::boards(int competitor) const {
  std::vector<CompetitorBoard> out;
  if (competitor < first_ || competitor > last_) return out;
  out.reserve(boards_.size());
  const size_t row = static_cast<size_t>(competitor - first_) * boards_.size();
  for (size_t i = 0; i < boards_.size(); ++i) {
    CompetitorBoard found;
    if (const int seat = seats_[row + i]; seat != 0) {
      const int s = sectionOf(seat - 1), k = lineOf(seat - 1);
      found = *seatOn(store_->at(boards_[i], s).lines[static_cast<size_t>(k - 1)], individual_, competitor);
      found.section = s;
      found.line = k;
    }
    found.board = boards_[i];
    out.push_back(found);
  }
  return out;
}

std::vector<CompetitorBoard> competitorBoards(const TravellerStore& store, uint8_t tournamentKind, int competitor) {
  if (competitor <= 0) return {};
  return CompetitorSeats(store, tournamentKind, competitor, competitor).boards(competitor);
}

}  // namespace scorer
