/*
 * Builds one self-contained HTML page from a Publication: the ranking first, then a section for
 * each competitor, then a section for each board with its deal, analysis and traveller. writeHtml
 * creates a Page, and its write() runs the section methods in page order, all of them appending to
 * the one string out_. The free functions above the class only return fragments of markup.
 * Sections refer to each other through fragment ids, "p" plus a competitor's number and "b" plus a
 * board's number, so the link helpers and the section headings have to keep the same scheme.
 * Titles, names and reasons pass through htmlText, while the page's own words are inserted as they
 * stand.
 */
#include "vyvesit/html_writer.hpp"

#include <map>

#include "scorer/names_file.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"

namespace vyvesit {

namespace {

using scorer::ResultKind;

// The literals join into one string without line breaks. The class names must match those written
// by the methods below. The media rules stand last because, at equal specificity, a later rule
// overrides an earlier one.
constexpr const char* kStyle =
    "body{font-family:system-ui,-apple-system,'Segoe UI',sans-serif;margin:0 auto;max-width:52rem;"
    "padding:0 .5rem 2rem;line-height:1.35;color:#111;background:#fff}"
    "h1{font-size:1.35rem;margin:.8rem 0 .2rem}"
    "h2{font-size:1.15rem;margin:1.6rem 0 .4rem;border-bottom:2px solid #246}"
    "h3{font-size:1rem;margin:1rem 0 .3rem}"
    "a{color:#036}"
    "table{border-collapse:collapse;margin:.3rem 0 .6rem;font-size:.92rem}"
    "th,td{padding:.15rem .3rem;text-align:right;vertical-align:top;border-bottom:1px solid #ccc}"
    "th{background:#eef2f6}"
    // A long name wraps even without blanks.
    ".name,h3,tr.names td{overflow-wrap:anywhere}"
    ".name{text-align:left}"
    "tr.r td{border-bottom:none}"
    "tr.names td{text-align:left;font-size:.8rem;color:#444;padding-top:0}"
    ".red{color:#c00}"
    "nav{margin:.4rem 0;line-height:2}"
    "nav a{display:inline-block;min-width:2rem;text-align:center}"
    // A pair's or board's number never breaks over two lines.
    "td a,nav a,.num{white-space:nowrap}"
    ".board{break-inside:avoid}"
    // Three equal columns that a long suit wraps inside of, so a deal
    // with two 13-card suits still fits a phone.
    ".deal{table-layout:fixed;width:100%;max-width:27rem}"
    ".deal td{border:none;text-align:left;padding:.1rem .4rem;overflow-wrap:anywhere}"
    ".deal .info{font-size:.85rem;color:#333}"
    ".dd td,.dd th{text-align:center;min-width:1.6rem}"
    ".note{color:#555;font-style:italic}"
    // Narrow phones: the eight columns of a traveller fit with tighter cells.
    "@media (max-width:24rem){body{padding:0 .25rem 2rem}table{font-size:.85rem}th,td{padding:.15rem .1rem}}"
    // Printed: the ranking first, each board whole on a page where it fits
    // (a longer traveller goes on with its heading repeated), no row cut.
    "@media print{body{font-size:9pt;line-height:1.15;max-width:none}th,td{padding:0 .3rem}"
    "h2,h3{margin:.4rem 0 .2rem}table{margin:.1rem 0 .3rem}p{margin:.2rem 0}"
    "nav{display:none}a{color:inherit;text-decoration:none}h2,h3{break-after:avoid}"
    "h2.boards{break-before:page}section,tr{break-inside:avoid}thead{display:table-header-group}"
    ".board table{break-before:avoid}}";

// Zero or a negative number means nobody to link to and gives an empty cell. Number 7 gives a link
// to "#p7", the id that competitors() puts on that section.
std::string pairLink(int number) {
  if (number <= 0) return "";
  const std::string n = std::to_string(number);
  return "<a href=\"#p" + n + "\">" + n + "</a>";
}

// Unlike pairLink this has no case for a missing number, so callers pass the number of a real
// board. The target id is written by boards().
std::string boardLink(int number) {
  const std::string n = std::to_string(number);
  return "<a href=\"#b" + n + "\">" + n + "</a>";
}

std::string percentText(double p) { return text::formatted("%.2f", p); }

// The suit symbol, red for hearts and diamonds.
std::string suitSymbol(int suit) {
  // The order spades, hearts, diamonds, clubs is shared with strainHeading, rowContract and the
  // "SHDC" lookup in parContract. The index is not checked, so suit has to be 0 to 3.
  static const char* const symbols[] = {"&spades;", "<span class=\"red\">&hearts;</span>",
                                        "<span class=\"red\">&diams;</span>", "&clubs;"};
  return symbols[suit];
}

// Asks the card table for the owner of each rank in turn, so the cards come out in the order of
// kRankLetters. A void shows a dash instead of leaving the symbol alone.
std::string holdingText(const dealcore::CardTable& cards, int hand, int suit) {
  std::string s;
  for (int rank = 0; rank < dealcore::kRanks; ++rank)
    if (cards.owner(dealcore::cardNumber(suit, rank)) == hand) s += dealcore::kRankLetters[static_cast<size_t>(rank)];
  return s.empty() ? "&mdash;" : s;
}

std::string handCell(const dealcore::CardTable& cards, ddsolve::Seat seat) {
  // The card table knows hands by the index that dealHand gives, so the seat has to be translated
  // before any owner is compared.
  const int hand = ddsolve::dealHand(seat);
  std::string s = "<td>";
  for (int suit = 0; suit < dealcore::kSuits; ++suit) {
    if (suit) s += "<br>";
    s += suitSymbol(suit) + "&nbsp;" + holdingText(cards, hand, suit);  // the symbol stays with its cards
  }
  return s + "</td>";
}

std::string seatName(const PageWords& w, char seat) {
  // The position in "NESW" is also the index into seatNames: 'S' is found at 2 and gives the third
  // name. A letter that is no seat gives "?".
  const size_t k = std::string_view("NESW").find(seat);
  return k == std::string_view::npos ? "?" : w.seatNames[k];
}

// Entry 0, nobody vulnerable, also serves for any letter other than N, E or B.
std::string vulnerabilityName(const PageWords& w, char v) {
  switch (v) {
    case 'N': return w.vulnerable[1];
    case 'E': return w.vulnerable[2];
    case 'B': return w.vulnerable[3];
    default: return w.vulnerable[0];
  }
}

std::string strainHeading(const PageWords& w, ddsolve::Strain s) {
  switch (s) {
    case ddsolve::Strain::NoTrump: return w.noTrump;
    case ddsolve::Strain::Spades: return suitSymbol(0);
    case ddsolve::Strain::Hearts: return suitSymbol(1);
    case ddsolve::Strain::Diamonds: return suitSymbol(2);
    case ddsolve::Strain::Clubs: return suitSymbol(3);
  }
  // Reached only by a value outside the enumeration. As the switch has no default, a compiler can
  // warn when a strain is added and not handled here.
  return "";
}

// The solver writes par contracts as "4S-NS", "3S*-NS-1" (doubled, one
// down), "3N-N+1": shown with suit symbols, doubles as players write them
// ("x", "xx"), the declarers in the page's letters and the result apart:
// "3♠x NS -1".
std::string parContract(const PageWords& w, std::string_view c) {
  // The length is tested before the first characters are read. Text that does not start with a
  // level from 1 to 7, or has no dash, is not taken apart but shown whole and escaped.
  const size_t dash = c.find('-');
  if (c.size() < 2 || c[0] < '1' || c[0] > '7' || dash == std::string_view::npos) return htmlText(c);
  std::string s(1, c[0]);
  const size_t suit = std::string_view("SHDC").find(c[1]);
  s += c[1] == 'N' ? std::string(w.noTrump) : suit != std::string_view::npos ? suitSymbol(static_cast<int>(suit)) : "?";
  // Only the part between the strain and the dash is read, and each mark adds one "x". In
  // "3S*-NS-1" the dash is at 3, so this part is "*" and gives a single "x".
  for (char d : c.substr(2, dash - 2))
    if (d == '*' || d == 'X') s += 'x';
  s += ' ';
  std::string_view rest = c.substr(dash + 1);
  // For "3N-N+1" the rest is "N+1" and the sign is at 1, so "N" is the declarer and "+1" the
  // result; in Czech the whole becomes "3BT S +1". Without a sign the position is npos, and the
  // loop below takes the whole rest as declarers.
  const size_t result = rest.find_first_of("+-");
  for (char seat : rest.substr(0, result)) {
    // Each declarer letter is translated by itself, so "NS" becomes "SJ" on a Czech page. A
    // character that is no seat is kept unchanged.
    const size_t k = std::string_view("NESW").find(seat);
    s += k == std::string_view::npos ? seat : w.seats[k];
  }
  if (result != std::string_view::npos) s += text::concat({" ", htmlText(rest.substr(result))});
  return s;
}

// A table's contract as players write it: "4♠x J +1", "3BT S =", "pas";
// on a narrow phone it wraps at its blanks, never inside a part.
std::string rowContract(const PageWords& w, const RowContract& c) {
  // Level, strain and declarer are read only for a played contract; every other kind shows the
  // word for a passed-out board.
  if (c.contract.kind != scorer::TableContract::Kind::Played) return w.passedOut;
  std::string s = std::to_string(c.contract.level);
  switch (c.contract.strain) {
    case scorer::Strain::NoTrump: s += w.noTrump; break;
    case scorer::Strain::Spades: s += suitSymbol(0); break;
    case scorer::Strain::Hearts: s += suitSymbol(1); break;
    case scorer::Strain::Diamonds: s += suitSymbol(2); break;
    case scorer::Strain::Clubs: s += suitSymbol(3); break;
  }
  if (c.contract.doubling == scorer::Doubling::Doubled) s += 'x';
  if (c.contract.doubling == scorer::Doubling::Redoubled) s += "xx";
  const size_t k = std::string_view("NESW").find(c.declarer);
  s += ' ';
  s += k == std::string_view::npos ? '?' : w.seats[k];
  // A contract needs its level plus six tricks. Level 4 with 11 tricks gives 11 - 10 = 1, shown as
  // "+1"; with 8 tricks it gives -2, which is negated below so that a real minus sign can replace
  // the hyphen.
  const int over = c.tricks - (c.contract.level + 6);
  s += ' ';
  s += over == 0 ? std::string("=") : over > 0 ? "+" + std::to_string(over) : "&minus;" + std::to_string(-over);
  return s;
}

// More competitors than a phone scrolls through comfortably.
constexpr size_t kIndexedCompetitors = 100;

// Carries the publication, the words of its language and the growing text, so the section methods
// need no output parameter. An object writes one page, as write() gives its text away.
class Page {
 public:
  explicit Page(const Publication& p) : p_(p), w_(pageWords(p.language)) {}

