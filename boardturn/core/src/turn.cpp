#include "boardturn/turn.hpp"

#include <utility>

namespace boardturn {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Longest unfinished line that may still qualify: 46 characters and the
// CR of its CR LF.
constexpr size_t kLongestCandidate = kSeatingLineLength + 1;

}  // namespace

std::optional<int> seatingRound(std::string_view line) {
  if (line.size() != kSeatingLineLength) return std::nullopt;
  char tens = line[kSeatingLineLength - 2];
  char units = line[kSeatingLineLength - 1];
  if (!isDigit(units) || !(tens == ' ' || isDigit(tens))) return std::nullopt;
  return (tens == ' ' ? 0 : (tens - '0') * 10) + (units - '0');
}

void exchangeNorthEast(std::string& line) {
  // Columns 12-14 and 22-24, counted from 1.
  for (size_t i = 11; i < 14; ++i) std::swap(line[i], line[i + 10]);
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
