/*
 * Checks the typed results of a round for scores that cannot be right and words what it finds. The
 * board vulnerabilities come first, from the deal file or the standard ones; checkScores then
 * counts the played NS scores of a board over all sections and tests each line against that count
 * through flagOf. checkLine runs the same test on a single line. The store holds scores in tens of
 * points, while a flag carries full points. The store itself is read and not changed.
 */
#include "scorer/score_check.hpp"

#include <map>

#include "dealcore/cards.hpp"
#include "dealcore/diagram.hpp"
#include "dealcore/lenient_reader.hpp"
#include "scorer/contract_score.hpp"
#include "scorer/deal_file.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

// Vulnerability is one letter, with B standing for both sides. A character other than N, E or B
// makes neither side vulnerable.
bool nsVulnerable(char v) { return v == 'N' || v == 'B'; }
bool ewVulnerable(char v) { return v == 'E' || v == 'B'; }

// A score seen from one side: made by that side as declarer, or its
// opponents' contract with the sign turned.
bool possibleFor(int points, bool ownVulnerable, bool opponentsVulnerable) {
  // For -420 the second test asks whether the opponents can score 420, so it has to use their
  // vulnerability and not the side's own.
  return isPossibleScore(points, ownVulnerable) || isPossibleScore(-points, opponentsVulnerable);
}

bool played(const ResultLine& l) { return l.kindNS == ResultKind::Played && l.kindEW == ResultKind::Played; }

// How many played lines of the board have each NS score (tens of points).
std::map<int, int> scoresOfBoard(const TravellerStore& store, int board) {
  std::map<int, int> count;
  for (int s = 1; s <= store.sections(); ++s)
    for (const ResultLine& l : store.at(board, s).lines)
      if (played(l)) ++count[l.scoreNS];
  return count;
}

std::optional<ScoreFlag> impossibleSide(const ResultLine& l, char v) {
  // The NS score is tested first and ends the check if it fails, so a line with two impossible
  // sides is flagged for NS alone. A stored 42 is tested as 420.
  if (!possibleFor(l.scoreNS * 10, nsVulnerable(v), ewVulnerable(v))) return ScoreFlag{.points = l.scoreNS * 10};
  // A split score: each side's own score must be possible too.
  if (l.scoreEW != -l.scoreNS && !possibleFor(l.scoreEW * 10, ewVulnerable(v), nsVulnerable(v)))
    return ScoreFlag{.points = l.scoreEW * 10, .eastWest = true};
  return std::nullopt;
}

// Most of the board's other lines scored the negation, at least three
// of them, and no other line this score.
bool signSwapped(const ResultLine& l, const std::map<int, int>& scores) {
  // Starting at -1 leaves the line itself out, so the line must be among those counted in scores.
  // With four lines at -42 and this one at 42, others is 4, negated is 4, and 8 > 4 makes it a
  // swapped sign.
  int others = -1;
  for (const auto& [score, n] : scores) others += n;
  auto countOf = [&](int score) {
    auto it = scores.find(score);
    return it == scores.end() ? 0 : it->second;
  };
  // Zero is its own negation; without this case the lines that agree on 0 would count as evidence
  // against each other.
  const int negated = l.scoreNS == 0 ? 0 : countOf(-l.scoreNS);
  return negated >= 3 && 2 * negated > others && countOf(l.scoreNS) == 1;
}

std::optional<ScoreFlag> flagOf(const ResultLine& l, char v, const std::map<int, int>& scores) {
  if (!played(l)) return std::nullopt;
  // The order matters: a line gets one flag at most, and an impossible score takes precedence over
  // a doubtful sign.
  if (auto f = impossibleSide(l, v)) return f;
  if (signSwapped(l, scores)) return ScoreFlag{.kind = ScoreFlagKind::SignSwapped, .points = l.scoreNS * 10};
  return std::nullopt;
}

}  // namespace

