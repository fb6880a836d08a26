#pragma once
// The largest valid round of the benchmarks: 20 sections (ten of 13
// tables, ten of 12), 250 results a board, 40 boards, pairs 1..500; and
// smaller rounds of the same make (sections of 13 and 12 tables) for
// figures that follow the number of competitors.

#include "salliere_event.hpp"
#include "scorer/traveller.hpp"
#include "tools/lcg.hpp"

namespace scorer::bench {

// Sections of 13 and 12 tables, the first half of 13.
inline crosscheck::EventShape shapeOfSections(int sections) {
  crosscheck::EventShape shape;
  for (int s = 0; s < sections; ++s) shape.tablesPerSection.push_back(s < sections / 2 ? 13 : 12);
  shape.boards = kBoardsPerRound;
  return shape;
}
inline crosscheck::EventShape largestShape() { return shapeOfSections(kMaxSections); }

// The round with plausible scores: each board's usual result and its spread.
inline TravellerStore roundOfShape(const crosscheck::EventShape& shape) {
  const int sections = static_cast<int>(shape.tablesPerSection.size());
  TravellerStore store(sections);
  tools::Lcg rng{2026};
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= sections; ++s) {
      const int tables = shape.tablesPerSection[static_cast<size_t>(s - 1)];
      for (int t = 1; t <= tables; ++t) {
        static const int16_t spread[] = {42, 42, 45, 45, 17, -5, -10, 62, 40, 0};
        ResultLine& l = store.at(b, s).lines[static_cast<size_t>(t - 1)];
        l.ns = static_cast<int16_t>(crosscheck::nsPair(shape, s, t));
        l.ew = static_cast<int16_t>(crosscheck::ewPair(shape, s, (t - 1 + b) % tables + 1));
        l.kindNS = l.kindEW = ResultKind::Played;
        l.scoreNS = spread[rng.below(10)];
        l.scoreEW = static_cast<int16_t>(-l.scoreNS);
      }
    }
  return store;
}
inline TravellerStore largestRound() { return roundOfShape(largestShape()); }

}  // namespace scorer::bench
