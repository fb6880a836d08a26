#pragma once
// Laying out a cyclic movement: the board set ranges and cycle of a new
// movement, the first round of a Mitchell or plain movement, and every
// later round derived from round 1 and the successor cycles.

#include "talvo/movement.hpp"

namespace talvo {

// Board ranges from the boards per set: set s holds boards
// (s-1)*boardsPerSet+1 .. s*boardsPerSet.  Predecessors and successors
// are left as they are.
void setBoardRanges(Movement& m);

// Board ranges of boardsPerRound boards each, given to the sets in the
// order of their present first boards (sets not played yet last): the
// sets of a general movement read from a file need not start with set 1.
void setBoardRangesInBoardOrder(Movement& m);

// Board ranges, and the plain cycle in which set s is followed by set s+1
// (the last set by set 1).
void initBoardSets(Movement& m);

// South and West of every used cell become empty (a pairs movement).
void clearSouthWest(Movement& m);

// Round 1 and the competitor table.  Mitchell: NS pair i (number i) stays
// at table i, EW pair i (number 100+i) starts at table i and moves up one
// table a round; an even Mitchell without skip leaves set tables/2+1 out
// and shifts the upper half of the tables by one set (the relay in the
// middle).  Plain: competitors 2i-1 and 2i start at table i and every
// competitor moves on to the next seat.
void generateFirstRound(Movement& m, bool mitchell);

// Rounds 2 .. round count of a cyclic movement: each seat passes to its
// occupant's successor (East twice in the skip round), each table's set
// to its successor set.  Records every competitor's table per round.
void deriveRounds(Movement& m);

// Set a gets set f as its successor; the set that had f as its
// successor gets a's old one, so the successors stay a permutation.
// Gives that other set.  Competitors likewise.
int exchangeSetSuccessor(Movement& m, int a, int f);
int exchangeCompetitorSuccessor(Movement& m, int a, int f);

// The first competitor index 1..competitor count with this number; 0 when
// none has it.
int findCompetitorByNumber(const Movement& m, int number);

// The first set index 1..set count whose boards enclose the board; 0 when
// no set holds it.
int findSetByBoard(const Movement& m, int board);

}  // namespace talvo
