// "Podezrele vysledky": the score checks of the current round, printed.
#include "fileio/name_on_disk.hpp"
#include "scorer/score_check.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

// Opens the output before checking the scores, so a refused output costs no work.
void suspiciousScoresPrintout(Scorer& app) {
  ScorerState& st = app.state();
  app.console().writeLine(" Podezrele vysledky");
  if (!app.openPrintOutput()) return;
  const std::vector<ScoreFlag> flags =
      checkScores(st.store, roundVulnerabilities(st.header, st.currentRound, fileio::resolveExisting));
  const std::string heading = "Podezrele vysledky, kolo " + std::to_string(st.currentRound);
  // The underline takes its length from the heading, so it still fits when the round number has
  // two digits.
  std::string text = st.header.name() + "\r\n" + heading + "\r\n" + std::string(heading.size(), '=') + "\r\n\r\n";
  // A round without flags still prints a sentence saying so, rather than a bare heading.
  text += flags.empty() ? std::string("Zadne podezrele vysledky.\r\n")
                        : scoreFlagLines(flags, FlagWording::Scorer, "\r\n");
  st.print.write(text + "\r\n");
  st.print.close(app);
}

}  // namespace scorer
