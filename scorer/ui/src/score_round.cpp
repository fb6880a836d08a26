// Scoring the current round from the print menu: the checks of every
// board, the matchpoints, the totals and the round results file.
#include "console/saved_area.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

// The first fault of a check run over every board, with progress on a line of the window.
template <typename Check>
std::optional<CheckFault> everyBoard(Scorer& app, int progressLine, Check check) {
  console::Console& con = app.console();
  const bool individual = app.state().header.individual();
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    con.gotoXY(1, progressLine);
    con.write("Krabice cislo " + std::to_string(b));
    con.clearToEndOfLine();
    if (auto f = check(app.state().store, b, individual)) return f;
  }
  return std::nullopt;
}

Moment momentOf(const console::DateTime& t) { return Moment{t.day, t.month, t.year, t.hour, t.minute}; }

}  // namespace

void showFaultAndEdit(Scorer& app, const CheckFault& fault) {
  app.forms().messageBox(10, 5, 70, fault.boxBottom, "", fault.message, key::KeySet({Key::Esc}));
  console::Console& con = app.console();
  const console::Rect win = con.window();
  // The screen the director left comes back after the entry screen, so
  // the printout's progress and the menus behind it stay readable.
  const console::SavedArea screen(con, console::Rect{});
  con.setWindow(1, 1, 80, 25);
  con.clearWindow();
  app.resultEntryAt(fault.board, fault.section, fault.line);
  screen.restore(con);
  con.setWindow(win.x1, win.y1, win.x2, win.y2);
}

bool scoreRound(Scorer& app) {
  console::Console& con = app.console();
  ScorerState& st = app.state();
  const console::SavedArea savedTop(con, console::Rect{1, 1, console::kColumns, 4});

  con.gotoXY(1, 1);
  con.write("Kontrola duplicitniho hrani krabice");
  std::optional<CheckFault> fault = everyBoard(app, 2, duplicatePlayerCheck);
  if (!fault) {
    con.gotoXY(1, 2);
    con.write("Kontrola uplnosti zapisu");
    con.clearToEndOfLine();
    fault = everyBoard(app, 3, completenessCheck);
  }
  // Numbers the totals cannot hold would silently drop out of the ranking.
  if (!fault) fault = everyBoard(app, 3, competitorRangeCheck);

  ScoreOutcome outcome;
  if (!fault) {
    con.gotoXY(1, 3);
    con.write("Topovani vysledku");
    con.clearToEndOfLine();
    con.writeLine();
    app.loadCorrections();
    outcome = scorer::scoreRound(st.store, st.header.kind(), st.currentRound, st.corrections, [&](int b) {
      con.gotoXY(1, 4);
      con.write("Krabice cislo " + std::to_string(b));
      con.clearToEndOfLine();
    });
    fault = outcome.fault;
  }
  if (fault) {
    showFaultAndEdit(app, *fault);
    con.setWindow(1, 1, 80, 25);
    savedTop.restore(con);
    con.setWindow(1, 4, 80, 25);
    return false;
  }
  // The average-plus corrections changed (made, or no longer earned): the
  // corrections file must say the same as the lists.
  if (outcome.correctionsChanged) app.saveCorrections();

  con.gotoXY(1, 4);
  con.write("Scitani vysledku");
  con.clearToEndOfLine();
  con.gotoXY(1, 5);
  con.write("Zapis vysledku");
  con.clearToEndOfLine();
  con.writeLine();
  const RoundHeading heading{st.header.name(), st.header.sections(), st.header.rounds(), st.currentRound};
  const std::string path = roundResultsFileName(st.fileName, st.currentRound);
  fileio::Status s = writeRoundResults(path, formatRoundResults(heading, outcome.totals, momentOf(con.now())));
  if (!s.ok()) {
    app.notice("Vysledky kola nebyly zapsany: " + s.message() + ". Stisknete ESC.");
    return false;
  }
  st.scored = ScoredRound{st.currentRound, outcome.totals};
  con.writeLine("---");
  return true;
}

}  // namespace scorer
