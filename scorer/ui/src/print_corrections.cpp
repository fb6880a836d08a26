// "Korekce": the current round's corrections as a list.
#include "scorer/corrections_list.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/concat.hpp"

namespace scorer {

void correctionsPrintout(Scorer& app) {
  // A corrections file that cannot be read has been reported; printing an
  // empty list then would say the round has none.
  if (!app.loadCorrections()) return;
  if (!app.openPrintOutput()) return;
  ScorerState& st = app.state();
  st.printNote.what = text::concat({"Korekce kola ", std::to_string(st.currentRound)});
  st.print.write(correctionsList(st.corrections.round(st.currentRound)));
  st.print.close(app);
}

}  // namespace scorer
