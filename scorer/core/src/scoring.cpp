#include "scorer/scoring.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "text/columns.hpp"

namespace scorer {

namespace {

using Kind = ResultKind;


std::string num3(int v) { return text::num(v, 3); }

// Calls f(line) for every result line of the board in every section.
template <typename Store, typename F>
void forEachLine(Store& store, int board, F f) {
  for (int s = 1; s <= store.sections(); ++s)
    for (auto& line : store.at(board, s).lines) f(line);
}

// The competitors a side's result goes to: the pair, or both players.
struct SideSeats {
  int first, second;
};
bool twoPlayers(uint8_t tournamentKind) {
  return tournamentKind == static_cast<uint8_t>(TournamentKind::Individual) ||
         tournamentKind == static_cast<uint8_t>(TournamentKind::Group);
}
SideSeats nsSeats(const ResultLine& l, uint8_t kind) { return {l.ns, twoPlayers(kind) ? l.south : 0}; }
SideSeats ewSeats(const ResultLine& l, uint8_t kind) { return {l.ew, twoPlayers(kind) ? l.west : 0}; }

bool scored(int competitor) { return competitor >= 1 && competitor <= kMaxScoredCompetitor; }

// Matchpoints of a 60/50/40% score: tenths of the top rounded to the
// nearest whole point (N-1 is whole, so no value falls on a half).
int adjustedMatchpoints(int tenthsOfHalfTop, int nMinus1) { return (nMinus1 * tenthsOfHalfTop * 2 + 5) / 10; }

// The played sides of one direction of a board, every section, ranked
// by score: a side beats every side below it and ties those of its own
// score, so its matchpoints come from its place in the order (2 per side
// beaten, 1 per tie, the tie with itself included as the finishing step
// expects).
static_assert(kLinesPerBoard < (1 << 16), "a line index fits below the score in a key");

// A board's scores (in tens) mostly lie within a few hundred of each
// other: over such a span the places come from a count of each score,
// with no sorting at all.
constexpr int kCountedSpan = 1024;

// The same places for scores spread wider: each key packs the score (made
// unsigned, so the order is the signed order) over the side's index on
// the board, and the keys are sorted.
void rankBySorting(TravellerStore& store, int board, int16_t ResultLine::*score, ResultKind ResultLine::*kind,
                   int ResultLine::*matchpoints) {
  std::array<uint32_t, kLinesPerBoard> keys;
  std::array<ResultLine*, kLinesPerBoard> lines;
  size_t count = 0, index = 0;
  forEachLine(store, board, [&](ResultLine& l) {
    lines[index] = &l;
    if (l.*kind == Kind::Played)
      keys[count++] = (static_cast<uint32_t>(static_cast<uint16_t>(l.*score) ^ 0x8000u) << 16) |
                      static_cast<uint32_t>(index);
    ++index;
  });
  std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count));
  for (size_t first = 0; first < count;) {
    size_t end = first + 1;
    while (end < count && (keys[end] >> 16) == (keys[first] >> 16)) ++end;
    // Below: first sides beaten; equal: end - first sides, itself among them.
    const int mp = static_cast<int>(2 * first + (end - first));
    for (size_t i = first; i < end; ++i) lines[keys[i] & 0xFFFFu]->*matchpoints = mp;
    first = end;
  }
}

