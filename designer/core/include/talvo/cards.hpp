#pragma once
// Table cards (LISTKY.DAT: one card per table, who plays there in every
// round and where everybody and the boards go next) and guide cards
// (KAM.DAT: one narrow card per pair or player with its table, seat,
// opponents or partner and boards in every round).  Plain text, CR LF line ends.

#include <string>

#include "talvo/movement.hpp"

namespace talvo {

struct TableCards {
  std::string text;
  // Empty, or the reason the movement cannot be laid out as table cards
  // ("Chybi hrac pro nasledujici sestavu.", "Chybejici krabice."); the
  // text is then empty, so nothing is written.
  std::string fault;
};

// Every table's card in order; a page break (form feed line) or a line
// of "~" between cards.
TableCards makeTableCards(const Movement& m, bool pageBreak);

// Guide cards of the present competitors of round 1 (table by table:
// North, East, and in an individual movement South and West), perRow
// (1..12) cards of 20 characters side by side.  A pair's card names its
// opponents, a player's card its partner.
std::string makeGuideCards(const Movement& m, int perRow);

}  // namespace talvo
