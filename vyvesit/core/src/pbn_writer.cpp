/*
 * Writes the boards as PBN export text, one game per board with its tags and tables, and the
 * ranking once in the first game. writePbn drives the work and passes one output string to the
 * helpers, which append to it. Ordinary tag values are escaped by pbnString, while column lists
 * are written raw by tableTag. In each table the column list, the widths and the cells are
 * separate sequences that must be changed together. tableRow joins the cells and keeps the line
 * within the format's limit.
 */
#include "vyvesit/pbn_writer.hpp"

#include <algorithm>

#include "scorer/names_file.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"

namespace vyvesit {

namespace {

using scorer::ResultKind;

// Carriage return and line feed on every platform. The length test in tableRow counts these two
// bytes.
constexpr const char* kEnd = "\r\n";

void tag(std::string& out, std::string_view name, std::string_view value) {
  out += "[";
  out += name;
  out += " \"";
  out += pbnString(value);
  out += "\"]";
  out += kEnd;
}

// A table's tag: its column list is written as it stands, "\2R" being
// a column's width and alignment, not an escape.
void tableTag(std::string& out, std::string_view name, std::string_view columns) {
  out += "[";
  out += name;
  out += " \"";
  out += columns;
  out += "\"]";
  out += kEnd;
}

std::string pbnDate(const Date& d) { return text::formatted("%04d.%02d.%02d", d.year, d.month, d.day); }

// Every letter other than N, E or B is written as "None".
std::string vulnerable(char v) {
  switch (v) {
    case 'N': return "NS";
    case 'E': return "EW";
    case 'B': return "All";
    default: return "None";
  }
}

// Halves the suite's matchpoints for PBN's MP scale.
std::string mpScale(int points) {
  std::string s = std::to_string(points / 2);
  // Integer division drops the half and rounds towards zero, so 7 gives "3" and then "3.5", and -7
  // gives "-3.5". For -1 the quotient is 0 and has lost its sign, so "-0" is put in by hand to
  // give "-0.5".
  if (points % 2 != 0) s = (points < 0 && points / 2 == 0 ? "-0" : s) + ".5";
  return s;
}

std::string percent(double p) { return text::formatted("%.2f", p); }

// An adjusted line has no score: its percentages stand in the
// Percentage columns and its matchpoints are marked artificial.
std::string sideScore(ResultKind kind, int score) { return kind == ResultKind::Played ? std::to_string(score) : "-"; }

// Three cases: no result gives a dash, a played board the plain value, and an adjusted one the
// value with "^" before it, so 7 becomes "^3.5".
std::string sideMatchpoints(ResultKind kind, int points) {
  if (kind == ResultKind::None) return "-";
  return kind == ResultKind::Played ? mpScale(points) : text::concat({"^", mpScale(points)});
}

// A side nobody named is "" (not applicable), never a lone " - ".
std::string sideNames(const Publication& p, int first, int second) {
  std::string n = p.nameOf(first);
  // When just one of two players is named the separator stays, giving "A - " or " - B", so the
  // name keeps its place.
  if (p.individual && !(n.empty() && p.nameOf(second).empty())) n += " - " + p.nameOf(second);
  return n;
}

// Cells are separated by one blank and right-aligned where the heading
// gives a width; the last nameCells cells are names, written as strings.
// A row that would pass the line limit loses letters from its longest name.
std::string tableRow(std::vector<std::string> cells, const std::vector<int>& widths, size_t nameCells) {
  // Callers may not pass more name cells than cells, or the subtraction would wrap round. Names
  // are made printable before joining, so that the length test sees the text as it will be
  // written.
  const size_t firstName = cells.size() - nameCells;
  for (size_t i = firstName; i < cells.size(); ++i) cells[i] = scorer::printableText(cells[i]);
  auto join = [&] {
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) row += ' ';
      if (i >= firstName)
        row += text::concat({"\"", pbnString(cells[i]), "\""});
      else
        row += i < widths.size() && widths[i] > 0 ? text::rightAligned(cells[i], widths[i]) : cells[i];
    }
    return row;
  };
  std::string row = join();
  // Joining again after every cut measures the escaped text, in which a quote or backslash takes
  // two bytes. Of equally long names the first is cut, so two long names shrink by turns.
  while (row.size() + 2 > kPbnMaxLine) {
    auto longest = std::max_element(cells.begin() + static_cast<long>(firstName), cells.end(),
                                    [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    // With all names empty nothing is left to cut. The row is then written too long, since going
    // on would remove a letter from an empty string.
    if (longest == cells.end() || longest->empty()) break;
    longest->pop_back();
    row = join();
  }
  return row + kEnd;
}

void scoreTable(std::string& out, const Publication& p, const Board& b) {
  std::string head = "Section\\1R;";
  head += p.individual ? "PlayerId_North\\3R;PlayerId_South\\3R;PlayerId_East\\3R;PlayerId_West\\3R;"
                       : "PairId_NS\\3R;PairId_EW\\3R;";
  // The tables' contracts where their journal gave any for the board.
  const bool contracts = b.hasContracts();
  if (contracts) head += "Contract\\4R;Declarer\\1R;Result\\2R;";
  head += "Score_NS\\5R;Score_EW\\5R;MP_NS\\5R;MP_EW\\5R;Percentage_NS\\6R;Percentage_EW\\6R;Names_NS;Names_EW";
  // Mirrors the column list up to the names, which have no width. Pairs without contracts give 1,
  // 3, 3, 5, 5, 5, 5, 6, 6: nine widths for eleven cells.
  std::vector<int> widths = {1};
  for (int i = 0; i < (p.individual ? 4 : 2); ++i) widths.push_back(3);
  if (contracts)
    for (int w : {4, 1, 2}) widths.push_back(w);
  for (int w : {5, 5, 5, 5, 6, 6}) widths.push_back(w);
  tableTag(out, "ScoreTable", head);
  for (const TravellerRow& r : b.rows) {
    std::vector<std::string> cells = {std::string(1, sectionLetter(r.section))};
    if (p.individual) {
      // The order North, South, East, West follows the PlayerId columns, not the order round the
      // table.
      for (int n : {r.ns, r.south, r.ew, r.west}) cells.push_back(std::to_string(n));
    } else {
      cells.push_back(std::to_string(r.ns));
      cells.push_back(std::to_string(r.ew));
    }
    if (contracts) {
      // The contract's presence is tested first, so the declarer and tricks are read only where
      // there is one. A row without a contract gives three dashes; a passed-out one gives "Pass"
      // and two dashes.
      const bool played = r.contract && r.contract->contract.kind == scorer::TableContract::Kind::Played;
      cells.push_back(!r.contract ? "-" : played ? scorer::contractText(r.contract->contract) : "Pass");
      cells.push_back(played ? std::string(1, r.contract->declarer) : "-");
      cells.push_back(played ? std::to_string(r.contract->tricks) : "-");
    }
    cells.push_back(sideScore(r.kindNS, r.scoreNS));
    cells.push_back(sideScore(r.kindEW, r.scoreEW));
    cells.push_back(sideMatchpoints(r.kindNS, r.matchpointsNS));
    cells.push_back(sideMatchpoints(r.kindEW, r.matchpointsEW));
    cells.push_back(r.kindNS == ResultKind::None ? "-" : percent(r.percentNS));
    cells.push_back(r.kindEW == ResultKind::None ? "-" : percent(r.percentEW));
    cells.push_back(sideNames(p, r.ns, r.south));
    cells.push_back(sideNames(p, r.ew, r.west));
    out += tableRow(std::move(cells), widths, 2);
  }
}

void optimumResultTable(std::string& out, const ddsolve::Analysis& a) {
  tableTag(out, "OptimumResultTable", "Declarer;Denomination\\2R;Result\\2R");
  // One line for each seat and strain, grouped by seat. The widths of 2 repeat those in the column
  // list.
  for (ddsolve::Seat seat : ddsolve::kAllSeats)
    for (ddsolve::Strain strain : ddsolve::kShownStrains) {
      out += ddsolve::seatLetter(seat);
      out += ' ' + text::rightAligned(ddsolve::strainCode(strain), 2) + ' ' + text::num(a.table.at(strain, seat), 2);
      out += kEnd;
    }
}

void optimumScore(std::string& out, const ddsolve::Analysis& a) {
  const int par = a.par.scoreNS;
  // The sign chooses the side, and the number is written without it: -420 gives "EW 420" and 0
  // gives "NS 0".
  tag(out, "OptimumScore", par < 0 ? "EW " + std::to_string(-par) : "NS " + std::to_string(par));
}

void totalScoreTable(std::string& out, const Publication& p) {
  // With several lists the same rank can occur more than once, so a Direction column tells them
  // apart. With a single list it is left out.
  const bool split = p.lists.size() > 1;
  std::string head = "Rank\\3R;";
  head += p.individual ? "PlayerId\\3R;" : "PairId\\3R;";
  head += "TotalMP\\6R;TotalPercentage\\6R;NrBoards\\2R;";
  if (split) head += "Direction;";
  head += "Names";
  tableTag(out, "TotalScoreTable", head);
  for (const RankingTable& list : p.lists) {
    const std::string direction = listHeading(list.which, p.individual);
    for (const scorer::RankedCompetitor& c : list.entries) {
      std::vector<std::string> cells = {std::to_string(c.rank), std::to_string(c.number), mpScale(c.matchpoints),
                                        percent(c.percentage), std::to_string(c.boards)};
      if (split) cells.push_back(direction);
      cells.push_back(p.nameOf(c.number));
      // The direction is text, so it counts as a name cell and is quoted. The five widths belong
      // to the columns before it.
      out += tableRow(std::move(cells), {3, 3, 6, 6, 2}, split ? 2 : 1);
    }
  }
}

}  // namespace

// Puts a backslash before each quote and backslash, as either would otherwise be misread inside a
// quoted value.
std::string pbnString(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s;
}

std::string pbnDeal(const dealcore::CardTable& cards, char dealer) {
  static constexpr std::string_view kSeats = "NESW";
  // The deal starts with the dealer's hand, or with North's if the letter is no seat.
  size_t first = kSeats.find(dealer);
  if (first == std::string_view::npos) first = 0;
  std::string s(1, kSeats[first]);
  s += ':';
  for (size_t k = 0; k < 4; ++k) {
    if (k) s += ' ';
    // Goes clockwise from the first seat and wraps round: dealer S is index 2, so the hands are 2,
    // 3, 0, 1, that is South, West, North, East.
    const int hand = ddsolve::dealHand(static_cast<ddsolve::Seat>((first + k) % 4));
    for (int suit = 0; suit < dealcore::kSuits; ++suit) {
      // The dot is written even after a void, so a reader can still tell the suits by position.
      if (suit) s += '.';
      for (int rank = 0; rank < dealcore::kRanks; ++rank)
        if (cards.owner(dealcore::cardNumber(suit, rank)) == hand)
          s += dealcore::kRankLetters[static_cast<size_t>(rank)];
    }
  }
  return s;
}

std::string writePbn(const Publication& p) {
  // A publication without boards gives just these two lines, without a ranking, as that is written
  // inside the first game.
  std::string out = "% PBN 2.1\r\n% EXPORT\r\n";
  const std::string event = scorer::printableText(p.title);
  bool first = true;
  for (const Board& b : p.boards) {
    // An empty line separates the games, so it comes before every board but the first.
    if (!first) out += kEnd;
    tag(out, "Event", event);
    tag(out, "Site", "?");
    tag(out, "Date", pbnDate(p.date));
    tag(out, "Board", std::to_string(b.number));
    // A game stands for the board at every table: seats, contract and
    // result belong to the ScoreTable's lines.
    for (const char* seat : {"West", "North", "East", "South"}) tag(out, seat, "");
    tag(out, "Dealer", std::string(1, b.dealer));
    tag(out, "Vulnerable", vulnerable(b.vulnerability));
    // Unknown cards are written as "?" and the tag itself is kept.
    tag(out, "Deal", b.cards ? pbnDeal(*b.cards, b.dealer) : "?");
    tag(out, "Scoring", kPbnScoring);
    tag(out, "Declarer", "");
    tag(out, "Contract", "");
    tag(out, "Result", "");
    // Supplemental tags in alphabetical order.
    if (b.analysis) optimumResultTable(out, *b.analysis);
    // A new supplemental tag has to be placed by its name among these calls, or the alphabetical
    // order is lost.
    if (b.analysis) optimumScore(out, *b.analysis);
    if (p.rounds > 1) tag(out, "Round", std::to_string(p.round));
    scoreTable(out, p, b);
    // The ranking covers the whole publication, so repeating it in later games would only
    // duplicate it.
    if (first) totalScoreTable(out, p);
    first = false;
  }
  return out;
}

}  // namespace vyvesit
