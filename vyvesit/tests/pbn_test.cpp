// The PBN export read back with the tests' own reader: every board's
// deal, traveller and analysis, the ranking, and the export rules.
#include <gtest/gtest.h>

#include <cmath>

#include "pbn_reader.hpp"
#include "scratch_round.hpp"
#include "vyvesit/pbn_writer.hpp"

namespace vyvesit::testing {
namespace {

// The order matters: tags are compared with this list position by position, and its length is
// where the supplemental tags begin.
const std::vector<std::string> kMandatory = {"Event", "Site",    "Date",     "Board",    "West",
                                             "North", "East",    "South",    "Dealer",   "Vulnerable",
                                             "Deal",  "Scoring", "Declarer", "Contract", "Result"};

// The cards of a PBN deal value by seat letter, checking ranks descend.
std::map<char, std::array<std::string, 4>> dealHands(const std::string& deal, std::vector<std::string>& problems) {
  std::map<char, std::array<std::string, 4>> hands;
  // A malformed start gives an empty map and a problem, so the caller's hand comparisons fail too.
  if (deal.size() < 2 || deal[1] != ':') {
    problems.push_back("deal without its first seat: " + deal);
    return hands;
  }
  const std::string seats = "NESW";
  size_t seat = seats.find(deal[0]);
  std::string rest = deal.substr(2);
  for (int k = 0; k < 4; ++k) {
    size_t space = rest.find(' ');
    std::string hand = rest.substr(0, space);
    // After the last hand rest is empty, so a deal with too few hands yields empty suits, not an
    // error here; the comparison with the card table shows the loss.
    rest = space == std::string::npos ? "" : rest.substr(space + 1);
    std::array<std::string, 4> suits;
    size_t start = 0;
    for (int s = 0; s < 4; ++s) {
      size_t dot = hand.find('.', start);
      suits[static_cast<size_t>(s)] = hand.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // With no dot left, start moves to the end of the hand, where substr still works and gives
      // an empty suit.
      start = dot == std::string::npos ? hand.size() : dot + 1;
      const std::string& h = suits[static_cast<size_t>(s)];
      // Equal positions count as a fault too, so a repeated rank is reported along with a rising
      // one.
      for (size_t i = 1; i < h.size(); ++i)
        if (std::string("AKQJT98765432").find(h[i - 1]) >= std::string("AKQJT98765432").find(h[i]))
          problems.push_back("ranks not descending: " + h);
    }
    // Hands follow clockwise from the first seat: for "W:" seat is 3, so k = 1 gives (3 + 1) % 4 =
    // 0, North.
    hands[seats[(seat + static_cast<size_t>(k)) % 4]] = suits;
  }
  return hands;
}

// Builds the suit in rank index order, as a string to compare directly with a PBN suit; a void
// gives "".
std::string holding(const dealcore::CardTable& cards, int hand, int suit) {
  std::string s;
  for (int r = 0; r < dealcore::kRanks; ++r)
    if (cards.owner(dealcore::cardNumber(suit, r)) == hand) s += dealcore::kRankLetters[static_cast<size_t>(r)];
  return s;
}

// Points on PBN's MP2 scale back to the suite's 2/1/0 points ("^" marks
// an adjusted line's).
int suitePoints(const std::string& mp) {
  // "^2.5" loses its mark and becomes 2.5 * 2 = 5. Rounding keeps a product just under a whole
  // number from being truncated.
  return static_cast<int>(std::lround(std::stod(mp.substr(mp.starts_with("^") ? 1 : 0)) * 2));
}

// Tags after the mandatory ones stand in alphabetical order.
void expectSupplementalTagsSorted(const PbnGame& game) {
  std::vector<std::string> supplemental;
  // Starts behind the mandatory tags; their own order is not alphabetical and is checked
  // separately.
  for (size_t k = kMandatory.size(); k < game.tags.size(); ++k) supplemental.push_back(game.tags[k].first);
  EXPECT_TRUE(std::is_sorted(supplemental.begin(), supplemental.end())) << ::testing::PrintToString(supplemental);
}

class PbnExport : public ScratchRound {};

TEST_F(PbnExport, ReadBackEveryBoardAndTotalIsWhatThePublicationHolds) {
  scoreRound();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  const Publication& p = g.publication;
  const std::string bytes = writePbn(p);
  PbnFile f = readPbn(bytes);
  // The two header lines are 11 and 10 bytes with their CR LF, hence 21; comparing raw bytes also
  // fixes their order and line ends.
  EXPECT_EQ(bytes.substr(0, 21), "% PBN 2.1\r\n% EXPORT\r\n");
  ASSERT_EQ(f.games.size(), p.boards.size());
  // Starts with the reader's findings; dealHands adds its own for each board, and the list is
  // judged once at the end.
  std::vector<std::string> problems = f.problems;

  for (size_t i = 0; i < p.boards.size(); ++i) {
    const Board& b = p.boards[i];
    const PbnGame& game = f.games[i];
    SCOPED_TRACE("board " + std::to_string(b.number));
    // Must hold before the loop below indexes the tags.
    ASSERT_GE(game.tags.size(), kMandatory.size());
    for (size_t k = 0; k < kMandatory.size(); ++k) EXPECT_EQ(game.tags[k].first, kMandatory[k]);
    EXPECT_EQ(game.tag("Board"), std::to_string(b.number));
    EXPECT_EQ(game.tag("Scoring"), "MP2");  // 1, 1/2 and 0 a result
    expectSupplementalTagsSorted(game);
    EXPECT_EQ(game.tag("Dealer"), std::string(1, b.dealer));
    EXPECT_EQ(game.tag("Deal")[0], b.dealer);  // the dealer's hand first

    ASSERT_TRUE(b.cards);
    auto hands = dealHands(game.tag("Deal"), problems);
    // dealHand is needed because the card table numbers hands North, South, West, East, while
    // seats run clockwise from North.
    for (ddsolve::Seat seat : ddsolve::kAllSeats)
      for (int suit = 0; suit < 4; ++suit)
        EXPECT_EQ(hands[ddsolve::seatLetter(seat)][static_cast<size_t>(suit)],
                  holding(*b.cards, ddsolve::dealHand(seat), suit));

    ASSERT_TRUE(b.analysis);
    const PbnTable& opt = game.tables.at("OptimumResultTable");
    // Five strains for each of four seats.
    ASSERT_EQ(opt.rows.size(), 20u);
    for (const auto& row : opt.rows) {
      // The position in "NESW" is cast to Seat, and the strain's position in strains to Strain, so
      // both rely on the order of those enumerators.
      const auto seat = static_cast<ddsolve::Seat>(std::string("NESW").find(row[0][0]));
      const std::string strains[] = {"S", "H", "D", "C", "NT"};
      const auto strain =
          static_cast<ddsolve::Strain>(std::find(std::begin(strains), std::end(strains), row[1]) - std::begin(strains));
      EXPECT_EQ(std::stoi(row[2]), b.analysis->table.at(strain, seat)) << row[0] << " " << row[1];
    }
    // The score is kept from North-South's view, but the tag names the side and gives a positive
    // number: -400 reads "EW 400", and 0 reads "NS 0".
    const int par = b.analysis->par.scoreNS;
    EXPECT_EQ(game.tag("OptimumScore"), (par < 0 ? "EW " : "NS ") + std::to_string(std::abs(par)));

    const PbnTable& scores = game.tables.at("ScoreTable");
    ASSERT_EQ(scores.rows.size(), b.rows.size());
    for (size_t r = 0; r < b.rows.size(); ++r) {
      const TravellerRow& want = b.rows[r];
      const auto& got = scores.rows[r];
      // For an unknown name column() returns the number of columns, so at() throws on a complete
      // row and a missing column cannot pass unnoticed.
      auto cell = [&](const char* column) { return got.at(scores.column(column)); };
      EXPECT_EQ(cell("Section"), std::string(1, sectionLetter(want.section)));
      EXPECT_EQ(std::stoi(cell("PairId_NS")), want.ns);
      EXPECT_EQ(std::stoi(cell("PairId_EW")), want.ew);
      // An adjusted line has no score; its matchpoints are artificial ("^").
      auto score = [](scorer::ResultKind kind, int points) {
        return kind == scorer::ResultKind::Played ? std::to_string(points) : std::string("-");
      };
      EXPECT_EQ(cell("Score_NS"), score(want.kindNS, want.scoreNS));
      EXPECT_EQ(cell("Score_EW"), score(want.kindEW, want.scoreEW));
      // The mark is checked for each side by itself, since suitePoints drops it and would hide a
      // missing one.
      EXPECT_EQ(cell("MP_NS").starts_with("^"), want.kindNS != scorer::ResultKind::Played);
      EXPECT_EQ(cell("MP_EW").starts_with("^"), want.kindEW != scorer::ResultKind::Played);
      EXPECT_EQ(suitePoints(cell("MP_NS")), want.matchpointsNS);
      EXPECT_EQ(suitePoints(cell("MP_EW")), want.matchpointsEW);
      // The file has two decimals, so rounding may move the value by up to half of the last digit,
      // 0.005.
      EXPECT_NEAR(std::stod(cell("Percentage_NS")), want.percentNS, 0.005);
      EXPECT_NEAR(std::stod(cell("Percentage_EW")), want.percentEW, 0.005);
      EXPECT_EQ(cell("Names_NS"), p.nameOf(want.ns));
      EXPECT_EQ(cell("Names_EW"), p.nameOf(want.ew));
    }
    // The ranking belongs to the whole round, so only the first game carries it.
    EXPECT_EQ(game.tables.count("TotalScoreTable"), i == 0 ? 1u : 0u);
  }

  const PbnTable& totals = f.games[0].tables.at("TotalScoreTable");
  // Runs on across both lists, since they share one table in the order of p.lists; the check after
  // the loop catches surplus rows.
  size_t row = 0;
  ASSERT_EQ(p.lists.size(), 2u);  // the demo is a Mitchell: NS and EW are separate fields
  for (const RankingTable& list : p.lists)
    for (const scorer::RankedCompetitor& c : list.entries) {
      ASSERT_LT(row, totals.rows.size());
      const auto& got = totals.rows[row++];
      auto cell = [&](const char* column) { return got.at(totals.column(column)); };
      EXPECT_EQ(std::stoi(cell("Rank")), c.rank);
      EXPECT_EQ(std::stoi(cell("PairId")), c.number);
      EXPECT_EQ(suitePoints(cell("TotalMP")), c.matchpoints);
      EXPECT_NEAR(std::stod(cell("TotalPercentage")), c.percentage, 0.005);
      EXPECT_EQ(std::stoi(cell("NrBoards")), c.boards);
      EXPECT_EQ(cell("Direction"), list.which == scorer::RankingList::North ? "North-South" : "East-West");
      EXPECT_EQ(cell("Names"), p.nameOf(c.number));
    }
  EXPECT_EQ(row, totals.rows.size());
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A board of an individual whose names need escaping and pass the line
// limit, a deal with a void in every suit position dealt by West, and an
// adjusted score.
Publication awkwardRound() {
  Publication p;
  p.title = "Klub \"Pod\" \\ lipou";
  p.individual = true;
  // 39 characters, two thirds of them escaped in a string.
  std::string longName;
  for (int k = 0; k < 13; ++k) longName += "x\"\\";
  // Each name is 38 characters and its number, 39 in all, of which 25 need a backslash: 64
  // written. Two names joined by " - " take 131, and both sides with their quotes 266, which is
  // over the 255 limit.
  for (int n = 1; n <= 4; ++n) p.names[n] = longName.substr(0, 38) + std::to_string(n);
  Board b;
  b.number = 4;
  b.dealer = 'W';
  b.vulnerability = 'B';
  dealcore::CardTable cards;
  // North spades, South hearts, West diamonds, East clubs.
  for (int suit = 0; suit < 4; ++suit)
    for (int r = 0; r < 13; ++r) cards.give(dealcore::cardNumber(suit, r), suit);
  b.cards = cards;
  TravellerRow adjusted;
  adjusted.ns = 1, adjusted.south = 2, adjusted.ew = 3, adjusted.west = 4;
  adjusted.kindNS = scorer::ResultKind::Adjusted60;
  adjusted.kindEW = scorer::ResultKind::Adjusted40;
  // In half points: the file must show 2.5 and 1.5.
  adjusted.matchpointsNS = 5, adjusted.matchpointsEW = 3;
  adjusted.percentNS = 60, adjusted.percentEW = 40;
  b.rows.push_back(adjusted);
  // A copy, so the numbers, matchpoints and percentages stay the same and only the kind and the
  // scores differ between the rows.
  TravellerRow played = adjusted;
  played.kindNS = played.kindEW = scorer::ResultKind::Played;
  // The two scores are not opposites, so a writer that derived one from the other would be caught.
  played.scoreNS = 420, played.scoreEW = -400;  // a split score
  b.rows.push_back(played);
  p.boards.push_back(b);
  scorer::RankedCompetitor c;
  // 7 suite points are 3.5 in the file, and 55.5 is written 55.50.
  c.number = 1, c.rank = 1, c.position = 1, c.matchpoints = 7, c.percentage = 55.5, c.boards = 2;
  p.lists.push_back({scorer::RankingList::All, {c}});
  return p;
}

TEST(PbnRules, EscapesVoidsAdjustedScoresAndTheLineLimit) {
  const Publication p = awkwardRound();
  const std::string bytes = writePbn(p);
  PbnFile f = readPbn(bytes);
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  ASSERT_EQ(f.games.size(), 1u);
  const PbnGame& g = f.games[0];
  EXPECT_EQ(g.tag("Event"), p.title);
  EXPECT_EQ(g.tag("Vulnerable"), "All");
  // Clockwise from West, suits in the order spades, hearts, diamonds, clubs: West's diamonds leave
  // two empty suits before them and one after.
  EXPECT_EQ(g.tag("Deal"), "W:..AKQJT98765432. AKQJT98765432... ...AKQJT98765432 .AKQJT98765432..");
  // Ties pbnDeal to the same literal, so the function and the written tag cannot drift apart.
  EXPECT_EQ(g.tag("Deal"), pbnDeal(*p.boards[0].cards, 'W'));
  const PbnTable& t = g.tables.at("ScoreTable");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][t.column("Score_NS")], "-");
  EXPECT_EQ(t.rows[0][t.column("Score_EW")], "-");
  EXPECT_EQ(t.rows[0][t.column("MP_NS")], "^2.5");
  EXPECT_EQ(t.rows[0][t.column("MP_EW")], "^1.5");
  EXPECT_EQ(t.rows[0][t.column("Percentage_NS")], "60.00");
  EXPECT_EQ(t.rows[0][t.column("Percentage_EW")], "40.00");
  // No "%" in any table token: it is no PBN number.
  for (const auto& row : t.rows)
    for (size_t k = 0; k < t.column("Names_NS"); ++k) EXPECT_EQ(row[k].find('%'), std::string::npos) << row[k];
  EXPECT_EQ(t.rows[1][t.column("Score_NS")], "420");
  EXPECT_EQ(t.rows[1][t.column("Score_EW")], "-400");
  // Both sides' names cannot stand whole on one line: they are cut, never the numbers.
  const std::string full = p.names.at(1) + " - " + p.names.at(2);
  // The reader has already removed the escapes, so this must be a plain prefix of the full names.
  // A cut between a backslash and its character would spoil the closing quote and appear in
  // f.problems.
  const std::string& ns = t.rows[0][t.column("Names_NS")];
  EXPECT_LT(ns.size(), full.size());
  EXPECT_EQ(full.substr(0, ns.size()), ns);
  // The player numbers stay whole although the names in the same row are cut.
  EXPECT_EQ(t.rows[0][t.column("PlayerId_West")], "4");
  size_t longest = 0;
  // The length runs from the line's start through its LF, so CR and LF count towards the 255, as
  // they do in the reader.
  for (size_t at = 0, lf; (lf = bytes.find('\n', at)) != std::string::npos; at = lf + 1)
    longest = std::max(longest, lf + 1 - at);
  EXPECT_GE(longest, 250u);  // the rows were at the limit
  EXPECT_LE(longest, 255u);
}

// Players nobody named: their name cells are "" (not applicable), in an
// individual too, never a lone " - ".
TEST(PbnRules, UnnamedCompetitorsHaveEmptyStrings) {
  Publication p = awkwardRound();
  // Only the names go; the numbers stay, so the rows still identify the players.
  p.names.clear();
  // A later round with its analysis: every supplemental tag is written.
  p.round = 2, p.rounds = 2;
  ddsolve::Analysis a;
  // Seats are in the order North, East, South, West, so North takes 13 tricks. The analysis is
  // filled in by hand and needs no solver.
  a.table.tricks[static_cast<size_t>(ddsolve::Strain::Spades)] = {13, 0, 0, 0};
  // Seven spades made, vulnerable: 7 * 30 = 210 for tricks, 500 for game and 1500 for the grand
  // slam, 2210 together.
  a.par.scoreNS = 2210;
  a.par.contracts = {"7S-N"};
  p.boards[0].analysis = a;
  const std::string bytes = writePbn(p);
  // Compared as bytes, because the reader drops the column padding. The four numbers are North,
  // South, East and West, then come two scores, matchpoints, percentages and names.
  EXPECT_NE(bytes.find("   1   2   3   4     -     -  ^2.5  ^1.5  60.00  40.00 \"\" \"\"\r\n"), std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("  1   1    3.5  55.50  2 \"\"\r\n"), std::string::npos) << bytes;
  // An empty string still counts as a cell for the reader, so rows with "" keep their full width;
  // leaving the names out would be reported.
  EXPECT_TRUE(readPbn(bytes).problems.empty());
  expectSupplementalTagsSorted(readPbn(bytes).games.at(0));
  // The whole game: tag order, the adjusted row, the empty names.
  expectGolden("unnamed_individual.pbn", bytes);
}

}  // namespace
}  // namespace vyvesit::testing
