#pragma once
// The scorer's side of a cross-program test: a movement file loaded the
// way the scorer loads it, and its travellers compared with the lines the
// designer exported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movefile/movement_file.hpp"
#include "scorer/movement_travellers.hpp"
#include "scorer/traveller.hpp"
#include "talvo/export.hpp"
#include "talvo/movement.hpp"

namespace crossprogram {

// What the scorer's load does with a file: read every block, then put
// them into the round's travellers.
inline movefile::ReadResult loadIntoScorer(const std::string& text, int sections, bool withoutFirstLineUp,
                                           scorer::TravellerStore& store) {
  const movefile::ReadOptions options{sections, false, withoutFirstLineUp};
  movefile::ReadResult r = movefile::readMovement(text, options);
  if (r.outcome == movefile::ReadOutcome::Loaded) scorer::applyMovement(r.blocks, options.individual, store);
  return r;
}

// Traveller rows of a board must be the designer's lines of that board in
// the chosen order, round 1 left out when asked, and nothing after them.
inline void expectRows(const talvo::Movement& m, talvo::RowOrder order, bool withoutFirstLineUp,
                       const scorer::TravellerStore& store, const std::string& what) {
  const int section = m.sectionLetter - 'A' + 1;
  for (const movefile::Block& b : talvo::exportBlocks(m, order)) {
    std::vector<movefile::SeatingLine> rows;
    for (const auto& l : b.lines)
      if (!(withoutFirstLineUp && l.round == 1)) rows.push_back(l);
    const scorer::Traveller& t = store.at(b.board, section);
    for (size_t k = 0; k < scorer::kLinesPerTraveller; ++k) {
      const scorer::ResultLine& line = t.lines[k];
      if (k < rows.size()) {
        EXPECT_EQ(line.ns, rows[k].north) << what << " board " << b.board << " row " << k + 1;
        EXPECT_EQ(line.ew, rows[k].east) << what << " board " << b.board << " row " << k + 1;
        EXPECT_EQ(line.relay != 0, rows[k].relay != 0) << what << " board " << b.board << " row " << k + 1;
      } else {
        EXPECT_EQ(line.ns, 0) << what << " board " << b.board << " row " << k + 1 << " should be empty";
      }
    }
  }
}

}  // namespace crossprogram
