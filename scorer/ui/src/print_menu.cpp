// "Tisk": the gateway to every printout and export.
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

// Shows the menu again after each choice until it returns 0. The choice goes to runPrintItem by
// reference, so an item can decide which entry the menu offers next.
void Scorer::printMenu() {
  // The position of a title here is its case number in runPrintItem, counted from 1, so a title
  // added or moved needs its case changed too.
  const char* const items =
      "Jmena soutezicich/Zapisove listky/Frekvence/Vysledky/Husty opis/Korekce/"
      "Soukrome vysledky/Export - Torv/Export zapisu/Export vysledku/Podezrele vysledky";
  int choice = 1;
  for (;;) {
    con_.setWindow(2, 6, 78, 23);
    con_.clearWindow();
    choice = forms_.menuColumn(41, 4, choice, items);
    // The note of the last choice stands until the next one.
    forms_.note().clear();
    // Leaving here also keeps choice - 1 below from wrapping to a huge index.
    if (choice == 0) return;
    // Each printout names itself more closely where it can ("Vysledky kola 1").
    st_.printNote = PrintoutNote{splitMenuItems(items)[static_cast<size_t>(choice - 1)], {}, {}};
    // Closed printouts add up their line counts, so without this the note would include lines of
    // earlier choices.
    st_.print.forgetClosed();
    runPrintItem(choice);
    forms_.note().show(kPrintMenuNote, printNoteText(st_.printNote, st_.print.closed()), NoteLasts::UntilCleared);
  }
}

void Scorer::runPrintItem(int& choice) {
  con_.setWindow(2, 6, 78, 23);
  con_.clearWindow();
  switch (choice) {
    case 1: namesList(*this); break;
    case 2: boardPrintout(*this, BoardLayout::Travellers); break;
    case 3: boardPrintout(*this, BoardLayout::Frequencies); break;
    case 4:
      if (scoreRound(*this)) {
        con_.writeLine("Tisk");
        resultsReport(*this, false);
      }
      break;
    case 5: denseTravellerPrintout(*this); break;
    case 6: correctionsPrintout(*this); break;
    case 7:
      if (scoreRound(*this)) privateScoreCardsPrintout(*this);
      break;
    case 8: torvExportPrintout(*this); break;
    case 9: travellerExport(*this); break;
    case 10:
      if (scoreRound(*this)) {
        con_.writeLine("Export");
        resultsReport(*this, true);
      }
      // The menu comes back on Vysledky (4) instead of the export; the note keeps the export's
      // title, set before this call.
      choice = 4;
      break;
    case 11: suspiciousScoresPrintout(*this); break;
    default: break;
  }
}

}  // namespace scorer
