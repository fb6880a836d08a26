/*
 * Brings results reported by the tables into the store of travellers and words a Czech report of
 * what became of them. takeInResults works on a copy of the store: a result is matched to a line
 * by its pair numbers, laid on that line, checked where it stands, and taken off again if it is
 * refused or the typed result is kept. The copy replaces the caller's store only after the last
 * result, so a cancelled run changes nothing there. The outcome it returns is the sole input the
 * report needs about the results.
 */
#include "scorer/table_takein.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "scorer/contract_score.hpp"
#include "scorer/validation.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

// Sections count from 1, so section 3 gives 'C'.
char sectionLetter(int section) { return static_cast<char>('A' + section - 1); }

// The declarer's letter as the scorer's screens name the seats (Czech).
char seatLetter(char declarer) {
  switch (declarer) {
    case 'N': return 'S';
    case 'E': return 'V';
    case 'S': return 'J';
    case 'W': return 'Z';
    default: return '-';
  }
}

// Matchpoints, percentages and the relay byte are left out: tableLine copies them from the typed
// line, so they cannot differ here.
bool sameResult(const ResultLine& a, const ResultLine& b) {
  return a.ns == b.ns && a.south == b.south && a.ew == b.ew && a.west == b.west && a.kindNS == b.kindNS &&
         a.kindEW == b.kindEW && a.scoreNS == b.scoreNS && a.scoreEW == b.scoreEW;
}

// The line of the board and section that seats the pairs, first as the
// table gives them, then the other way round.
struct Found {
  // Lines count from 1, which leaves 0 free to mean that the pairs were not found.
  int line = 0;
  bool reversed = false;
};
Found findLine(const Traveller& t, const TableResult& r) {
  // The whole traveller is searched for the straight seating before the reversed one is tried, so
  // a straight match far down wins over a reversed match higher up.
  for (bool reversed : {false, true})
    for (int k = 1; k <= kLinesPerTraveller; ++k) {
      const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
      const int north = reversed ? r.ewPair : r.nsPair, east = reversed ? r.nsPair : r.ewPair;
      if (l.ns == north && l.ew == east) return {k, reversed};
    }
  return {};
}

// The duplicate check's message on one line, without its box's line end and key.
std::string faultText(const CheckFault& f) {
  std::string s = f.message;
  for (std::string_view cut : {std::string_view("\r\n"), std::string_view("  Stisknete ESC.")})
    for (size_t at; (at = s.find(cut)) != std::string::npos;) s.erase(at, cut.size());
  // Runs of spaces shrink to one and leading spaces go, so "  a   b" becomes "a b".
  std::string out;
  for (char c : s)
    if (!(c == ' ' && (out.empty() || out.back() == ' '))) out += c;
  // The prefix is 8 characters long. It can be tested at the very start only because leading
  // spaces are already gone.
  if (out.starts_with("Chyba - ")) out.erase(0, 8);
  return out;
}

// Why the table's line, now standing on the board, cannot stay there, or
// nothing.  boardHadDuplicate: a fault the board had before it came is the
// director's to mend, not this result's.
std::optional<std::string> refusal(const TravellerStore& store, const TableResult& r, int line, char vulnerability,
                                   bool boardHadDuplicate) {
  // A result without a contract gives no computed score and skips this check; any other must match
  // its contract exactly.
  if (auto made = contractNsScore(r, vulnerability); made && *made != r.nsScore)
    return "skore " + std::to_string(r.nsScore) + " nedava " + tableResultText(r) + " (dava " + std::to_string(*made) +
           ")";
  // Only an impossible score refuses the result. A swapped sign passes here and becomes advice in
  // takeInResults.
  if (checkLine(store, r.board, r.section, line, vulnerability) == ScoreFlagKind::Impossible)
    return "nemozny vysledek " + std::to_string(r.nsScore);
  if (!boardHadDuplicate)
    if (auto fault = duplicatePlayerCheck(store, r.board, false)) return faultText(*fault);
  return std::nullopt;
}

}  // namespace

// Starts from the typed line so that fields the table does not report survive. When reversed, the
// pairs and their partners' numbers change sides: a line with 3 NS and 7 EW becomes 7 NS and 3 EW,
// and the table's NS score then belongs to pair 7.
ResultLine tableLine(const ResultLine& typed, const TableResult& r, bool reversed) {
  ResultLine l = typed;
  if (reversed) {
    std::swap(l.ns, l.ew);
    std::swap(l.south, l.west);
  }
  l.kindNS = l.kindEW = ResultKind::Played;
  // Lines hold scores in tens, with the two sides mirrored: 420 for NS is stored as 42 and -42.
  l.scoreNS = static_cast<int16_t>(r.nsScore / 10);
  l.scoreEW = static_cast<int16_t>(-(r.nsScore / 10));
  return l;
}

