#include "boardturn/turn.hpp"

#include <utility>

#include "movefile/movement_file.hpp"
#include "text/whole_number.hpp"

namespace boardturn {

namespace {

using movefile::kSeatingLineLength;

// Longest unfinished line that may still qualify: a seating line and the
// CR of its CR LF.
constexpr size_t kLongestCandidate = kSeatingLineLength + 1;

// Index of the last column of a field.
constexpr size_t lastIndex(movefile::Columns field) { return field.last - 1; }

}  // namespace

std::optional<int> seatingRound(std::string_view line) {
  if (line.size() != kSeatingLineLength) return std::nullopt;
  // The last two columns of the round's field: digits, the first may be blank.
  const std::string_view lastTwo = line.substr(lastIndex(movefile::kRoundColumns) - 1, 2);
  std::optional<long long> round = text::wholeNumber(lastTwo, {.blanksBefore = text::kSpace, .sign = false});
  if (!round) return std::nullopt;
  return static_cast<int>(*round);
}

void exchangeNorthEast(std::string& line) {
  // The last digits of each field: a competitor number is never longer.
  constexpr size_t digits = movefile::kCompetitorDigits;
  constexpr size_t north = lastIndex(movefile::kNorthColumns) + 1 - digits;
  constexpr size_t east = lastIndex(movefile::kEastColumns) + 1 - digits;
  for (size_t i = 0; i < digits; ++i) std::swap(line[north + i], line[east + i]);
}

void turnLine(std::string& line, int turnRound) {
  auto round = seatingRound(line);
  if (round && *round > turnRound) exchangeNorthEast(line);
}

void BoardTurn::feed(std::string_view bytes, std::string& out) {
  while (!bytes.empty()) {
    size_t lf = bytes.find('\n');
    pending_.append(bytes.substr(0, lf));
    if (lf == std::string_view::npos) {
      if (pending_.size() > kLongestCandidate) {
        // Pass the line on, holding back a last CR: it may turn out to be
        // the CR of the line end, which is written anew.
        tooLong_ = true;
        size_t keep = pending_.back() == '\r' ? 1 : 0;
        out.append(pending_, 0, pending_.size() - keep);
        pending_.erase(0, pending_.size() - keep);
      }
      return;
    }
    endLine(out);
    bytes.remove_prefix(lf + 1);
  }
}

void BoardTurn::finish(std::string& out) {
  if (!pending_.empty() || tooLong_) endLine(out);
}

void BoardTurn::endLine(std::string& out) {
  if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
  if (!tooLong_) turnLine(pending_, turnRound_);
  out += pending_;
  out += "\r\n";
  pending_.clear();
  tooLong_ = false;
}

std::string turnBoards(std::string_view input, int turnRound) {
  BoardTurn turn(turnRound);
  std::string out;
  turn.feed(input, out);
  turn.finish(out);
  return out;
}

}  // namespace boardturn
