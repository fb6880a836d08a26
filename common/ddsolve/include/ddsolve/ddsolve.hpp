#pragma once
// Double-dummy analysis of complete deals: for every declarer and strain
// the tricks taken with best play on both sides, and the par score for
// the board's vulnerability and dealer.  All deals go to the solver in
// as few batch calls as it allows, spread over the machine's cores.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "dealcore/cards.hpp"

namespace ddsolve {

// Seats clockwise from North (the order tables are printed in).
enum class Seat : int { North = 0, East = 1, South = 2, West = 3 };
// Strains in the solver's order.
enum class Strain : int { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3, NoTrump = 4 };
inline constexpr int kSeats = 4;
inline constexpr int kStrains = 5;
inline constexpr std::array<Seat, kSeats> kAllSeats{Seat::North, Seat::East, Seat::South, Seat::West};
// No trump first, then the suits from the highest: how tables are shown.
inline constexpr std::array<Strain, kStrains> kShownStrains{Strain::NoTrump, Strain::Spades, Strain::Hearts,
                                                            Strain::Diamonds, Strain::Clubs};

char seatLetter(Seat seat);        // N E S W
const char* strainCode(Strain s);  // "S" "H" "D" "C" "NT"
// The deal file's hand (dealcore::kNorth ...) of a seat.
int dealHand(Seat seat);

// A deal with its conditions; cards must be complete (13 each, every
// card once).
struct BoardDeal {
  dealcore::CardTable cards;
  char vulnerability = '-';  // "-", "N", "E" or "B"
  char dealer = 'N';         // "N", "E", "S" or "W"
};

struct TrickTable {
  std::array<std::array<int, kSeats>, kStrains> tricks{};  // [strain][seat]
  int at(Strain strain, Seat declarer) const {
    return tricks[static_cast<size_t>(strain)][static_cast<size_t>(declarer)];
  }
  friend bool operator==(const TrickTable&, const TrickTable&) = default;
};

struct Par {
  int scoreNS = 0;                     // from North-South's side: negative when East-West score
  std::vector<std::string> contracts;  // as the solver names them: "4S-NS", "5HX-EW", "3N-N" ...
};

struct Analysis {
  TrickTable table;
  Par par;
};

struct BatchOutcome {
  std::vector<Analysis> analyses;  // one per deal, in order; empty on failure
  std::string error;               // the solver's message when it failed
  bool ok() const { return error.empty(); }
};

// Solves every deal.  An empty input solves nothing and succeeds.
BatchOutcome analyse(std::span<const BoardDeal> deals);

// Threads the solver runs on (all cores unless limited).
int solverThreads();
// Limits the solver to that many threads (0: every core again).  Each
// thread holds its own search tables, some 50 MB.
void setSolverThreads(int threads);

}  // namespace ddsolve
