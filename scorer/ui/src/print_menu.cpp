// "Tisk": the gateway to every printout and export.
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

void Scorer::printMenu() {
  int choice = 1;
  for (;;) {
    con_.setWindow(2, 6, 78, 23);
    con_.clearWindow();
    choice = forms_.menuColumn(41, 4, choice,
                               "Jmena soutezicich/Zapisove listky/Frekvence/Vysledky/Husty opis/Korekce/"
                               "Soukrome vysledky/Export - Torv/Export zapisu/Export vysledku/Podezrele vysledky");
    if (choice == 0) return;
    con_.setWindow(2, 6, 78, 23);
    con_.clearWindow();
    switch (choice) {
      case 1:
        namesList(*this);
        break;
      case 2:
        boardPrintout(*this, BoardLayout::Travellers);
        break;
      case 3:
        boardPrintout(*this, BoardLayout::Frequencies);
        break;
      case 4:
        if (scoreRound(*this)) {
          con_.writeLine("Tisk");
          resultsReport(*this, false);
        }
        break;
      case 5:
        denseTravellerPrintout(*this);
        break;
      case 6:
        correctionsPrintout(*this);
        break;
      case 7:
        if (scoreRound(*this)) privateScoreCardsPrintout(*this);
        break;
      case 8:
        torvExportPrintout(*this);
        break;
      case 9:
        travellerExport(*this);
        break;
      case 10:
        if (scoreRound(*this)) {
          con_.writeLine("Export");
          resultsReport(*this, true);
        }
        choice = 4;
        break;
      case 11:
        suspiciousScoresPrintout(*this);
        break;
      default:
        break;
    }
  }
}

}  // namespace scorer
