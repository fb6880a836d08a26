#pragma once
// The board turn over the lines of a movement file: after the turn round,
// every seating line of a later round has its North and East numbers
// exchanged.  Every other line is copied byte for byte; every output line
// ends in CR LF whatever ended it in the input.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace boardturn {

// The round of a line (given without its line end) that qualifies for the
// turn: exactly as long as a seating line of the standard form, the last
// character a digit, the last two a whole number with a leading blank
// allowed.  Anything else gives no round.
std::optional<int> seatingRound(std::string_view line);

// Exchanges the last three digits of North (columns 12-14) with those of
// East (columns 22-24).  The line must be at least 24 characters long.
void exchangeNorthEast(std::string& line);

// The turn of one line (given without its line end): a qualifying line of
// a round after turnRound has North and East exchanged, any other line
// stays as it is.
void turnLine(std::string& line, int turnRound);

// The turn fed piece by piece, so that a file of any size goes through
// in bounded memory: a line is held only while it could still qualify;
// a longer one is passed on as it arrives.
class BoardTurn {
 public:
  explicit BoardTurn(int turnRound) : turnRound_(turnRound) {}

  // Takes the next piece of the input and appends the output it settles.
  void feed(std::string_view bytes, std::string& out);
  // Ends the input: a last line without a line end is finished too.
  void finish(std::string& out);

 private:
  void endLine(std::string& out);

  int turnRound_;
  std::string pending_;   // the unfinished line (only its tail once it is too long)
  bool tooLong_ = false;  // the unfinished line can no longer qualify
};

// The whole input at once.
std::string turnBoards(std::string_view input, int turnRound);

}  // namespace boardturn
