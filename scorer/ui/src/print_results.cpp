// The results report and the names list of the print menu.
#include <algorithm>

#include "console/files.hpp"
#include "scorer/results_report.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

std::optional<std::string> readFile(const std::string& name) {
  std::string text;
  if (!fileio::readWholeFile(console::resolveExisting(name), text).ok()) return std::nullopt;
  return text;
}

std::optional<RoundResults> readRound(const ScorerState& st, int round) {
  if (auto text = readFile(roundResultsFileName(st.fileName, round))) return parseRoundResults(*text);
  return std::nullopt;
}

// The rounds of this tournament whose results file exists.
std::vector<int> roundsWithResults(const ScorerState& st) {
  std::vector<int> rounds;
  for (const std::string& f : console::findFiles(baseName(st.fileName) + ".VY*")) {
    int r = roundOfResultsFile(f);
    if (r >= 1 && r <= st.header.rounds() && std::find(rounds.begin(), rounds.end(), r) == rounds.end())
      rounds.push_back(r);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds;
}

// The ranking's text, or nothing when the director cancelled or the round has no results.
std::optional<std::string> reportText(Scorer& app, bool exportMode) {
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  const std::vector<int> available = roundsWithResults(st);
  // With a single file it is the round just scored.
  int round = st.currentRound;
  if (available.size() > 1) {
    if (forms.confirmPrompt("Vysledky vsech " + std::to_string(available.size()) + " kol dohromady ? ")) {
      round = 0;
    } else {
      con.writeLine();
      uint8_t last = 0;
      round = forms.inputByte("Cislo kola : ", static_cast<uint8_t>(st.currentRound),
                              key::keys({key::Enter, key::Esc}), last);
      if (last == key::Esc) return std::nullopt;
      con.writeLine();
    }
  }
  ReportStyle style{exportMode, st.header.individual()};
  if (round == 0) {
    std::vector<std::optional<RoundResults>> rounds(static_cast<size_t>(available.back()));
    for (int r : available) rounds[static_cast<size_t>(r - 1)] = readRound(st, r);
    auto names = readFile(kNamesFile);
    NamesFile file(names ? *names : "");
    return combinedReport(rankCombined(rounds, st.header.settings().weightRounds()), style, names ? &file : nullptr);
  }
  std::optional<RoundResults> results;
  if (round <= st.header.rounds()) results = readRound(st, round);
  if (!results) {
    app.notice("Vysledky kola " + std::to_string(round) + " nejsou, kolo jeste nebylo vyhodnoceno. Stisknete ESC.");
    return std::nullopt;
  }
  int lists = 1;
  if (!exportMode && round == st.currentRound && forms.confirmPrompt("Po linkach? "))
    lists = st.header.individual() ? 4 : 2;
  auto names = readFile(kNamesFile);
  NamesFile file(names ? *names : "");
  return singleRoundReport(rankRound(*results, round, lists), style, names ? &file : nullptr);
}

}  // namespace

void resultsReport(Scorer& app, bool exportMode) {
  app.console().writeLine("Tisk vysledku ");
  if (!app.openPrintOutput()) return;
  if (auto text = reportText(app, exportMode)) app.state().print.write(*text);
  app.state().print.close(app);
}

void namesList(Scorer& app) {
  if (!app.openPrintOutput()) return;
  app.console().clearWindow();
  if (auto text = readFile(kNamesFile))
    app.state().print.write(*text);
  else
    app.forms().messageBox(3, 7, 75, 9, "Chyba", "Nemohu otevrit JMENA.TXT. Stisknete ESC.", key::keys({key::Esc}));
  app.state().print.close(app);
}

}  // namespace scorer
