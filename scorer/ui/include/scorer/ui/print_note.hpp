#pragma once
// What one print menu choice printed, gathered while it runs, and the
// note that then tells the director where it went ("Vysledky kola 1: 28
// radku do TISK.TXT") with the boards it had to leave out.

#include <string>
#include <vector>

#include "scorer/ui/print_output.hpp"

namespace scorer {

inline constexpr const char* kNothingPrinted = "Nic nebylo vytisteno.";

// A board whose deal file line has a hand out of its columns.
struct MisplacedHand {
  int board = 0;
  int hand = 0;  // 1-4 in the file's order N, S, W, E
};

struct PrintoutNote {
  std::string what;          // the printout, "Zapisove listky 1-40"
  std::vector<int> leftOut;  // boards still failing their checks, in order
  std::vector<MisplacedHand> misplaced;
};

// "1 radek", "3 radky", "28 radku".
std::string lineCount(int lines);

// The whole note for the print menu's row: what, how many lines and
// where, or "Nic nebylo vytisteno."; then the boards left out and those
// whose deal line is out of its columns.
std::string printNoteText(const PrintoutNote& note, const PrintOutput::Closed& closed);

// "rozdani 3, 5-7, 12"
std::string boardList(const std::vector<int>& boards);

}  // namespace scorer
