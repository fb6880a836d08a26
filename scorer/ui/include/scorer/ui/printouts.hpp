#pragma once
// The print menu's actions: scoring the round, the results report, the
// names list and the board printouts.  Each writes through the print
// output stream, opening it at its start and closing it at its end.

#include <string>

#include "scorer/validation.hpp"

namespace scorer {

class Scorer;

// Checks every board, matchpoints the round, sums the totals with the
// corrections and writes the round results file.  On a fault the
// director is told and taken to the faulty line; returns false and
// writes nothing then.
bool scoreRound(Scorer& app);

// The ranking from the round results files, printed or exported.
void resultsReport(Scorer& app, bool exportMode);

// JMENA.TXT copied to the output as it stands.
void namesList(Scorer& app);

enum class BoardLayout { Frequencies, Travellers };
// Frequency tables or travellers of a range of boards.
void boardPrintout(Scorer& app, BoardLayout layout);
// Boxed travellers side by side.
void denseTravellerPrintout(Scorer& app);
// One record per board that passes its checks.
void travellerExport(Scorer& app);

// The current round's corrections.
void correctionsPrintout(Scorer& app);
// Private score cards for a range of competitors, after a scoring of the round.
void privateScoreCardsPrintout(Scorer& app);
// The round's NS results as tab-separated tables by board group.
void torvExportPrintout(Scorer& app);

// "Podezrele vysledky": every typed score no contract gives, every sign
// probably typed the wrong way and every board passed out at every table.
void suspiciousScoresPrintout(Scorer& app);

// The traveller of one board for the entry screen's print key, written
// to the print output its caller has opened: checked, matchpointed and
// laid out below the board's deal diagram from the current round's deal
// file (none when it has no file); a fault is shown and nothing written.
// Returns what the director must hear about the deal ("" when nothing):
// its line out of its columns, or (once) a deal file that cannot be read.
std::string printBoardTraveller(Scorer& app, int board);

// "(Tisk bude siroky N znaku.)" on the console when pieces of that width
// side by side exceed the screen's 80 columns.
void tellPrintWidth(Scorer& app, int pieceWidth, int across);

// In an individual tournament: says the printout does not exist for it,
// waits for a key and returns true.
bool refusedForIndividual(Scorer& app);

// Shows a check's message and opens result entry at its line.
void showFaultAndEdit(Scorer& app, const CheckFault& fault);

}  // namespace scorer
