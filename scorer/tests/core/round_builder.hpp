#pragma once
// Builds the travellers of a round line by line for the scoring tests.

#include <cstdint>

#include "scorer/traveller.hpp"

namespace scorer::testing {

class RoundBuilder {
 public:
  explicit RoundBuilder(int sections) : store(sections) {}

  // A plain score (NS score in tens of points; EW gets its negative).
  ResultLine& play(int board, int section, int ns, int ew, int score) {
    return add(board, section, ns, ew, 1, 1, score, -score);
  }
  // Each side its own kind as the record stores it (1 played, 2..4
  // adjusted; a damaged record's byte too) and score.
  ResultLine& add(int board, int section, int ns, int ew, uint8_t kindNS, uint8_t kindEW, int scoreNS = 0,
                  int scoreEW = 0) {
    Traveller& t = store.at(board, section);
    for (ResultLine& l : t.lines)
      if (!l.holdsResult() && l.ns == 0 && l.ew == 0) {
        l.ns = static_cast<int16_t>(ns);
        l.ew = static_cast<int16_t>(ew);
        l.kindNS = static_cast<ResultKind>(kindNS);
        l.kindEW = static_cast<ResultKind>(kindEW);
        l.scoreNS = static_cast<int16_t>(scoreNS);
        l.scoreEW = static_cast<int16_t>(scoreEW);
        return l;
      }
    throw "traveller full";
  }
  // An individual: four players.
  ResultLine& play4(int board, int section, int n, int s, int e, int w, int score) {
    ResultLine& l = play(board, section, n, e, score);
    l.south = static_cast<int16_t>(s);
    l.west = static_cast<int16_t>(w);
    return l;
  }
  const ResultLine& line(int board, int section, int k) const {
    return store.at(board, section).lines[static_cast<size_t>(k - 1)];
  }

  TravellerStore store;
};

// One section of three tables, pairs 1-3 NS and 4-6 EW, on boards 1 and
// 2: plain scores, a minus score and an adjusted 60/40 (board 2, line 2).
inline RoundBuilder threeTables() {
  RoundBuilder b(1);
  b.play(1, 1, 1, 4, 42);
  b.play(1, 1, 2, 5, 45);
  b.play(1, 1, 3, 6, -10);
  b.play(2, 1, 1, 5, 11);
  b.add(2, 1, 2, 6, 2, 4);
  b.play(2, 1, 3, 4, -62);
  return b;
}

}  // namespace scorer::testing