// An empty result means there is no contract to compute from, which differs from the 0 of a
// passed-out board.
std::optional<int> contractNsScore(const TableResult& r, char vulnerability) {
  switch (r.contract.kind) {
    case TableContract::Kind::ScoreOnly: return std::nullopt;
    case TableContract::Kind::PassedOut: return 0;
    case TableContract::Kind::Played: break;
  }
  const bool northSouth = r.declarer == 'N' || r.declarer == 'S';
  // 'B' makes both sides vulnerable, while 'N' and 'E' stand for one side each.
  const bool vulnerable = northSouth ? (vulnerability == 'N' || vulnerability == 'B')
                                     : (vulnerability == 'E' || vulnerability == 'B');
  const int score = contractScore(r.contract.level, r.contract.strain, r.contract.doubling, vulnerable, r.tricks);
  // The computed score is the declarer's, so 620 made by East is returned as -620.
  return northSouth ? score : -score;
}

std::string tableResultText(const TableResult& r) {
  switch (r.contract.kind) {
    case TableContract::Kind::ScoreOnly: return "skore bez zavazku";
    case TableContract::Kind::PassedOut: return "pas";
    case TableContract::Kind::Played: break;
  }
  return contractText(r.contract) + " hraje " + std::string(1, seatLetter(r.declarer)) + ", " +
         std::to_string(r.tricks) + " zdvihu";
}

int TakeInOutcome::count(TakeInAction a) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [a](const TakeInLine& l) { return l.action == a; }));
}

TakeInOutcome takeInResults(TravellerStore& store, const std::vector<LatestTableResult>& latest,
                            const BoardVulnerabilities& vulnerabilities, const TakeInDecide& decide) {
  TakeInOutcome out;
  // Later results are checked against the lines already taken from earlier ones, because they all
  // go onto this one copy.
  TravellerStore work = store;
  std::set<std::tuple<int, int, int>> used;  // board, section, line already given a table's result
  for (const LatestTableResult& item : latest) {
    const TableResult& r = item.result;
    TakeInLine taken;
    taken.result = r;
    // Moves taken into the outcome, so nothing may use it afterwards; the callers go straight to
    // the next result.
    auto refuse = [&](std::string why) {
      taken.action = TakeInAction::Refused;
      taken.reason = std::move(why);
      out.lines.push_back(std::move(taken));
    };
    // Tested before the store is asked for the section's traveller.
    if (r.section > store.sections()) {
      refuse(std::string("sekce ") + sectionLetter(r.section) + " v turnaji neni");
      continue;
    }
    Traveller& t = work.at(r.board, r.section);
    const Found found = findLine(t, r);
    if (found.line == 0) {
      refuse("pary " + std::to_string(r.nsPair) + " a " + std::to_string(r.ewPair) + " na listku nejsou");
      continue;
    }
    taken.line = found.line;
    taken.reversed = found.reversed;
    // The line counts as used from here on, even if this result is refused below. The key is the
    // line and not the order of the pairs, so a straight and a reversed report of the same pairs
    // collide.
    if (!used.insert({r.board, r.section, found.line}).second) {
      refuse("radek " + std::to_string(found.line) + " uz dostal vysledek jineho stolu");
      continue;
    }
    ResultLine& line = t.lines[static_cast<size_t>(found.line - 1)];
    // This must be a copy, since line refers into the working store and is about to be
    // overwritten; the copy is what gets put back.
    const ResultLine typed = line;
    const ResultLine table = tableLine(typed, r, found.reversed);
    // An equal result leaves the saved flag alone and asks no question, so taking in the same
    // results twice causes no rewrite.
    if (sameResult(typed, table)) {
      taken.action = TakeInAction::Same;
      out.lines.push_back(std::move(taken));
      continue;
    }
    // The checks look at the board with the table's line on it.
    const char v = vulnerabilities[static_cast<size_t>(r.board)];
    // Has to be asked before the table's line goes on the board, or a duplicate it brings would
    // pass for an old one.
    const bool boardHadDuplicate = duplicatePlayerCheck(work, r.board, false).has_value();
    line = table;
    if (auto why = refusal(work, r, found.line, v, boardHadDuplicate)) {
      // The typed line returns before the next result is looked at, so a refused one cannot affect
      // later checks.
      line = typed;
      refuse(std::move(*why));
      continue;
    }
    taken.signAdvice = checkLine(work, r.board, r.section, found.line, v) == ScoreFlagKind::SignSwapped;
    taken.action = TakeInAction::Filled;
    // The choice is put to the caller only when a typed result would be overwritten; an empty line
    // is simply filled.
    if (typed.holdsResult()) {
      const TakeInChoice choice = decide(TakeInDifference{r, found.line, found.reversed, typed, table});
      // Leaving here drops the working copy. The outcome still lists the results handled so far,
      // but none of them reached the store.
      if (choice == TakeInChoice::Cancel) {
        out.cancelled = true;
        return out;
      }
      if (choice == TakeInChoice::Keep) {
        line = typed;
        taken.action = TakeInAction::Kept;
        // The advice concerned the table's score, which no longer stands on the line.
        taken.signAdvice = false;
        out.lines.push_back(std::move(taken));
        continue;
      }
      taken.action = TakeInAction::Taken;
    }
    // Marks the traveller for flushTraveller and flushRound, which skip those flagged as saved.
    t.saved = false;
    out.lines.push_back(std::move(taken));
  }
  store = std::move(work);
  return out;
}