void rankPlayedSides(TravellerStore& store, int board, int16_t ResultLine::*score, ResultKind ResultLine::*kind,
                     int ResultLine::*matchpoints) {
  int low = INT16_MAX, high = INT16_MIN;
  forEachLine(store, board, [&](const ResultLine& l) {
    if (l.*kind != Kind::Played) return;
    low = std::min(low, static_cast<int>(l.*score));
    high = std::max(high, static_cast<int>(l.*score));
  });
  if (low > high) return;  // no side played
  if (high - low >= kCountedSpan) {
    rankBySorting(store, board, score, kind, matchpoints);
    return;
  }
  // below[k]: the sides that scored less than low + k.
  std::array<int, kCountedSpan + 1> below;
  const size_t span = static_cast<size_t>(high - low) + 1;
  std::fill_n(below.begin(), span + 1, 0);
  forEachLine(store, board, [&](const ResultLine& l) {
    if (l.*kind == Kind::Played) ++below[static_cast<size_t>(l.*score - low) + 1];
  });
  for (size_t k = 1; k <= span; ++k) below[k] += below[k - 1];
  // 2 per side below, 1 per side of the same score (below[k + 1] - below[k]).
  forEachLine(store, board, [&](ResultLine& l) {
    if (l.*kind != Kind::Played) return;
    const size_t k = static_cast<size_t>(l.*score - low);
    l.*matchpoints = below[k] + below[k + 1];
  });
}

}  // namespace

std::optional<CheckFault> topBoard(TravellerStore& store, int board) {
  BoardSlot& slot = store.slot(board);
  int sides = 0, adjNS = 0, adjEW = 0;
  for (int s = 1; s <= store.sections(); ++s)
    for (int j = 1; j <= kLinesPerTraveller; ++j) {
      ResultLine& l = store.at(board, s).lines[static_cast<size_t>(j - 1)];
      // A kind outside 0..4, or a result on one side only, comes only from
      // a damaged record: nothing on the board can be trusted then.
      if (!isKnown(l.kindNS) || !isKnown(l.kindEW) || isCounted(l.kindNS) != isCounted(l.kindEW))
        return CheckFault{board, s, j,
                          "Chyba v zapisovych listcich: krabice " + num3(board) + " sekce " +
                              std::string(1, static_cast<char>('A' + s - 1)) + " radek " + num3(j) +
                              " ma poskozeny zapis vysledku.  Stisknete ESC.",
                          8};
      l.matchpointsNS = l.matchpointsEW = 0;
      sides += isCounted(l.kindNS) + isCounted(l.kindEW);
      adjNS += isAdjusted(l.kindNS);
      adjEW += isAdjusted(l.kindEW);
    }
  slot.adjustedNS = adjNS;
  slot.adjustedEW = adjEW;
  slot.resultCount = sides / 2;  // every line holds both sides or none
  const int n = slot.resultCount;
  if (n < 2) {
    slot.value60 = slot.value50 = slot.value40 = 0;
    forEachLine(store, board, [](ResultLine& l) {
      if (l.holdsResult()) l.percentNS = l.percentEW = 0;
    });
    return std::nullopt;
  }
  slot.value60 = (n - 1) * 1.2;
  slot.value50 = (n - 1) * 1.0;
  slot.value40 = (n - 1) * 0.8;

  rankPlayedSides(store, board, &ResultLine::scoreNS, &ResultLine::kindNS, &ResultLine::matchpointsNS);
  rankPlayedSides(store, board, &ResultLine::scoreEW, &ResultLine::kindEW, &ResultLine::matchpointsEW);

  const double top = 2.0 * (n - 1);
  auto finish = [&](Kind kind, int& mp, double& pct, int adjustedSameDirection) {
    switch (kind) {
      case Kind::Played:
        // Less the tie with itself; every adjusted result counts as a tie.
        mp = mp - 1 + adjustedSameDirection;
        pct = mp * 100.0 / top;
        break;
      case Kind::Adjusted60:
        pct = 60;
        mp = adjustedMatchpoints(6, n - 1);
        break;
      case Kind::Adjusted50:
        pct = 50;
        mp = adjustedMatchpoints(5, n - 1);
        break;
      case Kind::Adjusted40:
        pct = 40;
        mp = adjustedMatchpoints(4, n - 1);
        break;
      default: break;
    }
  };
  forEachLine(store, board, [&](ResultLine& l) {
    finish(l.kindNS, l.matchpointsNS, l.percentNS, adjNS);
    finish(l.kindEW, l.matchpointsEW, l.percentEW, adjEW);
  });
  return std::nullopt;
}

