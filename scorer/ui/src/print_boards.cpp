// The board printouts of the print menu: frequencies, travellers, the
// dense travellers and the traveller export, and the entry screen's
// printout of one traveller.
#include <cerrno>
#include <cstring>
#include <vector>

#include "fileio/name_on_disk.hpp"
#include "scorer/board_layouts.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/concat.hpp"

namespace scorer {

namespace {

const key::KeySet kEnterEsc = key::KeySet({Key::Enter, Key::Esc});

struct BoardRange {
  int first = 1, last = kBoardsPerRound;
};

// "Od rozdani" and "Do rozdani": 0 as the first board means 1, a last
// board above 40 means 40; anything else out of range (or Esc) gives no range.
std::optional<BoardRange> askRange(Scorer& app) {
  Forms& forms = app.forms();
  BoardRange r;
  const Edited<uint8_t> from = forms.inputByte("Od rozdani : ", 1, kEnterEsc);
  r.first = from.value;
  if (from.key == Key::Esc || r.first > kBoardsPerRound) return std::nullopt;
  if (r.first == 0) r.first = 1;
  app.console().writeLine();
  const Edited<uint8_t> to = forms.inputByte("Do rozdani : ", kBoardsPerRound, kEnterEsc);
  r.last = to.value;
  if (to.key == Key::Esc || r.last == 0) return std::nullopt;
  if (r.last > kBoardsPerRound) r.last = kBoardsPerRound;
  if (r.last < r.first) return std::nullopt;
  return r;
}

// The diagram above a frequency table and above a traveller.
constexpr int kFrequencyDealWidth = 40;
constexpr int kTravellerDealWidth = 70;

// The current round's deal file, found whatever the letter case of its
// name on disk (as every file the scorer reads).
bool resolveRoundDeals(ScorerState& st) {
  return st.deals.resolve(st.header, st.currentRound, fileio::resolveExisting);
}

// Why the round's deal file could not be read, as the setting or the
// system says it.
std::string dealFileReason(const DealFile& deals) {
  if (deals.triedName().empty()) return "v nazvu souboru chybi # pro cislo kola";
  return std::strerror(deals.readStatus().error);
}

enum class Deals { Off, On, CalledOff };

// "S rozdanimi ?", asked only when the tournament has a deal file: On
// with the round's file resolved and open; Esc calls the printout off.  A
// file that cannot be read is reported, named as the round resolves it,
// and the printout goes on without deals.
Deals askForDeals(Scorer& app) {
  ScorerState& st = app.state();
  const std::string setting = st.header.settings().dealFile();
  if (setting.empty()) return Deals::Off;
  const Answer answer = app.forms().confirmPrompt("S rozdanimi ?", EscEnds::Yes);
  if (answer.escaped()) return Deals::CalledOff;
  if (!answer) return Deals::Off;
  if (!resolveRoundDeals(st)) {
    const std::string name = st.deals.triedName().empty() ? setting : st.deals.triedName();
    app.forms().messageBox(10, 13, 75, 16, "",
                           text::concat({"Soubor rozdani ", name, " nelze otevrit. Stisknete ESC.\n",
                                         dealFileReason(st.deals)}),
                           key::KeySet({Key::Esc}));
    return Deals::Off;
  }
  st.deals.open();
  return Deals::On;
}

void progress(Scorer& app, int line, const std::string& label, int board) {
  console::Console& con = app.console();
  con.gotoXY(1, line);
  con.write(label + std::to_string(board));
  con.clearToEndOfLine();
}

// Checks and matchpoints the board; a fault takes the director to its
// line, and the board is checked again after the visit: one put right
// there is printed, one still faulty is left out (and named in the note)
// rather than printed with matchpoints it does not have.
bool readyToPrint(Scorer& app, int board) {
  ScorerState& st = app.state();
  if (auto fault = checkAndTopBoard(st.store, st.header, board)) {
    showFaultAndEdit(app, *fault);
    if (checkAndTopBoard(st.store, st.header, board)) {
      st.printNote.leftOut.push_back(board);
      return false;
    }
  }
  return true;
}

std::string rangeText(const BoardRange& r) {
  return text::concat({std::to_string(r.first), "-", std::to_string(r.last)});
}

// The board's deal, and a line of it out of its columns for the note.
void printBoardDeal(ScorerState& st, int board, int width) {
  st.print.write(st.deals.printDeals(board, 1, width));
  if (const int hand = st.deals.misplacedHand(board)) st.printNote.misplaced.push_back({board, hand});
}

}  // namespace

void tellPrintWidth(Scorer& app, int pieceWidth, int across) {
  const int width = pieceWidth * across;
  if (width > console::kColumns)
    app.console().writeLine(text::concat({"(Tisk bude siroky ", std::to_string(width), " znaku.)"}));
}

void boardPrintout(Scorer& app, BoardLayout layout) {
  if (!app.openPrintOutput()) return;
  console::Console& con = app.console();
  ScorerState& st = app.state();
  const bool frequencies = layout == BoardLayout::Frequencies;
  con.writeLine(frequencies ? " Tisk frekvenci" : " Tisk zapisovych listku");
  con.writeLine(frequencies ? " ==============" : " ======================");
  const Deals deals = askForDeals(app);
  std::optional<BoardRange> range;
  if (deals != Deals::CalledOff) range = askRange(app);
  if (!range) {
    // Called off before anything was written.
    st.print.cancel();
    if (deals == Deals::On) st.deals.close();
    return;
  }
  st.printNote.what += text::concat({" ", rangeText(*range)});
  for (int b = range->first; b <= range->last; ++b) {
    progress(app, 6, "Krabice : ", b);
    if (!readyToPrint(app, b)) continue;
    if (deals == Deals::On) printBoardDeal(st, b, frequencies ? kFrequencyDealWidth : kTravellerDealWidth);
    st.print.write(frequencies ? frequencyTable(st.store, st.header, b)
                               : travellerLayout(st.store, st.header, b) + "\r\n");
  }
  st.print.close(app);
  if (deals == Deals::On) st.deals.close();
}

bool refusedForIndividual(Scorer& app) {
  if (!app.state().header.individual()) return false;
  app.console().writeLine("Pro individualy neni implementovano. Sorry.");
  app.forms().readKey();
  return true;
}

void denseTravellerPrintout(Scorer& app) {
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  if (refusedForIndividual(app)) return;
  con.writeLine(" Husty tisk zapisovych listku");
  con.writeLine(" ============================");
  auto range = askRange(app);
  if (!range) return;
  con.writeLine();
  con.writeLine("(Zapis listku je siroky 26 znaku.)");
  int count = 0;
  for (;;) {
    const Edited<uint8_t> typed = forms.inputByte("Pocet listku vedle sebe : ", 1, kEnterEsc);
    if (typed.key == Key::Esc) return;
    count = typed.value;
    if (count >= 1 && count <= kMaxDenseColumns) break;
    forms.beep();  // a band holds one to five travellers
    con.writeLine();
  }
  con.writeLine();
  tellPrintWidth(app, kDenseColumnWidth, count);
  if (!app.openPrintOutput()) return;
  st.printNote.what += text::concat({" ", rangeText(*range)});
  std::vector<int> printable;
  for (int b = range->first; b <= range->last; ++b) {
    progress(app, 9, "Topovani krabice : ", b);
    if (readyToPrint(app, b)) printable.push_back(b);
  }
  for (int b = range->first; b <= range->last; b += count) {
    std::vector<int> band;
    for (int x : printable)
      if (x >= b && x < b + count) band.push_back(x);
    st.print.write(denseTravellers(st.store, band) + "\r\n");
  }
  st.print.close(app);
}

void travellerExport(Scorer& app) {
  if (!app.openPrintOutput()) return;
  for (int b = 1; b <= kBoardsPerRound; ++b) {
    progress(app, 6, "Krabice : ", b);
    // The board's record is empty: a passing board gives its empty line.
    if (readyToPrint(app, b)) app.state().print.write("\r\n");
  }
  app.state().print.close(app);
}

std::string printBoardTraveller(Scorer& app, int board) {
  ScorerState& st = app.state();
  BoardPrintout p = travellerPrintout(st.store, st.header, board);
  if (p.fault) {
    app.forms().messageBox(10, 5, 70, p.fault->boxBottom, "", p.fault->message, key::KeySet({Key::Esc}));
    return {};
  }
  std::string note;
  // The current round's file each time: a deal file resolved by an
  // earlier printout may belong to another round, or none may be resolved yet.
  if (resolveRoundDeals(st)) {
    st.print.write(st.deals.printDeals(board, 1, kTravellerDealWidth));
    if (const int hand = st.deals.misplacedHand(board))
      note = text::concat({"Ruka ", std::to_string(hand), " rozdani mimo sloupce"});
    st.deals.close();
    st.dealProblemTold.clear();
  } else if (!st.header.settings().dealFile().empty()) {
    // Told once: the director printing board after board without the
    // file is not told again until something changes.
    const std::string& name = st.deals.triedName();
    std::string problem = "Rozdani: v nazvu chybi #";
    if (!name.empty())
      problem = text::concat({"Rozdani: ", name, st.deals.readStatus().error == ENOENT ? " chybi" : " nelze cist"});
    if (problem != st.dealProblemTold) note = st.dealProblemTold = problem;
  }
  st.print.write(p.text);
  return note;
}

}  // namespace scorer