  std::string write() {
    // Escaped once here and used twice, in the head and in the top heading. Escaping it again
    // would show the entities themselves.
    const std::string title = htmlText(p_.title);
    out_ += text::concat({"<!DOCTYPE html>\n<html lang=\"", w_.htmlLang, "\">\n<head>"});
    out_ += "\n<meta charset=\"utf-8\">\n";
    out_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out_ += "<title>" + title + " &ndash; " + sessionText() + "</title>\n";
    out_ += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
    out_ += "<h1 id=\"top\">" + title + "</h1>\n";
    out_ += "<p>" + sessionText() + ", " + dateText() + "</p>\n";
    // The calls below fix the order of the page. The print style relies on it too, since the page
    // break before the boards heading is meant to leave the ranking and competitors ahead of it.
    navigation();
    ranking();
    competitors();
    boards();
    out_ += "</body>\n</html>\n";
    // out_ is a member and not a local variable, so without the move the whole page would be
    // copied on return.
    return std::move(out_);
  }

 private:
  std::string sessionText() const {
    // The round's number appears only when there are several: round 2 of 3 gives the session word
    // and "2", a single round just the word for results.
    return p_.rounds > 1 ? text::concat({w_.session, " ", std::to_string(p_.round)}) : std::string(w_.results);
  }
  std::string dateText() const { return text::formatted("%d.%d.%d", p_.date.day, p_.date.month, p_.date.year); }

