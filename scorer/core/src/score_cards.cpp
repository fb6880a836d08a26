#include "scorer/score_cards.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scorer/ranking.hpp"
#include "text/columns.hpp"

namespace scorer {

// Rounds to the nearest ten per cent, halves upward: 54.9 rounds to 5 and 55 to 6. The clamp then
// keeps the result a valid index into the spread table.
int spreadBucket(double percentage) {
  const double tenths = std::round(percentage / 10);
  return static_cast<int>(std::clamp(tenths, 0.0, static_cast<double>(kSpreadBuckets - 1)));
}

namespace {

constexpr const char* kEnd = " | ";

// What the cards of one printout are made of: where each competitor sits
// and its corrections, each found in one pass for all of them.
struct CardMatter {
  const Header& header;
  const ScoredRound& scored;
  CompetitorSeats seats;
  std::vector<double> corrected;  // by competitor - first, summed in the list's order
  int first;
};

// A card's lines, kept from card to card so that their strings are
// written over instead of made anew for every card.
class CardLines {
 public:
  void restart() { used_ = 0; }
  // The next line, empty.
  std::string& next() {
    if (used_ == lines_.size()) lines_.emplace_back().reserve(kScoreCardWidth);
    std::string& l = lines_[used_++];
    l.clear();
    return l;
  }
  size_t size() const { return used_; }
  const std::string& operator[](size_t i) const { return lines_[i]; }

 private:
  std::vector<std::string> lines_;
  size_t used_ = 0;
};

// One competitor's card, line by line (each kScoreCardWidth characters).
void card(const CardMatter& m, int competitor, CardLines& lines) {
  const ScoredRound& scored = m.scored;
  lines.restart();
  const CompetitorTotal& total = scored.totals[competitor];
  const std::string round = std::to_string(scored.round);
  lines.next().append(text::rightAligned(m.header.name().substr(0, 22), 22)).append(kEnd);
  // "Pair " gives up a column to a two-digit round so the card keeps its width.
  std::string& pair = lines.next();
  pair.append("Sess. ").append(round).append(text::rightAligned("Pair ", 13 - static_cast<int>(round.size())));
  text::appendNum(pair, competitor, 3);
  pair += kEnd;
  lines.next() = m.header.individual() ? "Bd Pnr Dir ResNS   %   | " : "Bd Opp Dir ResNS   %   | ";

  std::array<int, kSpreadBuckets> spread{};
  for (const CompetitorBoard& b : m.seats.boards(competitor)) {
    std::string& l = lines.next();
    text::appendNum(l, b.board, 2);
    if (!b.played) {
      l.append(21, ' ');
      l += "| ";
      continue;
    }
    text::appendNum(l, b.other, 4);
    l += b.northSouth ? " NS" : " EW";
    if (b.kind == ResultKind::Played)
      text::appendNum(l, b.scoreNS * 10L, 6);
    else
      l.append(6, ' ');
    text::appendReal(l, b.percentage, 7);
    l += kEnd;
    ++spread[static_cast<size_t>(spreadBucket(b.percentage))];
  }

  std::string& correction = lines.next();
  correction += "Correction";
  text::appendReal(correction, m.corrected[static_cast<size_t>(competitor - m.first)], 12);
  correction += kEnd;
  std::string& sum = lines.next();
  sum += "Total (";
  text::appendNum(sum, total.boards, 2);
  sum += " bds) ";
  text::appendReal(sum, total.boards * total.percentage, 7);
  sum += kEnd;
  std::string& result = lines.next();
  result += "Result";
  text::appendReal(result, total.percentage, 16);
  result += kEnd;
  for (int bucket = kSpreadBuckets - 1; bucket >= 0; --bucket) {
    const int n = spread[static_cast<size_t>(bucket)];
    std::string& l = lines.next();
    text::appendNum(l, bucket, 2);
    text::appendNum(l, n, 3);
    l += ' ';
    const int stars = std::min(n, kSpreadMarks);
    l.append(static_cast<size_t>(stars), '*');
    l.append(static_cast<size_t>(kSpreadMarks - stars), ' ');
    l += n <= kSpreadMarks ? ' ' : n == kSpreadMarks + 1 ? '*' : '>';
    l += kEnd;
  }
}

}  // namespace

std::string privateScoreCards(const TravellerStore& store, const Header& header, const ScoredRound& scored,
                              const Corrections::List& corrections, int first, int last, int across) {
  across = std::clamp(across, 1, kMaxScoreCardsAcross);
  first = std::max(first, 1);
  last = std::min(last, kMaxScoredCompetitor);
  if (last < first) return {};
  CardMatter matter{header, scored, CompetitorSeats(store, header.kind(), first, last),
                    std::vector<double>(static_cast<size_t>(last - first + 1), 0.0), first};
  for (const Correction& c : corrections)
    if (c.competitor >= first && c.competitor <= last)
      matter.corrected[static_cast<size_t>(c.competitor - first)] += c.percentage;
  std::vector<int> printed;
  for (int n = first; n <= last; ++n)
    if (scored.totals[n].boards > 0) printed.push_back(n);
  std::vector<CardLines> cards(static_cast<size_t>(across));
  std::string out;
  for (size_t g = 0; g < printed.size(); g += cards.size()) {
    const size_t inGroup = std::min(cards.size(), printed.size() - g);
    for (size_t i = 0; i < inGroup; ++i) card(matter, printed[g + i], cards[i]);
    // Every card of a round has the same boards, so the same lines.
    if (out.empty()) out.reserve((printed.size() / inGroup + 1) * cards[0].size() * (inGroup * kScoreCardWidth + 2));
    for (size_t line = 0; line < cards[0].size(); ++line) {
      for (size_t i = 0; i < inGroup; ++i) out += cards[i][line];
      out += "\r\n";
    }
    out += "\r\n\r\n";
  }
  return out;
}

}  // namespace scorer
