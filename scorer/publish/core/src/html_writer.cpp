/*
 * Builds one self-contained HTML page from a gathered publication: ranking, competitors, then
 * boards. The page builder appends to a single output string in document order, and small free
 * functions supply the links, labels and cells it joins together. The parts of the page point at
 * each other only through the ids top, ranking, p plus a competitor number and b plus a board
 * number, so link helpers and section ids have to change together. Titles, names, correction
 * reasons and deal problems are escaped by htmlText on their way in. The link, suit and hand
 * helpers return finished markup, which must not be escaped again.
 */
#include "vyvesit/html_writer.hpp"

#include "scorer/names_file.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"

namespace vyvesit {

namespace {

using scorer::ResultKind;

// The class names are shared with the builder below. A row of class r drops its bottom border so
// that the names row under it reads as part of the same result.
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
    ".board{break-inside:avoid}"
    ".deal td{border:none;text-align:left;padding:.1rem .6rem;white-space:nowrap}"
    ".deal .info{font-size:.85rem;color:#333}"
    ".dd td,.dd th{text-align:center;min-width:1.6rem}"
    ".note{color:#555;font-style:italic}"
    // Narrow phones: the eight columns of a traveller fit with tighter cells.
    "@media (max-width:24rem){table{font-size:.85rem}th,td{padding:.15rem .2rem}}"
    "@media print{nav{display:none}a{color:inherit;text-decoration:none}h2{break-after:avoid}}";

std::string competitorLabel(bool individual) { return individual ? "Player" : "Pair"; }

// A number of zero or less stands for nobody and gives an empty cell instead of a link to a
// section that does not exist.
std::string pairLink(int number) {
  if (number <= 0) return "";
  const std::string n = std::to_string(number);
  return "<a href=\"#p" + n + "\">" + n + "</a>";
}

// Unlike pairLink this has no test for zero, so the caller must pass a real board number.
std::string boardLink(int number) {
  const std::string n = std::to_string(number);
  return "<a href=\"#b" + n + "\">" + n + "</a>";
}

std::string percentText(double p) { return text::formatted("%.2f", p); }

// The suit symbol, red for hearts and diamonds.
std::string suitSymbol(int suit) {
  // The order is that of the card table's suit numbers, which handCell counts through. There is no
  // range check: suit must be 0 to 3.
  static const char* const symbols[] = {"&spades;", "<span class=\"red\">&hearts;</span>",
                                        "<span class=\"red\">&diams;</span>", "&clubs;"};
  return symbols[suit];
}

// Collects the ranks of one suit that the hand owns, in the order of kRankLetters, for example
// AKT92. A void gives a dash, so the suit's line is never blank after its symbol.
std::string holdingText(const dealcore::CardTable& cards, int hand, int suit) {
  std::string s;
  for (int rank = 0; rank < dealcore::kRanks; ++rank)
    if (cards.owner(dealcore::cardNumber(suit, rank)) == hand) s += dealcore::kRankLetters[static_cast<size_t>(rank)];
  return s.empty() ? "&mdash;" : s;
}

// The seat is first turned into the card table's own hand number, because that is what owner() is
// compared with.
std::string handCell(const dealcore::CardTable& cards, ddsolve::Seat seat) {
  const int hand = ddsolve::dealHand(seat);
  std::string s = "<td>";
  for (int suit = 0; suit < dealcore::kSuits; ++suit) {
    if (suit) s += "<br>";
    s += suitSymbol(suit) + " " + holdingText(cards, hand, suit);
  }
  return s + "</td>";
}

std::string seatName(char seat) {
  switch (seat) {
    case 'N': return "North";
    case 'E': return "East";
    case 'S': return "South";
    case 'W': return "West";
    default: return "?";
  }
}

// Any letter other than N, E or B counts as nobody vulnerable.
std::string vulnerabilityName(char v) {
  switch (v) {
    case 'N': return "N-S";
    case 'E': return "E-W";
    case 'B': return "All";
    default: return "None";
  }
}

std::string strainHeading(ddsolve::Strain s) {
  switch (s) {
    case ddsolve::Strain::NoTrump: return "NT";
    case ddsolve::Strain::Spades: return suitSymbol(0);
    case ddsolve::Strain::Hearts: return suitSymbol(1);
    case ddsolve::Strain::Diamonds: return suitSymbol(2);
    case ddsolve::Strain::Clubs: return suitSymbol(3);
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}

// The solver writes par contracts as "4S-NS", "5HX-EW", "3N-N": shown with symbols.
std::string parContract(const std::string& c) {
  std::string s;
  for (size_t i = 0; i < c.size(); ++i) {
    // A letter is a strain only straight after a level digit from 1 to 7. In "4S-NS" the first S
    // follows the 4 and becomes a spade symbol, while the N and S after the dash stay letters;
    // "3N-N" becomes "3NT-N".
    const bool strain = i > 0 && c[i - 1] >= '1' && c[i - 1] <= '7';
    // The blank stands for "not a strain" and sends the character to the default branch, which
    // copies it escaped.
    switch (strain ? c[i] : ' ') {
      case 'S': s += suitSymbol(0); break;
      case 'H': s += suitSymbol(1); break;
      case 'D': s += suitSymbol(2); break;
      case 'C': s += suitSymbol(3); break;
      case 'N': s += "NT"; break;
      default: s += htmlText(std::string(1, c[i]));
    }
  }
  return s;
}

// Holds the publication by reference, so the publication must outlive the page object. One object
// writes one page, because write() gives its text away.
class Page {
 public:
  explicit Page(const Publication& p) : p_(p) {}

  std::string write() {
    // Escaped once here and then used as it is in both the head and the heading.
    const std::string title = htmlText(p_.title);
    out_ += "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n";
    out_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out_ += "<title>" + title + " &ndash; " + sessionText() + "</title>\n";
    out_ += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
    out_ += "<h1 id=\"top\">" + title + "</h1>\n";
    out_ += "<p>" + sessionText() + ", " + dateText() + "</p>\n";
    navigation();
    ranking();
    competitors();
    boards();
    out_ += "</body>\n</html>\n";
    // The text is a member, not a local variable, so it would be copied without the explicit move.
    // Afterwards its content is unspecified, and write() must not be called again.
    return std::move(out_);
  }

 private:
  std::string sessionText() const {
    return p_.rounds > 1 ? "Session " + std::to_string(p_.round) : std::string("Results");
  }
  std::string dateText() const { return text::formatted("%d.%d.%d", p_.date.day, p_.date.month, p_.date.year); }

  std::string nameHtml(int n) const { return htmlText(p_.nameOf(n)); }

  void navigation() {
    out_ += "<nav><a href=\"#ranking\">Ranking</a> &middot; Boards:";
    for (const Board& b : p_.boards) out_ += text::concat({" ", boardLink(b.number)});
    out_ += "</nav>\n";
  }

  void ranking() {
    out_ += "<h2 id=\"ranking\">Ranking</h2>\n";
    for (const RankingTable& list : p_.lists) {
      // The list of all competitors has an empty heading and so gets no heading element.
      const std::string heading = listHeading(list.which, p_.individual);
      if (!heading.empty()) out_ += "<h3>" + heading + "</h3>\n";
      out_ += "<table>\n<tr><th>Rank</th><th>No</th><th class=\"name\">" + competitorLabel(p_.individual) +
              "</th><th>MP</th><th>%</th></tr>\n";
      // The index is needed to look one entry ahead. With ranks 1, 2, 2, 4 only the third entry is
      // marked as tied with the one above; the second finds that mark by looking down, so both
      // show "2=" and the others "1." and "4.".
      for (size_t i = 0; i < list.entries.size(); ++i) {
        const scorer::RankedCompetitor& c = list.entries[i];
        // The whole tie group shows "=", its first member too.
        const bool tied = c.tiedWithAbove || (i + 1 < list.entries.size() && list.entries[i + 1].tiedWithAbove);
        // Matchpoints appear here in the suite's own scale; the PBN writer prints half of them.
        out_ += "<tr><td>" + std::to_string(c.rank) + (tied ? "=" : ".") + "</td><td>" + pairLink(c.number) +
                "</td><td class=\"name\">" + nameHtml(c.number) + "</td><td>" + std::to_string(c.matchpoints) +
                "</td><td>" + percentText(c.percentage) + "</td></tr>\n";
      }
      out_ += "</table>\n";
    }
  }

  void competitors() {
    out_ += "<h2>" + competitorLabel(p_.individual) + "s</h2>\n";
    for (const auto& [number, boards] : p_.competitorBoards) {
      const std::string n = std::to_string(number);
      out_ += "<section id=\"p" + n + "\">\n<h3>" + competitorLabel(p_.individual) + " " + n;
      // The colon comes with the name, so a competitor without one is headed by the number alone.
      if (!p_.nameOf(number).empty()) out_ += ": " + nameHtml(number);
      out_ += "</h3>\n<table>\n<tr><th>Board</th><th>Dir</th><th>" + std::string(p_.individual ? "Partner" : "Versus") +
              "</th><th>Score</th><th>MP</th><th>%</th></tr>\n";
      for (const scorer::CompetitorBoard& cb : boards) {
        // Boards the competitor did not play get no row, though the table and its heading are
        // still written.
        if (!cb.played) continue;
        std::string score;
        // This score counts in tens of points and from North-South's view. A scoreNS of 42 shows
        // as 420 to a North-South competitor and as -420 to an East-West one. The traveller rows
        // are a different type, and their scores are printed without the factor.
        if (cb.kind == ResultKind::Played)
          score = std::to_string((cb.northSouth ? cb.scoreNS : -cb.scoreNS) * 10);  // its own side
        else
          score = adjustedText(cb.kind);
        out_ += "<tr><td>" + boardLink(cb.board) + "</td><td>" + (cb.northSouth ? "NS" : "EW") + "</td><td>" +
                pairLink(cb.other) + "</td><td>" + score + "</td><td>" + std::to_string(cb.matchpoints) + "</td><td>" +
                percentText(cb.percentage) + "</td></tr>\n";
      }
      out_ += "</table>\n";
      // Uses find because the publication is const, and most of the work is skipped for a
      // competitor without corrections.
      if (auto it = p_.corrections.find(number); it != p_.corrections.end())
        for (const scorer::Correction& c : it->second) out_ += "<p>" + correctionText(c) + "</p>\n";
      out_ += "<p><a href=\"#ranking\">Ranking</a></p>\n</section>\n";
    }
  }

  // "Correction on board 3: -6 MP, +1.50 % (reason)": the points and
  // percentage as the director entered them, the zero one left out.
  static std::string correctionText(const scorer::Correction& c) {
    std::string s = "Correction";
    if (c.board > 0) s += " on board " + std::to_string(c.board);
    s += ": ";
    std::string amounts;
    // When both amounts are zero the points are still written, as "+0 MP", so the text never ends
    // at the colon. With 0 points and 1.5 percent only "+1.50 %" appears.
    if (c.points != 0 || c.percentage == 0) amounts = text::formatted("%+d MP", c.points);
    if (c.percentage != 0) amounts += (amounts.empty() ? "" : ", ") + text::formatted("%+.2f %%", c.percentage);
    s += amounts;
    if (!c.reason.empty()) s += " (" + htmlText(c.reason) + ")";
    return s;
  }

  void diagram(const Board& b) {
    // Contains line breaks as markup, so it goes in unescaped, either above the note or in the
    // centre of the diagram.
    const std::string info = "Board " + std::to_string(b.number) + "<br>Dealer " + seatName(b.dealer) + "<br>Vul " +
                             vulnerabilityName(b.vulnerability);
    // Without cards the reason takes the diagram's place, and the analysis and traveller still
    // follow from boards().
    if (!b.cards) {
      out_ += "<p class=\"info\">" + info + "</p>\n";
      out_ += "<p class=\"note\">No hands: " + htmlText(b.dealProblem) + ".</p>\n";
      return;
    }
    const dealcore::CardTable& c = *b.cards;
    out_ += "<table class=\"deal\">\n";
    // The table is a three by three grid: North in the top middle, West and East on either side of
    // the board's details, South below. The empty cells keep North and South centred.
    out_ += "<tr><td></td>" + handCell(c, ddsolve::Seat::North) + "<td></td></tr>\n";
    out_ += "<tr>" + handCell(c, ddsolve::Seat::West) + "<td class=\"info\">" + info + "</td>" +
            handCell(c, ddsolve::Seat::East) + "</tr>\n";
    out_ += "<tr><td></td>" + handCell(c, ddsolve::Seat::South) + "<td></td></tr>\n";
    out_ += "</table>\n";
  }

  void analysis(const Board& b) {
    if (!b.analysis) return;
    const ddsolve::Analysis& a = *b.analysis;
    out_ += "<table class=\"dd\">\n<tr><th></th>";
    for (ddsolve::Strain s : ddsolve::kShownStrains) out_ += "<th>" + strainHeading(s) + "</th>";
    out_ += "</tr>\n";
    // Partners are listed next to each other here, so this order is spelled out rather than taken
    // from kAllSeats.
    for (ddsolve::Seat seat : {ddsolve::Seat::North, ddsolve::Seat::South, ddsolve::Seat::East, ddsolve::Seat::West}) {
      out_ += "<tr><th>" + std::string(1, ddsolve::seatLetter(seat)) + "</th>";
      for (ddsolve::Strain s : ddsolve::kShownStrains) out_ += "<td>" + std::to_string(a.table.at(s, seat)) + "</td>";
      out_ += "</tr>\n";
    }
    out_ += "</table>\n<p>Par: ";
    // The par score is from North-South's view. A value of -420 is shown as "EW 420", and zero
    // falls to the NS side.
    const int par = a.par.scoreNS;
    out_ += par < 0 ? "EW " + std::to_string(-par) : "NS " + std::to_string(par);
    // The separator also opens the bracket: the first contract is preceded by " (" and the later
    // ones by a comma. The closing bracket below therefore depends on there being at least one
    // contract.
    for (size_t i = 0; i < a.par.contracts.size(); ++i) out_ += (i ? ", " : " (") + parContract(a.par.contracts[i]);
    if (!a.par.contracts.empty()) out_ += ")";
    out_ += "</p>\n";
  }

  // In a pairs event only the first number is used. In an individual one the two numbers are the
  // partners of that side.
  std::string sideCell(int first, int second) const {
    std::string s = pairLink(first);
    if (p_.individual) s += "&ndash;" + pairLink(second);
    return s;
  }

  std::string sideNames(int first, int second) const {
    std::string names = nameHtml(first);
    if (p_.individual) names += " &ndash; " + nameHtml(second);
    return names;
  }

  // One known name among the seats is enough for a names row; numbers of zero or less are skipped
  // before the lookup.
  bool named(const TravellerRow& r) const {
    for (int n : {r.ns, r.south, r.ew, r.west})
      if (n > 0 && !p_.nameOf(n).empty()) return true;
    return false;
  }

  // A balanced row needs one number. Otherwise each side is written with its own result, for
  // instance "NS 420" above "EW 60%", and a side without a result gets a dash.
  static std::string scoreText(const TravellerRow& r) {
    if (r.balanced()) return std::to_string(r.scoreNS);
    auto side = [](ResultKind kind, int score) {
      return kind == ResultKind::Played ? std::to_string(score)
             : kind == ResultKind::None ? "&ndash;"
                                        : adjustedText(kind);
    };
    return "NS " + side(r.kindNS, r.scoreNS) + "<br>EW " + side(r.kindEW, r.scoreEW);
  }

  // A side without a result gets an empty cell, where its stored number would read as a real zero.
  static std::string sideValue(ResultKind kind, const std::string& value) {
    return kind == ResultKind::None ? std::string() : value;
  }

  void traveller(const Board& b) {
    const bool sections = p_.sections > 1;
    out_ += "<p>Top " + std::to_string(b.top) + "</p>\n<table>\n<tr>";
    if (sections) out_ += "<th>Sec</th>";
    out_ +=
        "<th class=\"name\">NS</th><th class=\"name\">EW</th><th>Score</th><th>MP NS</th><th>MP EW</th>"
        "<th>% NS</th><th>% EW</th></tr>\n";
    // Must equal the number of headings above, since the names row spans the whole table: seven,
    // plus one for the section column.
    const int columns = sections ? 8 : 7;
    for (const TravellerRow& r : b.rows) {
      // The names go on a line of their own under the numbers: on a
      // phone they would squeeze the columns.
      const bool names = named(r);
      out_ += names ? "<tr class=\"r\">" : "<tr>";
      if (sections) out_ += "<td>" + std::string(1, sectionLetter(r.section)) + "</td>";
      out_ += "<td class=\"name\">" + sideCell(r.ns, r.south) + "</td><td class=\"name\">" + sideCell(r.ew, r.west) +
              "</td><td>" + scoreText(r) + "</td><td>" + sideValue(r.kindNS, std::to_string(r.matchpointsNS)) +
              "</td><td>" + sideValue(r.kindEW, std::to_string(r.matchpointsEW)) + "</td><td>" +
              sideValue(r.kindNS, percentText(r.percentNS)) + "</td><td>" +
              sideValue(r.kindEW, percentText(r.percentEW)) + "</td></tr>\n";
      if (names)
        out_ += "<tr class=\"names\"><td colspan=\"" + std::to_string(columns) + "\">" + sideNames(r.ns, r.south) +
                " vs " + sideNames(r.ew, r.west) + "</td></tr>\n";
    }
    out_ += "</table>\n";
  }

  void boards() {
    out_ += "<h2>Boards</h2>\n";
    for (const Board& b : p_.boards) {
      // The id here is the target of boardLink, used by the navigation and by the competitors'
      // tables.
      out_ += "<section class=\"board\" id=\"b" + std::to_string(b.number) + "\">\n<h3>Board " +
              std::to_string(b.number) + "</h3>\n";
      diagram(b);
      analysis(b);
      traveller(b);
      out_ += "<p><a href=\"#ranking\">Ranking</a> &middot; <a href=\"#top\">Boards</a></p>\n</section>\n";
    }
  }

  const Publication& p_;
  std::string out_;
};

}  // namespace

// Converts to UTF-8 first and escapes afterwards. Going byte by byte works because the four
// characters are ASCII, and ASCII bytes do not occur inside longer UTF-8 sequences. An apostrophe
// is left alone, so attribute values have to stand in double quotes.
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

// The temporary page lives until the end of this expression, and the returned string does not
// depend on it.
std::string writeHtml(const Publication& p) { return Page(p).write(); }

}  // namespace vyvesit
