#pragma once
// Who meets whom and who is compared with whom in a pairs movement.
// Matchpoints compare the results of one board at its different plays:
// two pairs sitting the same direction at two plays of a board are
// compared directly ("same"), two sitting opposite directions are
// compared through their opponents ("opp").  A fair Howell keeps
// same - opp (the net) as equal as it can be for every two pairs.

#include <string>
#include <vector>

#include "talvo/movement.hpp"

namespace talvo {

// Figures by competitor index 1..competitor count (row and column 0 unused).
struct Comparisons {
  int count = 0;
  std::vector<std::vector<int>> same;      // boards
  std::vector<std::vector<int>> opp;       // boards
  std::vector<std::vector<int>> meetings;  // rounds in which the two sit at one table
  int sameOf(int a, int b) const { return same[static_cast<size_t>(a)][static_cast<size_t>(b)]; }
  int oppOf(int a, int b) const { return opp[static_cast<size_t>(a)][static_cast<size_t>(b)]; }
  int netOf(int a, int b) const { return sameOf(a, b) - oppOf(a, b); }
  int meetingsOf(int a, int b) const { return meetings[static_cast<size_t>(a)][static_cast<size_t>(b)]; }
};

// North against East at every table of every round (a pairs movement).
Comparisons compareBoards(const Movement& m);

// Smallest and largest figure over a chosen set of two-pair combinations.
struct Spread {
  int min = 0;
  int max = 0;
  bool any = false;
  void add(int v);
  friend bool operator==(const Spread&, const Spread&) = default;
};

// Same and net over every two competitors.
struct Balance {
  Spread same;
  Spread net;
};
Balance balanceOf(const Comparisons& c);

// A Mitchell's two lines are the pairs that sit North and East in round
// 1.  Cross-line: a pair of each line sitting the same direction on a
// board (what an arrow switch brings); within-line: two of one line.
struct LineBalance {
  Spread crossLine;   // same, over a North-line and an East-line pair
  Spread withinLine;  // same, over two pairs of one line
};
LineBalance lineBalanceOf(const Movement& m, const Comparisons& c);

// The first round in which two pairs meet that met in an earlier round
// (pairs by competitor number); round 0 when nobody meets twice.
struct RepeatedMeeting {
  int first = 0;
  int second = 0;
  int round = 0;
};
RepeatedMeeting firstRepeatedMeeting(const Movement& m);

// The seatings at which each board set is played, by set index 1..set count.
std::vector<int> timesEachSetIsPlayed(const Movement& m);

// The notes a director gets about a sound movement that is still not
// what a club expects: two pairs meeting twice, board sets played
// unequally often.  None for a movement without either.
std::vector<std::string> movementNotes(const Movement& m);

}  // namespace talvo