  std::string nameHtml(int n) const { return htmlText(p_.nameOf(n)); }

  // Links the boards in the order in which boards() later writes them. The "#ranking" target is
  // the id on the heading that ranking() writes.
  void navigation() {
    out_ += text::concat({"<nav><a href=\"#ranking\">", w_.ranking, "</a> &middot; ", w_.boardsNav});
    for (const Board& b : p_.boards) out_ += text::concat({" ", boardLink(b.number)});
    out_ += "</nav>\n";
  }

  void ranking() {
    out_ += text::concat({"<h2 id=\"ranking\">", w_.ranking, "</h2>\n"});
    for (const RankingTable& list : p_.lists) {
      // The heading is empty for the list of all competitors, which then stands directly under the
      // main heading.
      const std::string heading = pageListHeading(w_, list.which, p_.individual);
      if (!heading.empty()) out_ += "<h3>" + heading + "</h3>\n";
      out_ += text::concat({"<table>\n<tr><th>", w_.rank, "</th><th>", w_.number, "</th><th class=\"name\">",
                            competitorLabel(), "</th><th>", w_.matchpoints, "</th><th>%</th></tr>\n"});
      // Goes by index because rankText has to look at the following entry as well.
      for (size_t i = 0; i < list.entries.size(); ++i) {
        const scorer::RankedCompetitor& c = list.entries[i];
        out_ += "<tr><td>" + rankText(list.entries, i) + "</td><td>" + pairLink(c.number) + "</td><td class=\"name\">" +
                nameHtml(c.number) + "</td><td>" + std::to_string(c.matchpoints) + "</td><td>" +
                percentText(c.percentage) + "</td></tr>\n";
      }
      out_ += "</table>\n";
    }
  }

