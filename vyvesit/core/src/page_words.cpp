/*
 * Supplies the fixed words of the page in Czech and English and picks between them by language.
 * Each language is one constant table, and the functions at the end choose a table or take a
 * heading or letter out of it. Several entries are indexed by position, so the order inside them
 * matters as much as the wording.
 */
#include "vyvesit/page_words.hpp"

namespace vyvesit {

namespace {

// The seats and seatNames run North, East, South, West, and vulnerable runs nobody, North-South,
// East-West, both; code elsewhere indexes them that way. onBoard and sidesVersus bring their own
// blanks because they are joined directly to their neighbours.
constexpr PageWords kCzech = {
    .htmlLang = "cs",
    .results = "Výsledky",
    .session = "Kolo",
    .ranking = "Pořadí",
    .boardsNav = "Rozdání:",
    .rank = "Pořadí",
    .number = "Č.",
    .pair = "Pár",
    .player = "Hráč",
    .pairs = "Páry",
    .players = "Hráči",
    .matchpoints = "Body",
    .points = "b.",
    .board = "Rozdání",
    .boardColumn = "Rozd.",
    .boards = "Rozdání",
    .direction = "Směr",
    .partner = "Partner",
    .versus = "Soupeři",
    .score = "Skóre",
    .correction = "Korekce",
    .onBoard = " v rozdání ",
    .dealer = "Rozdává",
    .vulnerability = "Zóna",
    .noHands = "Bez karet",
    .par = "Par",
    .top = "Top",
    .section = "Sk.",
    .sidesVersus = " proti ",
    .noTrump = "BT",
    .seats = "SVJZ",
    .ns = "SJ",
    .ew = "VZ",
    .seatNames = {"Sever", "Východ", "Jih", "Západ"},
    .vulnerable = {"nikdo", "SJ", "VZ", "oba"},
    .northSouth = "Sever-Jih",
    .eastWest = "Východ-Západ",
    .rounds = "Kola",
    .combined = "dohromady",
    .round = "Kolo",
    .roundRanking = "pořadí",
    .roundBoards = "rozdání",
    .combinedRanking = "Celkové pořadí",
    .name = "Jméno",
    .roundColumn = "K",
    .total = "Celkem",
    .passedOut = "pas",
};

// Designated initializers have to follow the order of the members' declaration, so a new word goes
// into the same place in both tables.
constexpr PageWords kEnglish = {
    .htmlLang = "en",
    .results = "Results",
    .session = "Session",
    .ranking = "Ranking",
    .boardsNav = "Boards:",
    .rank = "Rank",
    .number = "No",
    .pair = "Pair",
    .player = "Player",
    .pairs = "Pairs",
    .players = "Players",
    .matchpoints = "MP",
    .points = "MP",
    .board = "Board",
    .boardColumn = "Board",
    .boards = "Boards",
    .direction = "Dir",
    .partner = "Partner",
    .versus = "Versus",
    .score = "Score",
    .correction = "Correction",
    .onBoard = " on board ",
    .dealer = "Dealer",
    .vulnerability = "Vul",
    .noHands = "No hands",
    .par = "Par",
    .top = "Top",
    .section = "Sec",
    .sidesVersus = " vs ",
    .noTrump = "NT",
    .seats = "NESW",
    .ns = "NS",
    .ew = "EW",
    .seatNames = {"North", "East", "South", "West"},
    .vulnerable = {"None", "N-S", "E-W", "All"},
    .northSouth = "North-South",
    .eastWest = "East-West",
    .rounds = "Rounds",
    .combined = "combined",
    .round = "Round",
    .roundRanking = "ranking",
    .roundBoards = "boards",
    .combinedRanking = "Combined ranking",
    .name = "Name",
    .roundColumn = "R",
    .total = "Total",
    .passedOut = "Pass",
};

}  // namespace

// Any language other than English gets Czech. The reference stays valid throughout the program.
const PageWords& pageWords(Language language) { return language == Language::English ? kEnglish : kCzech; }

std::string pageListHeading(const PageWords& w, scorer::RankingList which, bool individual) {
  const auto k = static_cast<size_t>(which);
  // Must come before the subtraction below, which relies on the four seat lists having the values
  // 1 to 4 in the order of seatNames.
  if (which == scorer::RankingList::All) return "";
  // An individual's lists are the four seats.
  if (individual) return w.seatNames[k - 1];
  // For pairs the North list stands for the whole North-South line and the East list for
  // East-West; any other list has no heading.
  return which == scorer::RankingList::North ? w.northSouth : which == scorer::RankingList::East ? w.eastWest : "";
}

// The seat's value is used directly as an index, so the enumeration and the string must share one
// order. South gives 'J' in Czech.
char seatLetter(const PageWords& w, ddsolve::Seat seat) { return w.seats[static_cast<size_t>(seat)]; }

}  // namespace vyvesit
