// "Prevzit": the results the players confirmed at their tables (the
// session's table journal) taken into the round's travellers.
#include <algorithm>
#include <cerrno>

#include "fileio/file_names.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/table_takein.hpp"
#include "scorer/ui/print_viewer.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

const key::KeySet kEsc = key::KeySet({Key::Esc});

// The journal's own reasons, in the director's words.
std::string damageInCzech(const std::string& why) {
  // The reasons are matched as whole texts, so a change in the journal reader's wording needs the
  // same change here. A reason not in the table is still shown, in its original words, by the last
  // return.
  static const std::pair<const char*, const char*> kWords[] = {
      {"its check sum does not match", "nesouhlasi kontrolni soucet"},
      {"its sequence number does not rise", "poradove cislo neroste"},
      {"it belongs to another session", "patri k jinemu kolu"},
      {"its first line is no STOLEK 1 head", "prvni radek neni hlavicka STOLEK 1"},
  };
  for (const auto& [english, czech] : kWords)
    if (why == english) return czech;
  return "neplatny radek: " + why;
}

// One line's seating and result as the traveller holds it or the table gives it.
std::string lineText(const ResultLine& l) {
  // A result played on both sides with opposite scores is shown as one number from the NS side: 42
  // is held in tens and gives "420". Other results show both sides, such as "60%/40%", or "-/-"
  // where neither side has one.
  std::string result;
  if (l.kindNS == ResultKind::Played && l.kindEW == ResultKind::Played && l.scoreEW == -l.scoreNS)
    result = std::to_string(l.scoreNS * 10);
  else {
    auto side = [](ResultKind k, int score) -> std::string {
      switch (k) {
        case ResultKind::Played: return std::to_string(score * 10);
        case ResultKind::Adjusted60: return "60%";
        case ResultKind::Adjusted50: return "50%";
        case ResultKind::Adjusted40: return "40%";
        default: return "-";
      }
    };
    result = side(l.kindNS, l.scoreNS) + "/" + side(l.kindEW, l.scoreEW);
  }
  return text::formatted("NS %3d  EW %3d   %s", l.ns, l.ew, result.c_str());
}

}  // namespace

// Called back by takeInResults() during the real run in takeIn(), to settle a difference between
// the traveller and the table. It draws over the menu window, which takeIn() clears again
// afterwards.
TakeInChoice Scorer::askTakeIn(const TakeInDifference& d) {
  con_.setWindow(2, 6, 78, 23);
  con_.clearWindow();
  const TableResult& r = d.result;
  con_.writeLine(text::formatted("Rozdani %2d  Sekce %c  Radek %2d   (stul %d, sestava %d)", r.board,
                                 static_cast<char>('A' + r.section - 1), d.line, r.table, r.movementRound));
  con_.writeLine();
  con_.writeLine("V listku   : " + lineText(d.typed));
  con_.writeLine("Ze stolku  : " + lineText(d.table) + "   " + tableResultText(r));
  if (d.reversed) con_.writeLine("             (stul hlasi pary obracene: NS a EW se prohodi jako F9)");
  con_.writeLine();
  con_.writeLine("Esc - prevzeti zrusit, nic se nezapise");
  switch (forms_.menuColumn(10, 16, 1, "Nechat v listku/Prevzit ze stolku")) {
    case 1: return TakeInChoice::Keep;
    case 2: return TakeInChoice::Take;
    // Leaving the menu without a choice cancels the whole take-in, not just this one result.
    default: return TakeInChoice::Cancel;
  }
}

