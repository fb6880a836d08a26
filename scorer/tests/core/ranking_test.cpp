// Ranked results as data: places and ties, the ranking of the totals
// scoring keeps against the ranking of the file it writes, and a
// competitor's own boards for its score card.
#include "scorer/ranking.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "round_builder.hpp"

using namespace scorer;
using scorer::testing::RoundBuilder;

namespace {

// Builds an entry as if read from a round results file. The seat counts keep their defaults; a
// test that leaves out the matchpoints gets 0.
RoundResultEntry entry(int number, double pct, int boards, int mp = 0) {
  RoundResultEntry e;
  e.number = number;
  e.percentage = pct;
  e.boards = boards;
  e.matchpoints = mp;
  return e;
}

// The part of a ranked competitor that says where it stands. Position counts on through a tie,
// while rank stays that of the first of the tied competitors. The defaulted comparison covers all
// four fields, so a wrong tie flag fails a test as surely as a wrong rank.
struct Place {
  int number, position, rank;
  bool tied;
  friend bool operator==(const Place&, const Place&) = default;
};
// Keeps the order of the ranking, so comparing two results also compares the order inside a tie.
std::vector<Place> places(const Ranking& r) {
  std::vector<Place> out;
  for (const RankedCompetitor& c : r) out.push_back({c.number, c.position, c.rank, c.tiedWithAbove});
  return out;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Place.
// Without it a failed comparison would print the raw bytes of each element.
void PrintTo(const Place& p, std::ostream* os) {
  *os << "{" << p.number << " pos " << p.position << " rank " << p.rank << (p.tied ? " tied}" : "}");
}

}  // namespace

// Competitors 3, 7 and 8 are level at 55.5% and come out with the highest number first. They share
// rank 2, and competitor 1 after them gets rank 5, its position, not 3. Competitor 9 has 80% but
// no boards, so it is not ranked; nor is the closing line, number 0.
TEST(Ranking, TiedCompetitorsShareTheRankOfTheFirst) {
  RoundResults r;
  r.entries = {entry(1, 40, 24, 40),   entry(3, 55.5, 24, 60), entry(5, 61.25, 24, 70), entry(7, 55.5, 24, 60),
               entry(8, 55.5, 24, 60), entry(9, 80, 0, 5),     entry(0, 0, 0, 295)};
  RoundRanking ranking = rankRound(r, 1, 1);
  ASSERT_EQ(ranking.lists.size(), 1u);
  EXPECT_EQ(
      places(ranking.lists[0]),
      (std::vector<Place>{{5, 1, 1, false}, {8, 2, 2, false}, {7, 3, 2, true}, {3, 4, 2, true}, {1, 5, 5, false}}));
  EXPECT_EQ(ranking.lists[0][0].matchpoints, 70);
  EXPECT_EQ(ranking.lists[0][0].boards, 24);
}

TEST(Ranking, CombinedSumsTheRoundsOfEachCompetitor) {
  RoundResults a, b;
  a.title = "Prvni";
  a.entries = {entry(1, 60, 24, 150), entry(2, 50, 24, 120)};
  b.title = "Druhy";
  b.entries = {entry(2, 70, 26, 180), entry(1, 50, 26, 130), entry(4, 0, 0, 3)};
  // The missing second round still counts as a round: it takes a place in the per-round lists,
  // filled with 0. The title comes from the last round here, not the first. Competitor 4 has
  // matchpoints but no boards, so it stays out.
  CombinedRanking c = rankCombined({a, std::nullopt, b}, true);
  EXPECT_EQ(c.title, "Druhy");
  EXPECT_EQ(c.rounds, 3);
  ASSERT_EQ(c.ranking.size(), 2u);
  const RankedCompetitor& first = c.ranking[0];
  EXPECT_EQ(first.number, 2);
  EXPECT_EQ(first.matchpoints, 300);
  EXPECT_EQ(first.boards, 50);
  // Rounds weigh by their boards: (24 * 50 + 26 * 70) / 50 = 60.4, where a plain mean of 50 and 70
  // would give 60.
  EXPECT_NEAR(first.percentage, (24 * 50 + 26 * 70) / 50.0, 1e-9);
  EXPECT_EQ(first.roundPercent, (std::vector<double>{50, 0, 70}));
  EXPECT_EQ(first.roundBoards, (std::vector<int>{24, 0, 26}));
  EXPECT_EQ(places(c.ranking), (std::vector<Place>{{2, 1, 1, false}, {1, 2, 2, false}}));
}

// Round results files come from anywhere: totals too large to add up
// stay at the largest value instead of wrapping round to a negative one.
TEST(Ranking, CombinedTotalsOfHugeRoundsStopAtTheLargestValue) {
  // Competitor 1 adds up to 3,000,000,000, above the int maximum of 2,147,483,647, in both
  // matchpoints and boards. Competitor 2 goes below the minimum in matchpoints alone, with an
  // ordinary 48 boards. Signed overflow is undefined in C++, so the sum has to be limited before
  // it is stored in an int.
  RoundResults a, b;
  a.entries = {entry(1, 60, 2'000'000'000, 2'000'000'000), entry(2, 50, 24, -2'000'000'000)};
  b.entries = {entry(1, 60, 1'000'000'000, 1'000'000'000), entry(2, 50, 24, -1'000'000'000)};
  CombinedRanking c = rankCombined({a, b}, true);
  ASSERT_EQ(c.ranking.size(), 2u);
  EXPECT_EQ(c.ranking[0].number, 1);
  EXPECT_EQ(c.ranking[0].matchpoints, std::numeric_limits<int>::max());
  EXPECT_EQ(c.ranking[0].boards, std::numeric_limits<int>::max());
  EXPECT_EQ(c.ranking[1].matchpoints, std::numeric_limits<int>::min());
}

TEST(Ranking, KeptTotalsRankAsTheirRoundResultsFile) {
  // Percentages like 100/3 lose digits in the file: the ranking of the
  // totals in memory must still be the ranking of the file.
  RoundBuilder b(1);
  // Board 1 has two scores of 42 and so a tie at the top; on the other boards pair 1 leads alone.
  // Pair 7 stays just behind with 41 down to 38, and pair 5 is last each time.
  for (int board = 1; board <= 4; ++board) {
    b.play(board, 1, 1, 2, 42);
    b.play(board, 1, 3, 4, board == 1 ? 42 : 11);
    b.play(board, 1, 5, 6, -5 * board);
    b.play(board, 1, 7, 8, 42 - board);
  }
  Corrections corrections;
  // The fraction 0.3333333 has more decimals than the four the file prints.
  corrections.add(Correction{5, 1, 2, 1, 10, 0.3333333, "Pozde"});
  ScoreOutcome o = scoreRound(b.store, 0, 1, corrections);
  ASSERT_FALSE(o.fault);
  RoundResults fromFile = parseRoundResults(formatRoundResults({"Zima", 1, 2, 1}, o.totals, Moment{}));
  // Made straight from the totals, without the closing sum line that the file has, which is why
  // that line is taken off the other side before the sizes are compared.
  RoundResults fromTotals = roundResultsOf(o.totals, "Zima", 2);
  fromFile.entries.pop_back();  // the closing sum line has no competitor
  ASSERT_EQ(fromTotals.entries.size(), fromFile.entries.size());
  for (size_t i = 0; i < fromFile.entries.size(); ++i) {
    EXPECT_EQ(fromTotals.entries[i].number, fromFile.entries[i].number);
    // This is exact equality, not nearness. Were the kept totals to carry digits that the file
    // drops, two competitors could tie in one ranking and be apart in the other.
    EXPECT_EQ(fromTotals.entries[i].percentage, fromFile.entries[i].percentage) << fromFile.entries[i].number;
    EXPECT_EQ(fromTotals.entries[i].matchpoints, fromFile.entries[i].matchpoints);
    EXPECT_EQ(fromTotals.entries[i].north, fromFile.entries[i].north);
    EXPECT_EQ(fromTotals.entries[i].east, fromFile.entries[i].east);
  }
  EXPECT_EQ(places(rankRound(fromTotals, 1, 2).lists[1]), places(rankRound(fromFile, 1, 2).lists[1]));
  EXPECT_EQ(places(rankRound(fromTotals, 1, 1).lists[0]), places(rankRound(fromFile, 1, 1).lists[0]));
}

TEST(CompetitorBoards, ScoreCardLinesFromEitherSide) {
  RoundBuilder b(2);
  b.play(1, 1, 1, 4, 42);
  b.play(1, 2, 2, 3, 11);
  b.play(2, 2, 4, 1, -5);  // pair 1 plays EW in section B
  b.play(2, 1, 2, 3, 14);
  b.add(3, 1, 1, 2, 2, 4);  // 60% for pair 1
  b.play(3, 1, 3, 4, 10);
  b.play(5, 1, 2, 3, 20);  // board 5: pair 1 sits out
  b.play(5, 1, 4, 5, 20);
  Corrections none;
  // The cards copy matchpoints and percentages from the lines, so the round has to be scored
  // before they are asked for.
  ASSERT_FALSE(scoreRound(b.store, 0, 1, none).fault);

  std::vector<CompetitorBoard> cards = competitorBoards(b.store, 0, 1);
  ASSERT_EQ(cards.size(), 4u);  // boards 1, 2, 3 and 5 have results, board 4 none
  EXPECT_EQ(cards[0].board, 1);
  EXPECT_TRUE(cards[0].played);
  EXPECT_TRUE(cards[0].northSouth);
  EXPECT_EQ(cards[0].other, 4);
  EXPECT_EQ(cards[0].scoreNS, 42);
  // Board 1 has two results over both sections, and 42 beats 11: 2 matchpoints out of 2, hence
  // 100%.
  EXPECT_EQ(cards[0].matchpoints, 2);
  EXPECT_DOUBLE_EQ(cards[0].percentage, 100);

  EXPECT_FALSE(cards[1].northSouth);
  EXPECT_EQ(cards[1].section, 2);
  EXPECT_EQ(cards[1].other, 4);     // the North pair
  EXPECT_EQ(cards[1].scoreNS, -5);  // from NS's side
  EXPECT_EQ(cards[1].kind, ResultKind::Played);

  EXPECT_EQ(cards[2].kind, ResultKind::Adjusted60);
  EXPECT_DOUBLE_EQ(cards[2].percentage, 60);
  // Boards without results are skipped, so an index is not a board number: the fourth card is
  // board 5. A board the pair sat out still gets a card, with played false.
  EXPECT_EQ(cards[3].board, 5);
  EXPECT_FALSE(cards[3].played);
}

TEST(CompetitorBoards, IndividualShowsThePartner) {
  RoundBuilder b(1);
  // The four players come as North, South, East, West. With the individual kind, 1 in the calls
  // below, the other number on a card is the partner; in a pairs round it is the opposing pair.
  b.play4(1, 1, 1, 2, 3, 4, 42);
  b.play4(1, 1, 5, 6, 7, 8, 11);
  Corrections none;
  ASSERT_FALSE(scoreRound(b.store, 1, 1, none).fault);
  struct Case {
    int player, partner;
    bool ns;
  };
  // One player from each of the four seats, so every way of finding a partner is taken once.
  for (Case c : {Case{1, 2, true}, Case{2, 1, true}, Case{3, 4, false}, Case{8, 7, false}}) {
    std::vector<CompetitorBoard> cards = competitorBoards(b.store, 1, c.player);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].other, c.partner) << c.player;
    EXPECT_EQ(cards[0].northSouth, c.ns) << c.player;
  }
}

namespace {

// A round where numbers stand anywhere: twice on a board, in South and
// West of a pairs round, on lines without results, out of every range.
TravellerStore crowdedRound(int sections) {
  TravellerStore store(sections);
  // A fixed seed gives the same round on every run, so a failure can be repeated.
  uint64_t seed = 99;
  auto next = [&seed](int below) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat after short periods, so the upper 31 are used. They
    // also fit an int without turning negative.
    return static_cast<int>((seed >> 33) % static_cast<uint64_t>(below));
  };
  const ResultKind kinds[] = {ResultKind::None, ResultKind::Played, ResultKind::Adjusted60, ResultKind::Adjusted40};
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    // The count is set apart from the lines: boards 7, 14 and so on get a count of 0 but full
    // lines, so a search that looked at the lines alone would wrongly report them.
    store.slot(b).resultCount = b % 7 == 0 ? 0 : 1 + next(30);  // a board in seven has no results
    for (int s = 1; s <= sections; ++s)
      for (ResultLine& l : store.at(b, s).lines) {
        // At least a third of the seats are empty. The rest run from -3 to 56, which passes both
        // ends of the range 1 to 50 asked for below.
        for (int16_t* seat : {&l.ns, &l.south, &l.ew, &l.west})
          *seat = static_cast<int16_t>(next(3) == 0 ? 0 : next(60) - 3);
        l.kindNS = kinds[next(4)];
        l.kindEW = kinds[next(4)];
        l.scoreNS = static_cast<int16_t>(next(200) - 100);
        // Drawn apart from the North-South score, so the two seldom mirror each other and taking
        // the wrong side shows up.
        l.scoreEW = static_cast<int16_t>(next(200) - 100);
        l.matchpointsNS = next(40);
        l.matchpointsEW = next(40);
        l.percentNS = next(10001) / 100.0;
        l.percentEW = next(10001) / 100.0;
      }
  }
  return store;
}

}  // namespace

// One pass for a range answers as a search for each competitor on its
// own: the first line naming it, its North-South side before East-West.
TEST(CompetitorSeats, EveryCompetitorAsItsOwnSearchFindsIt) {
  const TravellerStore store = crowdedRound(3);
  // The same store is asked as a pairs and as an individual round. Of the expected values only the
  // other number depends on the kind.
  for (uint8_t kind : {uint8_t{0}, static_cast<uint8_t>(TournamentKind::Individual)}) {
    const bool individual = kind == static_cast<uint8_t>(TournamentKind::Individual);
    const CompetitorSeats seats(store, kind, 1, 50);
    for (int c = 1; c <= 50; ++c) {
      const std::vector<CompetitorBoard> got = seats.boards(c);
      size_t i = 0;
      for (int b = 1; b <= kBoardsPerRound; ++b) {
        if (store.slot(b).resultCount == 0) continue;
        ASSERT_LT(i, got.size()) << c;
        const CompetitorBoard& g = got[i++];
        EXPECT_EQ(g.board, b);
        const ResultLine* first = nullptr;
        int section = 0, line = 0;
        // The plain search that sets the expectation: sections in order, then lines in order,
        // stopping at the first line with the number in any of its four seats.
        for (int s = 1; s <= store.sections() && !first; ++s)
          for (int k = 1; k <= kLinesPerTraveller && !first; ++k) {
            const ResultLine& l = store.at(b, s).lines[static_cast<size_t>(k - 1)];
            if (l.ns == c || l.south == c || l.ew == c || l.west == c) first = &l, section = s, line = k;
          }
        ASSERT_EQ(g.played, first != nullptr) << "competitor " << c << " board " << b;
        if (!first) continue;
        EXPECT_EQ(g.section, section);
        EXPECT_EQ(g.line, line);
        // A number can stand on both sides of one line here. North-South is tested first, so such
        // a line counts as North-South.
        const bool ns = first->ns == c || first->south == c;
        EXPECT_EQ(g.northSouth, ns);
        const int partner = ns ? (first->ns == c ? first->south : first->ns)
                               : (first->ew == c ? first->west : first->ew);
        EXPECT_EQ(g.other, individual ? partner : ns ? first->ew : first->ns);
        EXPECT_EQ(g.kind, ns ? first->kindNS : first->kindEW);
        // A card gives the score from North-South's side. For an East-West competitor that is its
        // own score negated, not scoreNS, since the two can differ on a split score.
        EXPECT_EQ(g.scoreNS, ns ? first->scoreNS : -first->scoreEW);
        EXPECT_EQ(g.matchpoints, ns ? first->matchpointsNS : first->matchpointsEW);
        EXPECT_EQ(g.percentage, ns ? first->percentNS : first->percentEW);
      }
      // Nothing may be left over: each card has been matched with a board that has results.
      EXPECT_EQ(i, got.size());
      // The answer for one competitor is the same.
      const std::vector<CompetitorBoard> alone = competitorBoards(store, kind, c);
      ASSERT_EQ(alone.size(), got.size());
      for (size_t j = 0; j < got.size(); ++j) {
        EXPECT_EQ(alone[j].section, got[j].section);
        EXPECT_EQ(alone[j].line, got[j].line);
        EXPECT_EQ(alone[j].other, got[j].other);
      }
    }
  }
}

TEST(CompetitorSeats, NothingOutsideTheRangeAndNoCompetitorZero) {
  const TravellerStore store = crowdedRound(2);
  // The range starts below 1 on purpose: 0 and -1 lie inside it and do occur as seats, yet they
  // must give no cards. 11 is just past the upper end, while 10 still belongs to the range.
  const CompetitorSeats seats(store, 0, -5, 10);
  EXPECT_TRUE(seats.boards(0).empty());  // 0 is an empty seat
  EXPECT_TRUE(seats.boards(-1).empty());
  EXPECT_TRUE(seats.boards(11).empty());
  EXPECT_FALSE(seats.boards(10).empty());
  EXPECT_TRUE(competitorBoards(store, 0, 0).empty());
  // A range whose end lies before its start holds nobody and must be accepted, even when asked for
  // its own first number.
  EXPECT_TRUE(CompetitorSeats(store, 0, 20, 19).boards(20).empty());
}
