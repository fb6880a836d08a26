// The results report and the names list of the print menu.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fileio/file_names.hpp"
#include "text/control_bytes.hpp"
#include "scorer/results_report.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/concat.hpp"

namespace scorer {

namespace {

std::optional<std::string> readFile(const std::string& name) {
  std::string text;
  if (!fileio::readWholeFile(fileio::resolveExisting(name), text).ok()) return std::nullopt;
  return text;
}

// A file that is there but could not be read, told with its reason.
void cannotRead(Scorer& app, const std::string& name, int error) {
  app.notice("Soubor " + name + " nelze precist: " + fileio::screenReadReason(error) + ". Stisknete ESC.");
}

// The names for the report: an empty file when there is none; nothing
// (and the director told) when JMENA.TXT is there but cannot be read, as
// a ranking without its names is not what the director asked for.
std::optional<NamesFile> readNames(Scorer& app, bool& present) {
  std::string text;
  const std::string name = fileio::resolveExisting(kNamesFile);
  fileio::Status s = fileio::readWholeFile(name, text);
  present = s.ok();
  if (s.error == ENOENT || s.ok()) return NamesFile(text);
  cannotRead(app, name, s.error);
  return std::nullopt;
}

// The rounds of this tournament whose results file exists.
std::vector<int> roundsWithResults(const ScorerState& st) {
  std::vector<int> rounds;
  for (const std::string& f : fileio::findFiles(baseName(st.fileName) + ".VY*")) {
    int r = roundOfResultsFile(f);
    if (r >= 1 && r <= st.header.rounds() && std::find(rounds.begin(), rounds.end(), r) == rounds.end())
      rounds.push_back(r);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds;
}

// Round r's results file read back; Failed has been told to the director.
RoundResultsRead readRound(Scorer& app, int round) {
  // Named as found on disk, whatever letter case it has there.
  const std::string name = fileio::resolveExisting(roundResultsFileName(app.state().fileName, round));
  RoundResultsRead r = readRoundResults(name);
  if (r.outcome == RoundResultsRead::Outcome::Failed) cannotRead(app, name, r.status.error);
  return r;
}

// Every round up to the last one with a results file; nothing when one of
// them is there but cannot be read (a ranking from part of the rounds
// would be wrong without saying so).
std::optional<std::vector<std::optional<RoundResults>>> readAllRounds(Scorer& app, int lastRound) {
  std::vector<std::optional<RoundResults>> rounds(static_cast<size_t>(lastRound));
  for (int r = 1; r <= lastRound; ++r) {
    RoundResultsRead read = readRound(app, r);
    if (read.outcome == RoundResultsRead::Outcome::Failed) return std::nullopt;
    if (read.outcome == RoundResultsRead::Outcome::Read) rounds[static_cast<size_t>(r - 1)] = std::move(read.results);
  }
  return rounds;
}

// The ranking's text, or nothing when the director cancelled (calledOff
// when with Esc at a question) or the round has no results.
std::optional<std::string> reportText(Scorer& app, bool exportMode, bool& calledOff) {
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  const std::vector<int> available = roundsWithResults(st);
  // With a single file it is the round just scored.
  int round = st.currentRound;
  if (available.size() > 1) {
    const Answer all =
        forms.confirmPrompt("Vysledky vsech " + std::to_string(available.size()) + " kol dohromady ? ", EscEnds::Yes);
    if (all.escaped()) {
      calledOff = true;
      return std::nullopt;
    }
    if (all) {
      round = 0;
    } else {
      con.writeLine();
      const Edited<uint8_t> typed =
          forms.inputByte("Cislo kola : ", static_cast<uint8_t>(st.currentRound), {Key::Enter, Key::Esc});
      if (typed.key == Key::Esc) return std::nullopt;
      round = typed.value;
      con.writeLine();
    }
  }
  ReportStyle style{exportMode, st.header.individual()};
  st.printNote.what =
      round == 0 ? text::concat({exportMode ? "Export vysledku " : "Vysledky ", std::to_string(available.size()),
                                 " kol dohromady"})
                 : text::concat({exportMode ? "Export vysledku kola " : "Vysledky kola ", std::to_string(round)});
  if (round == 0) {
    auto rounds = readAllRounds(app, available.back());
    if (!rounds) return std::nullopt;
    bool present = false;
    auto names = readNames(app, present);
    if (!names) return std::nullopt;
    return combinedReport(rankCombined(*rounds, st.header.settings().weightRounds()), style,
                          present ? &*names : nullptr);
  }
  RoundResultsRead results;
  if (round <= st.header.rounds()) results = readRound(app, round);
  if (results.outcome == RoundResultsRead::Outcome::Failed) return std::nullopt;
  if (results.outcome == RoundResultsRead::Outcome::Absent) {
    app.notice("Vysledky kola " + std::to_string(round) + " nejsou, kolo jeste nebylo vyhodnoceno. Stisknete ESC.");
    return std::nullopt;
  }
  int lists = 1;
  if (!exportMode && round == st.currentRound) {
    const Answer split = forms.confirmPrompt("Po linkach? ", EscEnds::Yes);
    if (split.escaped()) {
      calledOff = true;
      return std::nullopt;
    }
    if (split) lists = st.header.individual() ? 4 : 2;
  }
  bool present = false;
  auto names = readNames(app, present);
  if (!names) return std::nullopt;
  return singleRoundReport(rankRound(results.results, round, lists), style, present ? &*names : nullptr);
}

}  // namespace

void resultsReport(Scorer& app, bool exportMode) {
  app.console().writeLine("Tisk vysledku ");
  if (!app.openPrintOutput()) return;
  bool calledOff = false;
  if (auto text = reportText(app, exportMode, calledOff)) app.state().print.write(*text);
  if (calledOff)
    app.state().print.cancel();
  else
    app.state().print.close(app);
}

void namesList(Scorer& app) {
  if (!app.openPrintOutput()) return;
  app.console().clearWindow();
  if (auto text = readFile(kNamesFile)) {
    // The last name typed without a line end still ends its line, or the
    // next printout in the print file would run on after it.
    if (!text->empty() && text->back() != '\n') *text += text->back() == '\r' ? "\n" : "\r\n";
    app.state().print.write(text::withControlsShown(*text));
  } else
    app.forms().messageBox(3, 7, 75, 9, "Chyba", text::concat({"Nemohu otevrit ", kNamesFile, ". Stisknete ESC."}),
                           key::KeySet({Key::Esc}));
  app.state().print.close(app);
}

}  // namespace scorer