// The journal is read and checked in full before the travellers are touched, so the early returns
// leave them as they were. If the seatings differ, a trial run on a copy comes first; then the
// real run changes st_.store, flushAll() writes it, and the report is shown.
void Scorer::takeIn() {
  if (!st_.loaded) {
    forms_.messageBox(10, 10, 40, 12, "", "Neni nahrano. Stisknete ESC", kEsc);
    return;
  }
  if (st_.header.individual()) {
    notice("Vysledky ze stolu jsou jen pro parove turnaje. Stisknete ESC.");
    return;
  }
  const std::string name = tableJournalName(st_.fileName, st_.currentRound);
  TableJournalRead read;
  if (fileio::Status s = readTableJournal(fileio::resolveExisting(name), read); !s.ok()) {
    // A missing journal is an ordinary state, no table having sent a result yet, so it gets its
    // own message and not a read error.
    if (s.error == ENOENT)
      notice("Soubor " + name + " neexistuje: ze stolu zatim neprisel zadny vysledek. Stisknete ESC.");
    else
      forms_.messageBox(10, 10, 70, 12, "",
                        "Soubor " + name + " nelze cist. Stisknete ESC\n" + fileio::screenReadReason(s.error), kEsc);
    return;
  }
  // One damaged line refuses the whole journal. A dropped torn tail is a separate case: it does
  // not stop the take-in and is passed on to the report.
  if (read.damaged()) {
    forms_.messageBox(10, 10, 70, 13, "",
                      "Soubor " + name + " je poskozen na radku " + std::to_string(read.damagedLine) + " (" +
                          damageInCzech(read.damage) + "). Nic nebylo prevzato. Stisknete ESC.",
                      kEsc);
    return;
  }
  // This must come before the session check, which reads through head.
  if (!read.head || read.results.empty()) {
    notice("V souboru " + name + " neni zadny vysledek. Stisknete ESC.");
    return;
  }
  if (read.head->session != st_.currentRound) {
    notice("Soubor " + name + " patri ke kolu " + std::to_string(read.head->session) + ". Stisknete ESC.");
    return;
  }
  const RoundDealFile deals = readRoundDealFile(st_.header, st_.currentRound, fileio::resolveExisting);
  const BoardVulnerabilities vulnerabilities = boardVulnerabilities(deals.read() ? deals.content : std::string());
  const std::vector<LatestTableResult> latest = latestTableResults(read.results);
  // Results are matched by their pairs, line by line.  Seatings changed
  // since the tables began (a line turned, here or by F9) are no concern
  // while every result finds its pairs; results that find none may mean
  // another movement was loaded: that is the director's call.
  if (read.head->seatingsCrc != seatingsCrc(st_.store)) {
    // The trial works on a copy and answers each difference with Keep, so it asks nothing and
    // leaves the real travellers alone. Its outcome serves just to count the results that found no
    // line.
    TravellerStore dry = st_.store;
    const TakeInOutcome trial =
        takeInResults(dry, latest, vulnerabilities, [](const TakeInDifference&) { return TakeInChoice::Keep; });
    const int lost = static_cast<int>(std::count_if(trial.lines.begin(), trial.lines.end(),
                                                    [](const TakeInLine& l) { return l.line == 0; }));
    if (lost > 0) {
      con_.clearWindow();
      forms_.drawFrame(10, 12, 70, 12);
      const std::string question = "Sestavy se zmenily, " + std::to_string(lost) + " vysledku nema sve pary. Prevzit ?";
      // Declining returns before st_.store has been changed.
      if (!forms_.confirmPrompt(question, EscEnds::Yes)) return;
    }
  }

  // Kept for the case where the write fails; the copy has to be made before takeInResults()
  // changes the store in place.
  const TravellerStore before = st_.store;
  const TakeInOutcome outcome =
      takeInResults(st_.store, latest, vulnerabilities, [this](const TakeInDifference& d) { return askTakeIn(d); });
  con_.setWindow(2, 6, 78, 23);
  con_.clearWindow();
  if (outcome.cancelled) {
    notice("Prevzeti zruseno, nic nebylo zapsano. Stisknete ESC.");
    return;
  }
  // The count is tested first, so nothing is written when no line changed, and the report still
  // follows.
  if (outcome.changed() > 0 && !flushAll()) {
    // Nothing of it reached the file: memory goes back to what the file holds.
    st_.store = before;
    notice("Vysledky ze stolu nebyly zapsany. Stisknete ESC.");
    return;
  }
  // The report opens in the full-screen viewer and the menu returns once it is closed.
  showPrintout(forms_, takeInReport(outcome, name, read.tornTailDropped));
}

}  // namespace scorer