  // "2=" for a tie group (its first member too), "3." otherwise.
  static std::string rankText(const scorer::Ranking& list, size_t i) {
    // An entry carries only a flag towards the one above it, so the first of a tie is recognised
    // by its successor. With ranks 1, 2, 2, 4 the second entry is unflagged but the third is
    // flagged, so both show "2="; the fourth shows "4.". The size test keeps the last entry from
    // reading past the end.
    const bool tied = list[i].tiedWithAbove || (i + 1 < list.size() && list[i + 1].tiedWithAbove);
    return std::to_string(list[i].rank) + (tied ? "=" : ".");
  }

  // "Pořadí 2=, 220 b., 60.44 %" under a ranked competitor's heading.
  std::string standing(int number) const {
    // The first list that holds the number decides. A competitor in no list gets an empty string,
    // and its section simply has no standing line.
    for (const RankingTable& list : p_.lists)
      for (size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].number == number)
          return text::concat({"<p>", w_.rank, " ", rankText(list.entries, i), ", ",
                               std::to_string(list.entries[i].matchpoints), " ", w_.points, ", ",
                               percentText(list.entries[i].percentage), " %</p>\n"});
    return "";
  }

  // A long list of competitors gets an index by section (where each
  // first played), so a phone finds a pair without scrolling through all.
  void competitorIndex() {
    if (p_.competitorBoards.size() <= kIndexedCompetitors) return;
    std::map<int, std::vector<int>> bySection;
    std::map<int, int> sectionOf;
    // emplace leaves an existing entry alone, so the first row met in board order settles a
    // competitor's section and later rows do not move it. Numbers that are not positive stand for
    // no competitor and are skipped.
    for (const Board& b : p_.boards)
      for (const TravellerRow& r : b.rows)
        for (int n : {r.ns, r.south, r.ew, r.west})
          if (n > 0) sectionOf.emplace(n, r.section);
    // A competitor found in no row gets section 0 from the map's default value. The group is
    // sorted first and labelled "?", so the pair stays reachable from the index.
    for (const auto& [number, boards] : p_.competitorBoards) bySection[sectionOf[number]].push_back(number);
    out_ += "<nav class=\"index\">\n";
    for (const auto& [section, numbers] : bySection) {
      out_ += text::concat({"<p>", w_.section, " ", section > 0 ? std::string(1, sectionLetter(section)) : "?", ":"});
      for (int n : numbers) out_ += text::concat({" ", pairLink(n)});
      out_ += "</p>\n";
    }
    out_ += "</nav>\n";
  }

