/*
 * Turns the outcome of a print menu choice into the single line of text shown under the menu. The
 * result comes first: nothing printed, a failure, or the line count with its destination. Boards
 * left out and misplaced hands are then appended, each joined to fit how the text before it ends.
 */
#include "scorer/ui/print_note.hpp"

#include "text/concat.hpp"

namespace scorer {

std::string lineCount(int lines) {
  const char* word = lines == 1 ? "radek" : lines >= 2 && lines <= 4 ? "radky" : "radku";
  return std::to_string(lines) + " " + word;
}

// Joins runs of consecutive numbers: 1, 2, 3, 7 gives "1-3, 7". Runs are found only between
// neighbours, so the list has to come in ascending order.
std::string boardList(const std::vector<int>& boards) {
  std::string out;
  for (size_t i = 0; i < boards.size();) {
    size_t j = i;
    while (j + 1 < boards.size() && boards[j + 1] == boards[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(boards[i]);
    if (j > i) out += text::concat({"-", std::to_string(boards[j])});
    i = j + 1;
  }
  return out;
}

namespace {

// A further part of the note: after a sentence it starts one of its own.
void addPart(std::string& text, std::string part) {
  // The text must not be empty, and the part must begin with a small ASCII letter, as the
  // subtraction turns 'v' into 'V'.
  if (text.back() == '.') {
    part[0] = static_cast<char>(part[0] - 'a' + 'A');
    text += " ";
  } else {
    text += ", ";
  }
  text += part;
}

}  // namespace

std::string printNoteText(const PrintoutNote& note, const PrintOutput::Closed& closed) {
  std::string text;
  // An output closed with no lines counts as nothing printed, unless it failed: then the failure
  // is told.
  if (!closed.any || (closed.lines == 0 && !closed.failed))
    text = kNothingPrinted;
  else if (closed.failed)
    text = note.what + ": tisk se nezdaril.";
  else
    text = note.what + ": " + lineCount(closed.lines) + " " + closed.destination;
  if (!note.leftOut.empty()) addPart(text, text::concat({"vynechana rozdani ", boardList(note.leftOut)}));
  if (!note.misplaced.empty()) {
    std::string part = "mimo sloupce: rozdani ";
    bool first = true;
    for (const MisplacedHand& m : note.misplaced) {
      if (!first) part += ", ";
      first = false;
      part += text::concat({std::to_string(m.board), " ruka ", std::to_string(m.hand)});
    }
    addPart(text, part);
  }
  return text;
}

}  // namespace scorer
