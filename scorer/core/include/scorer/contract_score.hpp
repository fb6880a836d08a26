#pragma once
// The duplicate score of a contract, and from it every score a table can
// give: what the score checks test a typed score against.

#include <vector>

namespace scorer {

enum class Strain { Clubs, Diamonds, Hearts, Spades, NoTrump };
enum class Doubling { None, Doubled, Redoubled };

// The declarer's score in points: positive when the contract is made,
// negative when it goes down.  level 1..7 (0: passed out, scoring 0),
// tricks 0..13 taken by declarer.
int contractScore(int level, Strain strain, Doubling doubling, bool vulnerable, int tricks);

// Every score a declarer can get at the vulnerability (0 for passed out
// included), ascending, each once; made by contractScore.
const std::vector<int>& possibleScores(bool vulnerable);

// Whether some contract gives the declarer this score at the vulnerability.
bool isPossibleScore(int points, bool vulnerable);

}  // namespace scorer
