// The cross-check of our double-dummy analysis against the solver built
// into deal, an independent bridge hand generator.
//   dd_crosscheck_tool deals SEED FILE
//       writes the deals of SEED to FILE, one diagram a line in deal's form
//   dd_crosscheck_tool compare SEED TABLES [planted]
//       solves the same deals with ddsolve and compares every declarer and
//       strain with TABLES (deal's answers, one line of 20 a deal); each
//       difference prints the deal and both tables.  With "planted" one
//       card of the first deal is moved in our input only: the run passes
//       when that deal, and no other, is found different.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ddsolve/ddsolve.hpp"
#include "text/concat.hpp"

using namespace ddsolve;
using dealcore::CardTable;

namespace {

constexpr int kRandomDeals = 36;
constexpr int kSolverThreads = 2;  // some 50 MB each

// A deal's hands in our seat order (N E S W), each a list of card numbers.
struct Shape {
  std::array<std::vector<int>, kSeats> given;  // cards placed before the rest is dealt
  std::array<std::array<bool, dealcore::kSuits>, kSeats> voids{};
};

int uniform(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

int card(int suit, int rank) { return dealcore::cardNumber(suit, rank); }
int suitOf(int cardNumber) { return (cardNumber - 1) / dealcore::kRanks; }

std::vector<int> randomCardsOf(std::mt19937& rng, int suit, int count) {
  std::vector<int> ranks;
  ranks.reserve(dealcore::kRanks);
  for (int r = 0; r < dealcore::kRanks; ++r) ranks.push_back(r);
  for (int i = static_cast<int>(ranks.size()) - 1; i > 0; --i)
    std::swap(ranks[static_cast<size_t>(i)], ranks[static_cast<size_t>(uniform(rng, i + 1))]);
  std::vector<int> cards;
  cards.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) cards.push_back(card(suit, ranks[static_cast<size_t>(i)]));
  return cards;
}

// Places the shape's cards, then deals the rest at random to hands with
// room that are not void in the card's suit (starting again on a dead end).
CardTable dealShape(std::mt19937& rng, const Shape& shape) {
  for (;;) {
    CardTable t;
    std::array<int, kSeats> held{};
    for (int s = 0; s < kSeats; ++s)
      for (int c : shape.given[static_cast<size_t>(s)]) {
        t.give(c, dealHand(static_cast<Seat>(s)));
        ++held[static_cast<size_t>(s)];
      }
    std::vector<int> rest;
    for (int c = 1; c <= dealcore::kCards; ++c)
      if (t.owner(c) == dealcore::kNoOwner) rest.push_back(c);
    for (int i = static_cast<int>(rest.size()) - 1; i > 0; --i)
      std::swap(rest[static_cast<size_t>(i)], rest[static_cast<size_t>(uniform(rng, i + 1))]);
    bool stuck = false;
    for (int c : rest) {
      std::vector<int> open;
      for (int s = 0; s < kSeats; ++s)
        if (held[static_cast<size_t>(s)] < dealcore::kRanks &&
            !shape.voids[static_cast<size_t>(s)][static_cast<size_t>(suitOf(c))])
          open.push_back(s);
      if (open.empty()) {
        stuck = true;
        break;
      }
      int s = open[static_cast<size_t>(uniform(rng, static_cast<int>(open.size())))];
      t.give(c, dealHand(static_cast<Seat>(s)));
      ++held[static_cast<size_t>(s)];
    }
    if (!stuck) return t;
  }
}

// The shaped deals first (voids, long suits), then random ones.
std::vector<BoardDeal> dealsOf(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Shape> shapes;
  Shape oneSuitEach;  // North spades, East hearts, South diamonds, West clubs
  for (int s = 0; s < kSeats; ++s)
    for (int r = 0; r < dealcore::kRanks; ++r) oneSuitEach.given[static_cast<size_t>(s)].push_back(card(s, r));
  shapes.push_back(oneSuitEach);
  Shape longSpades;  // North ten spades
  longSpades.given[0] = randomCardsOf(rng, 0, 10);
  shapes.push_back(longSpades);
  Shape twoSuiter;  // West 7-0-6-0
  twoSuiter.given[3] = randomCardsOf(rng, 0, 7);
  for (int c : randomCardsOf(rng, 2, 6)) twoSuiter.given[3].push_back(c);
  shapes.push_back(twoSuiter);
  Shape voidEach;  // every hand void in another suit
  for (int s = 0; s < kSeats; ++s) voidEach.voids[static_cast<size_t>(s)][static_cast<size_t>(s)] = true;
  shapes.push_back(voidEach);
  Shape eightAndVoid;  // East eight clubs and no diamonds, South void in clubs
  eightAndVoid.given[1] = randomCardsOf(rng, 3, 8);
  eightAndVoid.voids[1][2] = true;
  eightAndVoid.voids[2][3] = true;
  shapes.push_back(eightAndVoid);
  for (int i = 0; i < kRandomDeals; ++i) shapes.push_back(Shape{});

  std::vector<BoardDeal> deals;
  for (const Shape& shape : shapes) {
    BoardDeal d;
    d.cards = dealShape(rng, shape);
    deals.push_back(d);
  }
  return deals;
}

// A hand as deal's diagram has it: "{AK2 - QJT9 8765}".
std::string handOf(const CardTable& t, Seat seat) {
  std::string out = "{";
  for (int suit = 0; suit < dealcore::kSuits; ++suit) {
    std::string cards;
    for (int r = 0; r < dealcore::kRanks; ++r)
      if (t.owner(card(suit, r)) == dealHand(seat)) cards += dealcore::kRankLetters[static_cast<size_t>(r)];
    if (suit > 0) out += ' ';
    out += cards.empty() ? "-" : cards;
  }
  return out + "}";
}

std::string diagramOf(const CardTable& t) {
  std::string out;
  for (Seat s : kAllSeats) {
    if (s != Seat::North) out += ' ';
    out += handOf(t, s);
  }
  return out;
}

void printTable(const char* whose, const TrickTable& t) {
  std::printf("  %-6s     N  E  S  W\n", whose);
  for (Strain strain : kShownStrains) {
    std::printf("  %-6s  ", strainCode(strain));
    for (Seat seat : kAllSeats) std::printf(" %2d", t.at(strain, seat));
    std::printf("\n");
  }
}

std::vector<TrickTable> readTables(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<TrickTable> tables;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    TrickTable t;
    for (auto& row : t.tricks)
      for (int& tricks : row)
        if (!(fields >> tricks))
          throw std::runtime_error(text::concat({path, ": line ", std::to_string(tables.size() + 1),
                                                 " is not 20 trick counts: ", line}));
    tables.push_back(t);
  }
  return tables;
}