  // Each section carries the id that pairLink points to. The sections come from competitorBoards
  // and not from the ranking, so a competitor without a rank still gets one.
  void competitors() {
    out_ += text::concat({"<h2>", p_.individual ? w_.players : w_.pairs, "</h2>\n"});
    competitorIndex();
    for (const auto& [number, boards] : p_.competitorBoards) {
      const std::string n = std::to_string(number);
      out_ += text::concat({"<section id=\"p", n, "\">\n<h3>", competitorLabel(), " ", n});
      // The colon belongs to the name, so a nameless competitor's heading ends with the number.
      if (!p_.nameOf(number).empty()) out_ += ": " + nameHtml(number);
      out_ += "</h3>\n" + standing(number);
      out_ += text::concat({"<table>\n<tr><th>", w_.boardColumn, "</th><th>", w_.direction, "</th><th>",
                            p_.individual ? w_.partner : w_.versus, "</th><th>", w_.score, "</th><th>", w_.matchpoints,
                            "</th><th>%</th></tr>\n"});
      for (const scorer::CompetitorBoard& cb : boards) {
        // Boards the competitor did not play get no row at all, not an empty one.
        if (!cb.played) continue;
        std::string score;
        // The score is kept from the North-South side and is turned round for East-West, then
        // multiplied by ten: 42 shows as 420 for North-South and -420 for East-West. A traveller
        // row's score is printed without this factor. Any other kind of result has no score and
        // shows its adjustment text.
        if (cb.kind == ResultKind::Played)
          score = std::to_string((cb.northSouth ? cb.scoreNS : -cb.scoreNS) * 10);  // its own side
        else
          score = adjustedText(cb.kind);
        // The cells follow the heading above. The third one holds the partner in an individual and
        // the opponents otherwise, which is why only its heading changes.
        out_ += "<tr><td>" + boardLink(cb.board) + "</td><td>" + (cb.northSouth ? w_.ns : w_.ew) + "</td><td>" +
                pairLink(cb.other) + "</td><td>" + score + "</td><td>" + std::to_string(cb.matchpoints) + "</td><td>" +
                percentText(cb.percentage) + "</td></tr>\n";
      }
      out_ += "</table>\n";
      // Most lookups by number need not succeed here: a competitor without corrections has no
      // entry, and then nothing is written.
      if (auto it = p_.corrections.find(number); it != p_.corrections.end())
        for (const scorer::Correction& c : it->second) out_ += "<p>" + correctionText(c) + "</p>\n";
      out_ += text::concat({"<p><a href=\"#ranking\">", w_.ranking, "</a></p>\n</section>\n"});
    }
  }

  // "Correction on board 3: -6 MP, +1.50 % (reason)": the points and
  // percentage as the director entered them, the zero one left out.
  std::string correctionText(const scorer::Correction& c) const {
    std::string s = w_.correction;
    // The board is named only when its number is positive; otherwise the correction is not tied to
    // one board.
    if (c.board > 0) s += w_.onBoard + std::to_string(c.board);
    s += ": ";
    std::string amounts;
    // Points are also written when both amounts are zero, so the line never lacks an amount: 0 and
    // 0 give "+0" with the points word.
    if (c.points != 0 || c.percentage == 0) amounts = text::formatted("%+d %s", c.points, w_.points);
    // The comma is needed only when points were written before it. A percentage alone starts the
    // amounts.
    if (c.percentage != 0) amounts += (amounts.empty() ? "" : ", ") + text::formatted("%+.2f %%", c.percentage);
    s += amounts;
    if (!c.reason.empty()) s += " (" + htmlText(c.reason) + ")";
    return s;
  }

