/*
 * Turns an event's sessions into a USEBIO 1.2 XML document, built by appending to one string.
 * writeUsebio hands the event to a Writer, which emits the prolog and the club, then the event's
 * totals, its combined ranking where there is one, and the sessions. A session is written by
 * section: first the pairs, gathered from the traveller rows, then the boards with their lines.
 * Output follows call order, so each open needs its matching close, and the depth they share sets
 * the indentation.
 */
#include "vyvesit/usebio_writer.hpp"

#include <cmath>
#include <map>
#include <set>

#include "text/columns.hpp"
#include "vyvesit/html_writer.hpp"

namespace vyvesit {

namespace {

using scorer::ResultKind;

// The boards a pair played: an adjusted score is no board played.
int playedBoards(const Publication& p, int pair) {
  // Each side is judged by its own kind, so the played side of a half-adjusted line still counts.
  int n = 0;
  for (const Board& b : p.boards)
    for (const TravellerRow& r : b.rows)
      n += (r.ns == pair && r.kindNS == ResultKind::Played) + (r.ew == pair && r.kindEW == ResultKind::Played);
  return n;
}

// Element text: valid UTF-8, markup escaped, and no control character
// (XML 1.0 allows none but tab, line feed and carriage return).
std::string xmlText(std::string_view text) {
  std::string s = htmlText(text);
  // Line feeds and carriage returns go too, though XML allows them. Without the cast, a signed
  // char would make UTF-8 bytes from 0x80 up negative, and they would be erased as control
  // characters.
  std::erase_if(s, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
  return s;
}

class Writer {
 public:
  explicit Writer(const UsebioEvent& e) : e_(e) {}

  std::string write() {
    // Assigned, not appended: this starts the text afresh, and the balanced opens and closes below
    // bring the depth back to 0.
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<!DOCTYPE USEBIO PUBLIC \"-//EBU//DTD USEBIO 1.2//EN\" \"usebio_v1_2.dtd\">\n";
    open("USEBIO Version=\"1.2\"");
    open("CLUB");
    element("CLUB_NAME", e_.clubName);
    element("CLUB_ID_NUMBER", e_.clubId);
    close("CLUB");
    event();
    close("USEBIO");
    return out_;
  }

 private:
  void event() {
    // Needs at least one session, which writeUsebio checks before it makes a Writer. The title,
    // date and winner type come from this first one.
    const Publication& first = *e_.sessions.front();
    open("EVENT EVENT_TYPE=\"PAIRS\"");
    element("PROGRAM_NAME", "vyvesit");
    element("PROGRAM_VERSION", e_.programVersion);
    element("EVENT_DESCRIPTION", first.title);
    element("DATE", text::formatted("%02d/%02d/%04d", first.date.day, first.date.month, first.date.year));
    element("BOARD_SCORING_METHOD", "MATCH_POINTS");
    // A combined ranking is a single list, so it gives one winner even where the first session has
    // two lists.
    element("WINNER_TYPE", !e_.combined && first.lists.size() == 2 ? "2" : "1");
    size_t boards = 0;
    int sections = 0;
    for (const Publication* p : e_.sessions) {
      // Boards add up over the sessions but sections do not: two sessions of 14 boards and 2
      // sections each give 28 boards and 2 sections.
      boards += p->boards.size();
      sections = std::max(sections, p->sections);
    }
    element("BOARDS_PLAYED", std::to_string(boards));
    element("SESSION_COUNT", std::to_string(e_.sessions.size()));
    element("SECTION_COUNT", std::to_string(sections));
    if (e_.combined) combinedParticipants(*e_.combined);
    for (const Publication* p : e_.sessions) session(*p);
    close("EVENT");
  }

  // The event's own ranking over the rounds.
  void combinedParticipants(const scorer::CombinedRanking& c) {
    open("PARTICIPANTS");
    for (size_t i = 0; i < c.ranking.size(); ++i) {
      const scorer::RankedCompetitor& r = c.ranking[i];
      open("PAIR");
      element("PAIR_NUMBER", std::to_string(r.number));
      int played = 0;
      // Relies on a pair keeping its number through all the sessions.
      for (const Publication* p : e_.sessions) played += playedBoards(*p, r.number);
      element("BOARDS_PLAYED", std::to_string(played));
      element("PLACE", usebioPlace(c.ranking, i));
      element("PERCENTAGE", text::formatted("%.2f", r.percentage));
      players(nameOf(r.number));
      close("PAIR");
    }
    close("PARTICIPANTS");
  }

  // The first session with a name for the pair decides; the result is empty if none has one.
  std::string nameOf(int pair) const {
    for (const Publication* p : e_.sessions)
      if (std::string n = p->nameOf(pair); !n.empty()) return n;
    return "";
  }

  void session(const Publication& p) {
    open("SESSION SESSION_ID=\"" + std::to_string(p.round) + "\"");
    for (int s = 1; s <= p.sections; ++s) section(p, s);
    close("SESSION");
  }

  void section(const Publication& p, int s) {
    // Every pair of the section's traveller lines, and its direction.
    std::map<int, bool> pairs;  // number, played North-South
    for (const Board& b : p.boards)
      for (const TravellerRow& r : b.rows)
        if (r.section == s) {
          // emplace leaves an existing entry alone, so a pair keeps the direction of its first row
          // here; the map also puts the pairs in number order.
          pairs.emplace(r.ns, true);
          pairs.emplace(r.ew, false);
        }
    // Number 0 is no pair. It goes before the empty test, so a section whose rows hold only zeros
    // is left out.
    pairs.erase(0);
    if (pairs.empty()) return;
    open(std::string("SECTION SECTION_ID=\"") + sectionLetter(s) + "\"");
    open("PARTICIPANTS");
    for (const auto& [number, northSouth] : pairs) pair(p, number, northSouth);
    close("PARTICIPANTS");
    for (const Board& b : p.boards) board(b, s);
    close("SECTION");
  }

  void pair(const Publication& p, int number, bool firstSeenNorthSouth) {
    open("PAIR");
    element("PAIR_NUMBER", std::to_string(number));
    // The direction it sat in most (a Howell pair changes).
    int ns = 0, ew = 0;
    if (auto it = p.competitorBoards.find(number); it != p.competitorBoards.end())
      for (const scorer::CompetitorBoard& cb : it->second)
        if (cb.played) ++(cb.northSouth ? ns : ew);
    // 3 boards North-South and 1 East-West give NS; at 2 and 2, or with no played boards, the
    // first direction seen decides.
    const bool northSouth = ns == ew ? firstSeenNorthSouth : ns > ew;
    element("DIRECTION", northSouth ? "NS" : "EW");
    element("BOARDS_PLAYED", std::to_string(playedBoards(p, number)));
    for (const RankingTable& list : p.lists)
      for (size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].number == number) {
          // Written only from a list that holds the pair; a pair in none gets neither place nor
          // percentage.
          element("PLACE", usebioPlace(list.entries, i));
          element("PERCENTAGE", text::formatted("%.2f", list.entries[i].percentage));
        }
    players(p.nameOf(number));
    close("PAIR");
  }

  // Two PLAYER elements are written even when the name holds one player; the second name is then
  // empty.
  void players(const std::string& name) {
    const auto [first, second] = playersOf(name);
    for (const std::string& player : {first, second}) {
      open("PLAYER");
      element("PLAYER_NAME", player);
      element("NATIONAL_ID_NUMBER", "");
      close("PLAYER");
    }
  }

  void board(const Board& b, int s) {
    bool any = false;
    // A board without a row in this section gets no BOARD element there.
    for (const TravellerRow& r : b.rows) any = any || r.section == s;
    if (!any) return;
    open("BOARD");
    element("BOARD_NUMBER", std::to_string(b.number));
    for (const TravellerRow& r : b.rows)
      if (r.section == s) line(r);
    close("BOARD");
  }

  void line(const TravellerRow& r) {
    open("TRAVELLER_LINE");
    element("NS_PAIR_NUMBER", std::to_string(r.ns));
    element("EW_PAIR_NUMBER", std::to_string(r.ew));
    // The table's contract where its journal gave one for this score.
    if (r.contract) {
      element("CONTRACT", scorer::contractText(r.contract->contract));
      // A contract of another kind has no declarer or tricks to tell, so CONTRACT stands alone.
      if (r.contract->contract.kind == scorer::TableContract::Kind::Played) {
        element("PLAYED_BY", std::string(1, r.contract->declarer));
        element("TRICKS", std::to_string(r.contract->tricks));
      }
    }
    element("SCORE", scoreOf(r));
    element("NS_MATCH_POINTS", std::to_string(r.matchpointsNS));
    element("EW_MATCH_POINTS", std::to_string(r.matchpointsEW));
    close("TRAVELLER_LINE");
  }

  // Points from NS's side; an adjusted line "A" with each side's per cent
  // (a played side of a half-adjusted line by the per cent it got).
  static std::string scoreOf(const TravellerRow& r) {
    if (r.kindNS == ResultKind::Played && r.kindEW == ResultKind::Played) return std::to_string(r.scoreNS);
    auto percent = [](ResultKind k, double got) {
      switch (k) {
        case ResultKind::Adjusted60: return 60;
        case ResultKind::Adjusted50: return 50;
        case ResultKind::Adjusted40: return 40;
        default: return static_cast<int>(std::lround(got));
      }
    };
    // Adjusted 60 against a played side that got 43.6 gives "A6044": lround makes it 44, and %02d
    // keeps a leading zero, so 5 becomes "05".
    return text::formatted("A%02d%02d", percent(r.kindNS, r.percentNS), percent(r.kindEW, r.percentEW));
  }

  // The tag may carry attributes and is written unescaped, so callers pass only fixed text,
  // numbers and section letters; close takes the bare name.
  void open(const std::string& tag) {
    out_ += std::string(depth_ * 2, ' ') + "<" + tag + ">\n";
    ++depth_;
  }
  void close(const std::string& name) {
    // Lowered before writing, so the closing tag lines up with its opening one. The depth is
    // unsigned: a close too many would wrap it to a huge indent.
    --depth_;
    out_ += std::string(depth_ * 2, ' ') + "</" + name + ">\n";
  }
  void element(const std::string& name, std::string_view value) {
    out_ += std::string(depth_ * 2, ' ') + "<" + name + ">" + xmlText(value) + "</" + name + ">\n";
  }

  // Only a reference: the event must outlive the Writer.
  const UsebioEvent& e_;
  std::string out_;
  size_t depth_ = 0;
};

}  // namespace

std::string usebioPlace(const scorer::Ranking& ranking, size_t index) {
  // The tie mark sits on the lower entry alone, so the next entry is looked at too: of two pairs
  // sharing rank 3, both get "3=".
  const bool shared = ranking[index].tiedWithAbove || (index + 1 < ranking.size() && ranking[index + 1].tiedWithAbove);
  return std::to_string(ranking[index].rank) + (shared ? "=" : "");
}

std::pair<std::string, std::string> playersOf(const std::string& pairName) {
  // Only a dash between blanks splits: "A-B - C" is cut at 3 and gives "A-B" and "C".
  const size_t dash = pairName.find(" - ");
  if (dash == std::string::npos) return {pairName, ""};
  return {pairName.substr(0, dash), pairName.substr(dash + 3)};
}

std::string writeUsebio(const UsebioEvent& event) {
  if (event.sessions.empty()) return "";
  return Writer(event).write();
}

}  // namespace vyvesit