RoundTotals sumResults(const TravellerStore& store, uint8_t tournamentKind) {
  RoundTotals t;
  auto add = [&](int competitor, int mp, double pct, int CompetitorTotal::*times) {
    if (!scored(competitor)) return;
    CompetitorTotal& c = t[competitor];
    c.matchpoints += mp;
    c.percentage += pct;
    c.boards += 1;
    c.*times += 1;
  };
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    if (store.slot(b).resultCount < 2) continue;  // nothing to compare with: not counted
    forEachLine(store, b, [&](const ResultLine& l) {
      if (isCounted(l.kindNS)) {
        SideSeats s = nsSeats(l, tournamentKind);
        add(s.first, l.matchpointsNS, l.percentNS, &CompetitorTotal::timesNorth);
        add(s.second, l.matchpointsNS, l.percentNS, &CompetitorTotal::timesSouth);
      }
      if (isCounted(l.kindEW)) {
        SideSeats s = ewSeats(l, tournamentKind);
        add(s.first, l.matchpointsEW, l.percentEW, &CompetitorTotal::timesEast);
        add(s.second, l.matchpointsEW, l.percentEW, &CompetitorTotal::timesWest);
      }
    });
  }
  return t;
}

bool applyAveragePlusRule(const TravellerStore& store, uint8_t tournamentKind, const RoundTotals& sums,
                          Corrections& corrections, int round) {
  Corrections::List& list = corrections.round(round);
  const Corrections::List before = list;
  corrections.removeGenerated(round);

  std::array<int, kMaxScoredCompetitor + 1> count{};
  auto consider = [&](int competitor) {
    if (!scored(competitor)) return;
    const CompetitorTotal& c = sums[competitor];
    if (c.boards > 0 && c.percentage / c.boards > 60) ++count[static_cast<size_t>(competitor)];
  };
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    if (store.slot(b).resultCount < 2) continue;
    forEachLine(store, b, [&](const ResultLine& l) {
      // Both players of an individual side had the same 60%.
      if (l.kindNS == Kind::Adjusted60) {
        SideSeats s = nsSeats(l, tournamentKind);
        consider(s.first);
        consider(s.second);
      }
      if (l.kindEW == Kind::Adjusted60) {
        SideSeats s = ewSeats(l, tournamentKind);
        consider(s.first);
        consider(s.second);
      }
    });
  }
  for (int c = 1; c <= kMaxScoredCompetitor; ++c) {
    const int n = count[static_cast<size_t>(c)];
    const CompetitorTotal& t = sums[c];
    // Only the other boards set the average; with none there is nothing to raise to.
    if (n <= 0 || t.boards - n <= 0) continue;
    Correction corr;
    corr.competitor = c;
    corr.round = round;
    corr.board = 0;
    corr.points = 0;
    corr.topScore = 0;
    corr.reason = kAveragePlusReason;
    corr.percentage = n * ((t.percentage - 60.0 * n) / (t.boards - n) - 60.0);
    list.push_back(corr);
  }
  return list != before;
}

void finishTotals(RoundTotals& totals, const Corrections::List& list) {
  for (const Correction& c : list) {
    if (!scored(c.competitor)) continue;
    totals[c.competitor].matchpoints += c.points;
    totals[c.competitor].percentage += c.percentage;
  }
  for (auto& c : totals.competitors)
    if (c.boards > 0) c.percentage /= c.boards;
}

ScoreOutcome scoreRound(TravellerStore& store, uint8_t tournamentKind, int round, Corrections& corrections,
                        const std::function<void(int board)>& progress) {
  ScoreOutcome out;
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    if (progress) progress(b);
    if ((out.fault = topBoard(store, b))) return out;
  }
  out.totals = sumResults(store, tournamentKind);
  // Corrections exist for rounds 1..10; a round beyond (a foreign file's header) has none.
  if (round >= 1 && round <= kCorrectionRounds) {
    out.correctionsChanged = applyAveragePlusRule(store, tournamentKind, out.totals, corrections, round);
    finishTotals(out.totals, corrections.round(round));
  } else {
    finishTotals(out.totals, {});
  }
  return out;
}

}  // namespace scorer