  void diagram(const Board& b) {
    const std::string info =
        text::concat({w_.board, " ", std::to_string(b.number), "<br>", w_.dealer, " ", seatName(w_, b.dealer), "<br>",
                      w_.vulnerability, " ", vulnerabilityName(w_, b.vulnerability)});
    // Without cards the board's number, dealer and vulnerability are still shown, followed by the
    // reason why there is no deal. The return keeps the code below from using absent cards.
    if (!b.cards) {
      out_ += "<p class=\"info\">" + info + "</p>\n";
      out_ += text::concat({"<p class=\"note\">", w_.noHands, ": ", htmlText(b.dealProblem), ".</p>\n"});
      return;
    }
    const dealcore::CardTable& c = *b.cards;
    // Three rows of three cells laid out like the table: North above, South below, West and East
    // at the sides and the board's data in the middle. The empty corner cells keep the columns in
    // place.
    out_ += "<table class=\"deal\">\n";
    out_ += "<tr><td></td>" + handCell(c, ddsolve::Seat::North) + "<td></td></tr>\n";
    out_ += "<tr>" + handCell(c, ddsolve::Seat::West) + "<td class=\"info\">" + info + "</td>" +
            handCell(c, ddsolve::Seat::East) + "</tr>\n";
    out_ += "<tr><td></td>" + handCell(c, ddsolve::Seat::South) + "<td></td></tr>\n";
    out_ += "</table>\n";
  }

  void analysis(const Board& b) {
    // A board without an analysis gets neither the trick table nor the par line.
    if (!b.analysis) return;
    const ddsolve::Analysis& a = *b.analysis;
    out_ += "<table class=\"dd\">\n<tr><th></th>";
    for (ddsolve::Strain s : ddsolve::kShownStrains) out_ += "<th>" + strainHeading(w_, s) + "</th>";
    out_ += "</tr>\n";
    // Partners stand next to each other here. Headings and cells both loop over kShownStrains, so
    // the columns stay matched.
    for (ddsolve::Seat seat : {ddsolve::Seat::North, ddsolve::Seat::South, ddsolve::Seat::East, ddsolve::Seat::West}) {
      // The letter is made a string first, since adding a char to a literal would move a pointer
      // instead of appending.
      out_ += "<tr><th>" + std::string(1, seatLetter(w_, seat)) + "</th>";
      for (ddsolve::Strain s : ddsolve::kShownStrains) out_ += "<td>" + std::to_string(a.table.at(s, seat)) + "</td>";
      out_ += "</tr>\n";
    }
    out_ += text::concat({"</table>\n<p>", w_.par, ": "});
    const int par = a.par.scoreNS;
    // Par is signed from the North-South side: -420 is shown as East-West 420. Zero counts as
    // North-South.
    out_ += par < 0 ? text::concat({w_.ew, " ", std::to_string(-par)})
                    : text::concat({w_.ns, " ", std::to_string(par)});
    // The first contract opens the bracket and the later ones add commas. The bracket is closed
    // below only if there was a first one.
    for (size_t i = 0; i < a.par.contracts.size(); ++i) out_ += (i ? ", " : " (") + parContract(w_, a.par.contracts[i]);
    if (!a.par.contracts.empty()) out_ += ")";
    out_ += "</p>\n";
  }

  // For pairs one number stands for the whole side and second is ignored. In an individual both
  // players are linked, and the span keeps the two numbers on one line.
  std::string sideCell(int first, int second) const {
    if (!p_.individual) return pairLink(first);
    return text::concat({"<span class=\"num\">", pairLink(first), "&ndash;", pairLink(second), "</span>"});
  }

  std::string sideNames(int first, int second) const {
    std::string names = nameHtml(first);
    if (p_.individual) names += " &ndash; " + nameHtml(second);
    return names;
  }

  // One known name among the four is enough for the row to get its line of names.
  bool named(const TravellerRow& r) const {
    for (int n : {r.ns, r.south, r.ew, r.west})
      if (n > 0 && !p_.nameOf(n).empty()) return true;
    return false;
  }

  std::string scoreText(const TravellerRow& r) const {
    // A balanced row needs a single number, read from the North-South side. Otherwise each side
    // gets its own line: a score if played, a dash if it has no result, else the adjustment text.
    if (r.balanced()) return std::to_string(r.scoreNS);
    auto side = [](ResultKind kind, int score) {
      return kind == ResultKind::Played ? std::to_string(score)
             : kind == ResultKind::None ? "&ndash;"
                                        : adjustedText(kind);
    };
    return text::concat({w_.ns, " ", side(r.kindNS, r.scoreNS), "<br>", w_.ew, " ", side(r.kindEW, r.scoreEW)});
  }

