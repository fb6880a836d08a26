// "Soukrome vysledky": private score cards of the round just scored.
#include <algorithm>

#include "scorer/score_cards.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/concat.hpp"

namespace scorer {

// Asks for a range of pairs and the number of cards side by side, then prints them in one write.
// Esc at any of the three questions ends it with nothing opened.
void privateScoreCardsPrintout(Scorer& app) {
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  // Only a scoring of this very round gives the totals the cards show.
  if (!st.scored || st.scored->round != st.currentRound) return;
  const key::KeySet exits = key::KeySet({Key::Enter, Key::Esc});
  con.writeLine(" Tisk soukromych listku");
  con.writeLine(" ======================");
  const Edited<int16_t> from = forms.inputInteger("Od paru c. : ", 1, exits);
  int first = from.value;
  // A start above the highest scored number leaves no card to print, while zero or less is raised
  // to 1. The upper end is treated the other way round: too high is lowered, zero or less ends the
  // printout.
  if (from.key == Key::Esc || first > kMaxScoredCompetitor) return;
  if (first <= 0) first = 1;
  con.writeLine();
  const Edited<int16_t> upTo = forms.inputInteger("Do paru c. : ", kMaxCompetitor, exits);
  int to = upTo.value;
  if (upTo.key == Key::Esc || to <= 0) return;
  if (to > kMaxScoredCompetitor) to = kMaxScoredCompetitor;
  // Past this check 1 <= first <= to <= kMaxScoredCompetitor holds.
  if (to < first) return;
  con.writeLine();
  con.writeLine("(Zapis listku je siroky 25 znaku.)");
  const Edited<uint8_t> typed = forms.inputByte("Pocet vedle sebe : ", 1, exits);
  const int across = typed.value;
  if (typed.key == Key::Esc || across == 0) return;
  con.writeLine();
  // Cards above ten across print ten.
  tellPrintWidth(app, kScoreCardWidth, std::min(across, kMaxScoreCardsAcross));
  if (!app.openPrintOutput()) return;
  // Adds to the title the menu has set, so pairs 1 to 20 read "Soukrome vysledky 1-20" in the
  // note.
  st.printNote.what += text::concat({" ", std::to_string(first), "-", std::to_string(to)});
  st.print.write(privateScoreCards(st.store, st.header, *st.scored, st.corrections.round(st.currentRound), first, to,
                                   across));
  st.print.close(app);
}

}  // namespace scorer