// North's spade two and East's heart two change places: North then keeps
// a spade to win the last trick of East's hearts in no trump.
void plantDifference(BoardDeal& d) {
  d.cards.give(card(0, 12), dealHand(Seat::East));
  d.cards.give(card(1, 12), dealHand(Seat::North));
}

int compare(uint32_t seed, const std::string& tablesPath, bool planted) {
  std::vector<BoardDeal> deals = dealsOf(seed);
  const std::vector<TrickTable> theirs = readTables(tablesPath);
  if (theirs.size() != deals.size()) {
    std::printf("deal solved %zu deals of %zu\n", theirs.size(), deals.size());
    return 1;
  }
  std::vector<BoardDeal> ourInput = deals;
  if (planted) plantDifference(ourInput[0]);
  setSolverThreads(kSolverThreads);
  const BatchOutcome ours = analyse(ourInput);
  if (!ours.ok()) {
    std::printf("ddsolve failed: %s\n", ours.error.c_str());
    return 1;
  }
  std::vector<size_t> different;
  for (size_t i = 0; i < deals.size(); ++i) {
    if (ours.analyses[i].table == theirs[i]) continue;
    different.push_back(i);
    std::printf("deal %zu of seed %u differs:\n  %s\n", i + 1, seed, diagramOf(deals[i].cards).c_str());
    if (planted && i == 0) std::printf("  (ours solved with a card moved: %s)\n", diagramOf(ourInput[i].cards).c_str());
    printTable("ddsolve", ours.analyses[i].table);
    printTable("deal", theirs[i]);
  }
  std::printf("seed %u: %zu deals, %zu different\n", seed, deals.size(), different.size());
  if (planted) {
    const bool caught = different.size() == 1 && different[0] == 0;
    std::printf("planted difference in deal 1: %s\n", caught ? "caught" : "NOT caught as the only difference");
    return caught ? 0 : 1;
  }
  return different.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool planted = argc == 5 && std::string(argv[4]) == "planted";
  if (!((mode == "deals" && argc == 4) || (mode == "compare" && (argc == 4 || planted)))) {
    std::fprintf(stderr, "usage: %s deals SEED FILE | compare SEED TABLES [planted]\n", argv[0]);
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  try {
    if (mode == "compare") return compare(seed, argv[3], planted);
    std::ofstream out(argv[3]);
    for (const BoardDeal& d : dealsOf(seed)) out << diagramOf(d.cards) << '\n';
    out.close();
    if (!out) throw std::runtime_error(std::string(argv[3]) + ": cannot be written");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