  // A side without a result leaves its matchpoint and percentage cells blank, as a printed zero
  // would look like a real result.
  static std::string sideValue(ResultKind kind, const std::string& value) {
    return kind == ResultKind::None ? std::string() : value;
  }

  void traveller(const Board& b) {
    const bool sections = p_.sections > 1;
    out_ += text::concat({"<p>", w_.top, " ", std::to_string(b.top), "</p>\n<table>\n<thead><tr>"});
    if (sections) out_ += text::concat({"<th>", w_.section, "</th>"});
    // These headings must keep the order of the cells written per row below. They stand in a thead
    // so that the print style can repeat them on the next page.
    out_ += text::concat({"<th class=\"name\">", w_.ns, "</th><th class=\"name\">", w_.ew, "</th><th>", w_.score,
                          "</th><th>", w_.matchpoints, "<br>", w_.ns, "</th><th>", w_.matchpoints, "<br>", w_.ew,
                          "</th><th>%<br>", w_.ns, "</th><th>%<br>", w_.ew, "</th></tr></thead>\n"});
    // Two sides, one score, two matchpoint and two percentage columns make 7, and the section
    // column makes 8. The line of names spans them all, so a new column has to be counted here
    // too.
    const int columns = sections ? 8 : 7;
    for (const TravellerRow& r : b.rows) {
      // The names go on a line of their own under the numbers: on a
      // phone they would squeeze the columns.
      const bool names = named(r);
      // Class "r" drops the border under the numbers, so that they and the names below read as one
      // row.
      out_ += names ? "<tr class=\"r\">" : "<tr>";
      if (sections) out_ += "<td>" + std::string(1, sectionLetter(r.section)) + "</td>";
      out_ += "<td class=\"name\">" + sideCell(r.ns, r.south) + "</td><td class=\"name\">" + sideCell(r.ew, r.west) +
              "</td><td>" + scoreText(r) +
              // The table's contract under its score: a column of its own would not fit a phone.
              (r.contract ? "<br>" + rowContract(w_, *r.contract) : std::string()) + "</td><td>" +
              sideValue(r.kindNS, std::to_string(r.matchpointsNS)) + "</td><td>" +
              sideValue(r.kindEW, std::to_string(r.matchpointsEW)) + "</td><td>" +
              sideValue(r.kindNS, percentText(r.percentNS)) + "</td><td>" +
              sideValue(r.kindEW, percentText(r.percentEW)) + "</td></tr>\n";
      if (names)
        out_ += "<tr class=\"names\"><td colspan=\"" + std::to_string(columns) + "\">" + sideNames(r.ns, r.south) +
                w_.sidesVersus + sideNames(r.ew, r.west) + "</td></tr>\n";
    }
    out_ += "</table>\n";
  }

  void boards() {
    out_ += text::concat({"<h2 class=\"boards\">", w_.boards, "</h2>\n"});
    for (const Board& b : p_.boards) {
      out_ += text::concat({"<section class=\"board\" id=\"b", std::to_string(b.number), "\">\n<h3>", w_.board, " ",
                            std::to_string(b.number), "</h3>\n"});
      diagram(b);
      analysis(b);
      traveller(b);
      // The second link leads to the top of the page, where the navigation lists the boards.
      out_ += text::concat({"<p><a href=\"#ranking\">", w_.ranking, "</a> &middot; <a href=\"#top\">", w_.boards,
                            "</a></p>\n</section>\n"});
    }
  }

  std::string competitorLabel() const { return p_.individual ? w_.player : w_.pair; }

  // Both are references, so the publication has to outlive the Page. The words belong to a
  // constant table and last for the whole program.
  const Publication& p_;
  const PageWords& w_;
  std::string out_;
};

}  // namespace

// Escapes byte by byte after utf8Text; bytes of a multi-byte UTF-8 character never equal one of
// these ASCII signs, so no character is split. "a<b & c" becomes "a&lt;b &amp; c". Apply it
// exactly once, because a second pass would escape the ampersands of the first.
std::string htmlText(std::string_view text) {
  std::string s;
  for (char c : scorer::utf8Text(text)) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  }
  return s;
}

// The Page lives only within this expression, and its text is moved into the result before it is
// destroyed.
std::string writeHtml(const Publication& p) { return Page(p).write(); }

}  // namespace vyvesit
