#pragma once
// The search for balanced complete Howells.
//
// A complete Howell of n tables seats 2n pairs in 2n-1 rounds so that
// every two pairs meet once, with 2n-1 board sets each played once by
// every pair; a set's n plays then seat all 2n pairs, so on its boards
// every pair is compared with every pair but its opponent.  Whether two
// pairs are compared directly (same direction) or through their opponents
// depends only on which plays share a set and on who sits North at each.
//
// The Howell here is the rotating circle (pair 2n stays at table 1, pairs
// 1..2n-1 stand on 2n-1 places that turn by one a round, places k and -k
// meet at table k+1), so the meetings are fixed.  The search changes the
// set order (the set each table plays in round 1; the sets move on by one
// a round) and the starting positions (which of a table's two places sits
// North: a North/East exchange at that table in every round).  Both keep
// the movement cyclic, so it is written as round 1 and its successors and
// prints its table cards.  Each restart takes a set order (the given one
// first, then drawn at random with backtracking, so that every pair plays
// every set once) and tries every pattern of exchanges at its tables,
// keeping the narrowest nets and, among equal ones, the fewest exchanged
// tables; the search ends after the first set order that gives a plan no
// plan can beat, or when its restarts are spent.
//
// Seeded and deterministic: the same seed and budget give the same plan
// on every machine.

#include <cstdint>
#include <string>
#include <vector>

#include "talvo/movement.hpp"

namespace talvo::library {

struct Budget {
  uint64_t seed = 1;
  int restarts = 1;  // set orders tried
  // Tried first when it is a set order (every pair plays every set once):
  // a movement's own, so that it stays as directors know it where
  // exchanges alone balance it.
  std::vector<int> firstSetOrder;
};

struct HowellPlan {
  int tables = 0;
  int boardsPerSet = 0;
  std::vector<int> setOffset;   // table t (from 0) plays set setOffset[t] + round (from 0), modulo 2n-1
  std::vector<bool> exchanged;  // table t's higher place sits North (the fewest such tables of equal plans)
  // The search's own count of same - opp, in boards, over every two pairs.
  int minNet = 0;
  int maxNet = 0;
  int restartsUsed = 0;  // set orders tried before the plan was found (or the budget ended)
};

// True when no spread smaller than the plan's can exist: every net 0 for
// an even number of tables, every net in {-2k, 0, 2k} for an odd one
// (where every net 0 would need a Hadamard matrix of order 2n).
bool balancedAsFarAsPossible(const HowellPlan& plan);

HowellPlan searchHowell(int tables, int boardsPerSet, const Budget& budget);

// The plan as a cyclic pairs movement: round 1, the pairs' circle and the
// sets' cycle.
Movement howellMovement(const HowellPlan& plan, const std::string& title);

}  // namespace talvo::library
