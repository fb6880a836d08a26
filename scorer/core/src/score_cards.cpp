#include "scorer/score_cards.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scorer/ranking.hpp"
#include "text/columns.hpp"

namespace scorer {

int spreadBucket(double percentage) {
  const double tenths = std::round(percentage / 10);
  return static_cast<int>(std::clamp(tenths, 0.0, static_cast<double>(kSpreadBuckets - 1)));
}

namespace {

constexpr const char* kEnd = " | ";

// One competitor's card, line by line (each kScoreCardWidth characters).
// What the cards of one printout are made of: where each competitor sits
// and its corrections, each found in one pass for all of them.
struct CardMatter {
  const Header& header;
  const ScoredRound& scored;
  CompetitorSeats seats;
  std::vector<double> corrected;  // by competitor - first, summed in the list's order
  int first;
};

std::vector<std::string> card(const CardMatter& m, int competitor) {
  const Header& header = m.header;
  const ScoredRound& scored = m.scored;
  std::vector<std::string> lines;
  const CompetitorTotal& total = scored.totals[competitor];
  const std::string round = std::to_string(scored.round);
  lines.push_back(text::rightAligned(header.name().substr(0, 22), 22) + kEnd);
  // "Pair " gives up a column to a two-digit round so the card keeps its width.
  lines.push_back("Sess. " + round + text::rightAligned("Pair ", 13 - static_cast<int>(round.size())) +
                  text::num(competitor, 3) + kEnd);
  lines.push_back(header.individual() ? "Bd Pnr Dir ResNS   %   | " : "Bd Opp Dir ResNS   %   | ");

  std::array<int, kSpreadBuckets> spread{};
  for (const CompetitorBoard& b : m.seats.boards(competitor)) {
    if (!b.played) {
      lines.push_back(text::num(b.board, 2) + std::string(21, ' ') + "| ");
      continue;
    }
    const std::string score = b.kind == ResultKind::Played ? text::num(b.scoreNS * 10L, 6) : std::string(6, ' ');
    lines.push_back(text::num(b.board, 2) + text::num(b.other, 4) + (b.northSouth ? " NS" : " EW") + score +
                    text::real(b.percentage, 7) + kEnd);
    ++spread[static_cast<size_t>(spreadBucket(b.percentage))];
  }

  const double corrected = m.corrected[static_cast<size_t>(competitor - m.first)];
  lines.push_back("Correction" + text::real(corrected, 12) + kEnd);
  lines.push_back("Total (" + text::num(total.boards, 2) + " bds) " + text::real(total.boards * total.percentage, 7) +
                  kEnd);
  lines.push_back("Result" + text::real(total.percentage, 16) + kEnd);
  for (int bucket = kSpreadBuckets - 1; bucket >= 0; --bucket) {
    const int n = spread[static_cast<size_t>(bucket)];
    std::string marks(kSpreadMarks, ' ');
    std::fill_n(marks.begin(), std::min(n, kSpreadMarks), '*');
    marks += n <= kSpreadMarks ? ' ' : n == kSpreadMarks + 1 ? '*' : '>';
    lines.push_back(text::num(bucket, 2) + text::num(n, 3) + " " + marks + kEnd);
  }
  return lines;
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
  std::vector<int> group;
  std::string out;
  auto printGroup = [&] {
    std::vector<std::vector<std::string>> cards;
    cards.reserve(group.size());
    for (int n : group) cards.push_back(card(matter, n));
    // Every card of a round has the same boards, so the same lines.
    for (size_t line = 0; line < cards.front().size(); ++line) {
      for (const auto& c : cards) out += c[line];
      out += "\r\n";
    }
    out += "\r\n\r\n";
    group.clear();
  };
  for (int n = first; n <= last; ++n) {
    if (scored.totals[n].boards <= 0) continue;
    group.push_back(n);
    if (static_cast<int>(group.size()) == across) printGroup();
  }
  if (!group.empty()) printGroup();
  return out;
}

}  // namespace scorer