namespace {

// "Rozdani  5 sekce A stul  3", the place of one table's result.
std::string placeOf(const TakeInLine& l) {
  std::string out =
      text::formatted("Rozdani %2d sekce %c stul %2d", l.result.board, sectionLetter(l.result.section), l.result.table);
  if (l.line != 0) out += text::formatted(" radek %2d", l.line);
  return out;
}

// Adds a titled list of the lines that which picks, each worded by what. If none is picked, the
// title is left out too.
void listOf(std::string& out, const TakeInOutcome& o, std::string_view title,
            const std::function<bool(const TakeInLine&)>& which,
            const std::function<std::string(const TakeInLine&)>& what) {
  std::string lines;
  for (const TakeInLine& l : o.lines)
    if (which(l)) lines += "  " + placeOf(l) + ": " + what(l) + "\r\n";
  if (lines.empty()) return;
  out += "\r\n";
  out += title;
  out += "\r\n";
  out += lines;
}

std::string pairsOf(const TableResult& r) {
  return "NS " + std::to_string(r.nsPair) + ", EW " + std::to_string(r.ewPair);
}

}  // namespace

std::string takeInReport(const TakeInOutcome& o, const std::string& journal, bool tornTail) {
  const int filled = o.count(TakeInAction::Filled), taken = o.count(TakeInAction::Taken);
  std::string out = "Prevzeti vysledku ze stolu (" + journal + ")\r\n\r\n";
  // With 5 empty lines filled and 2 typed results replaced, this shows 7 and then the parts 5 and
  // 2.
  out +=
      text::formatted("Prevzato   : %4d (na prazdne radky %d, misto zapsanych %d)\r\n", filled + taken, filled, taken);
  out += text::formatted("Ponechano  : %4d\r\n", o.count(TakeInAction::Kept));
  out += text::formatted("Uz shodne  : %4d\r\n", o.count(TakeInAction::Same));
  out += text::formatted("Odmitnuto  : %4d\r\n", o.count(TakeInAction::Refused));
  if (tornTail) out += "\r\nPosledni radek souboru " + journal + " je neuplny (zapis byl prerusen): nebyl prevzat.\r\n";
  // Refused and kept results may also carry the reversed mark, so the lists of changes must test
  // the action as well.
  auto changed = [](const TakeInLine& l) {
    return l.action == TakeInAction::Filled || l.action == TakeInAction::Taken;
  };
  listOf(
      out, o, "Odmitnute vysledky:", [](const TakeInLine& l) { return l.action == TakeInAction::Refused; },
      [](const TakeInLine& l) { return l.reason; });
  listOf(
      out, o,
      "Hrano obracene (NS a EW prohozeni jako F9):", [&](const TakeInLine& l) { return changed(l) && l.reversed; },
      [](const TakeInLine& l) { return pairsOf(l.result); });
  listOf(
      out, o, "Opacne znamenko?:", [&](const TakeInLine& l) { return changed(l) && l.signAdvice; },
      [](const TakeInLine& l) { return "skore " + std::to_string(l.result.nsScore); });
  listOf(
      out, o, "Ponechany zapsany vysledek:", [](const TakeInLine& l) { return l.action == TakeInAction::Kept; },
      [](const TakeInLine& l) { return "stul hlasi " + std::to_string(l.result.nsScore); });
  return out;
}

}  // namespace scorer