BoardVulnerabilities boardVulnerabilities(std::string_view dealFileContent) {
  BoardVulnerabilities v{};
  const std::vector<std::string_view> lines = dealFileLines(dealFileContent);
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    // The standard value is set first and stays when the file has no line for the board or the
    // letter read is not a known one. Boards count from 1, so element 0 stays zero.
    v[static_cast<size_t>(b)] = dealcore::standardVulnerability(b);
    if (static_cast<size_t>(b) > lines.size()) continue;
    dealcore::LenientDeal deal;
    dealcore::readLenientDeal(lines[static_cast<size_t>(b - 1)], dealcore::HandLimit::kLineEnd, deal);
    if (dealcore::knownVulnerability(deal.vulnerability)) v[static_cast<size_t>(b)] = deal.vulnerability;
  }
  return v;
}

BoardVulnerabilities roundVulnerabilities(const Header& header, int round, const NameOnDisk& onDisk) {
  const RoundDealFile deals = readRoundDealFile(header, round, onDisk);
  // A deal file that could not be read is treated as empty content, not reported as an error.
  return boardVulnerabilities(deals.read() ? deals.content : std::string());
}

std::optional<ScoreFlagKind> checkLine(const TravellerStore& store, int board, int section, int line,
                                       char vulnerability) {
  const ResultLine& l = store.at(board, section).lines[static_cast<size_t>(line - 1)];
  // Returning here saves counting the whole board for a line without a played result.
  if (!played(l)) return std::nullopt;
  if (auto f = flagOf(l, vulnerability, scoresOfBoard(store, board))) return f->kind;
  return std::nullopt;
}

std::vector<ScoreFlag> checkScores(const TravellerStore& store, const BoardVulnerabilities& vulnerabilities) {
  std::vector<ScoreFlag> flags;
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    const std::map<int, int> scores = scoresOfBoard(store, b);
    if (scores.empty()) continue;
    const char v = vulnerabilities[static_cast<size_t>(b)];
    for (int s = 1; s <= store.sections(); ++s)
      for (int k = 1; k <= kLinesPerTraveller; ++k)
        if (auto f = flagOf(store.at(b, s).lines[static_cast<size_t>(k - 1)], v, scores)) {
          f->board = b;
          f->section = s;
          f->line = k;
          flags.push_back(*f);
        }
    // Every played line of the board scored 0. That gives one flag for the whole board, placed
    // after its line flags, with no section or line set.
    if (scores.size() == 1 && scores.begin()->first == 0)
      flags.push_back(ScoreFlag{.kind = ScoreFlagKind::PassedOut, .board = b});
  }
  return flags;
}

bool hasFault(const std::vector<ScoreFlag>& flags) {
  // A passed-out board is only a notice, so it does not count as a fault.
  for (const ScoreFlag& f : flags)
    if (f.kind != ScoreFlagKind::PassedOut) return true;
  return false;
}

std::string scoreFlagLines(const std::vector<ScoreFlag>& flags, FlagWording wording, std::string_view end) {
  const bool scorer = wording == FlagWording::Scorer;
  std::string out;
  for (const ScoreFlag& f : flags) {
    if (f.kind == ScoreFlagKind::PassedOut) {
      out += scorer ? text::formatted("Rozdani %2d  vsichni pasovali", f.board)
                    : text::formatted("board %d: passed out at every table", f.board);
    } else {
      // Sections are numbered from 1 and shown as letters, so section 3 becomes C.
      const char letter = static_cast<char>('A' + f.section - 1);
      const char* side = f.eastWest ? "EW" : "NS";
      const bool impossible = f.kind == ScoreFlagKind::Impossible;
      out += scorer
                 ? text::formatted("Rozdani %2d  sekce %c  radek %2d  %s %6d  %s", f.board, letter, f.line, side,
                                   f.points, impossible ? "Nemozny vysledek" : "Opacne znamenko?")
                 : text::formatted("board %d, section %c, line %d: %s %d: %s", f.board, letter, f.line, side, f.points,
                                   impossible ? "no contract gives this score"
                                              : "sign typed the wrong way? most other lines have its negation");
    }
    out += end;
  }
  return out;
}

}  // namespace scorer
