// "Export" (the movement file for the scorer) and "Tisk" (table cards or
// guide cards).  Every file is made whole in memory first, so a movement
// that cannot be laid out writes nothing, and it is then written through
// a temporary name; a failure names the file and the reason and leaves
// the movement as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "talvo/cards.hpp"
#include "talvo/export.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/file_dialog.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "talvo/ui/validation.hpp"

namespace talvo::ui {

namespace {

// The refusals both actions share; true when the movement may be written.
bool mayWrite(Designer& d) {
  const Movement& m = d.movement();
  if (!m.exists) {
    d.dialogs().showMessage("Stridani neexistuje. Pouzijte [Nacteni] nebo [Tvorba].");
    return false;
  }
  if (!m.valid) {
    d.dialogs().showMessage("Stridani neni v poradku, nebude vypisovano.");
    return false;
  }
  return true;
}

// True when the file was written.
bool write(Designer& d, const TextFileChoice& file, const std::string& data) {
  d.dialogs().showHint("Cekejte, zapisuje se.");
  const fileio::Status st = writeTextFile(file, data);
  if (!st.ok()) d.dialogs().showMessage(writeFailedMessage(file, st));
  return st.ok();
}

// An append that would cost the scorer seatings is refused before
// anything is written.  A file that cannot be read is left to the write,
// which names the reason.
bool mayAppendTo(Designer& d, const TextFileChoice& file) {
  std::string old;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file.path, ec) || !fileio::readWholeFile(file.path, old).ok()) return true;
  const Movement& m = d.movement();
  const AppendProblem p = appendProblem(m, old);
  switch (p.kind) {
    case AppendProblem::Kind::None: return true;
    case AppendProblem::Kind::NotMovementFile:
      d.dialogs().showMessage(fileMessage(file.path, " neni soubor stridani, nebude pripsano."));
      return false;
    case AppendProblem::Kind::BoardTaken:
      d.dialogs().showMessage(fileMessage(file.path, " uz ma rozdani " + std::to_string(p.board) + " sekce " +
                                                         std::string(1, m.sectionLetter) + ", nebude pripsano."));
      return false;
  }
  return false;
}

std::optional<RowOrder> askRowOrder(Designer& d) {
  Dialogs& dlg = d.dialogs();
  WindowToolkit& tk = d.toolkit();
  dlg.showHint("Kam hraci pisi vysledky? Zvolte variantu vyberu radku.");
  dlg.showHint2("Pouzijte sipek a ENTER nebo prvniho pismene.");
  const WindowExit exit = runWindow(tk, win::Direction);
  dlg.checkWindowError();
  if (!exit.choice) return std::nullopt;
  return static_cast<RowOrder>(menuChoiceLine(*exit.choice));
}

void printTableCards(Designer& d) {
  Dialogs& dlg = d.dialogs();
  const bool pageBreak = dlg.askYesNo("Kazdy stolovy listek na novou stranku?");
  const TableCards cards = makeTableCards(d.movement(), pageBreak);
  if (!cards.fault.empty()) {
    dlg.showMessage(cards.fault);
    return;
  }
  dlg.showHint("Zadejte jmeno souboru pro stolove listky.");
  dlg.showHint2("ESC  vyskok");
  if (auto file = openTextFile(dlg, OpenMode::Write, "LISTKY", ".DAT")) write(d, *file, cards.text);
}

void printGuideCards(Designer& d) {
  Dialogs& dlg = d.dialogs();
  dlg.showHint("Zadejte pozadovany pocet listku (1 az 12) vedle sebe (sirka = 20).");
  dlg.showHint2("ESC  vyskok");
  writeTextAt(d.toolkit().console(), 1, 6, "Pocet vedle sebe: ");
  const FieldResult<int> entry = dlg.editNumberAt(19, 6, 0);
  if (!entry.entered) return;
  const int perRow = entry.value;
  if (perRow <= 0) {
    dlg.showMessage("To je moc malo.");
    return;
  }
  if (perRow > 12) {
    dlg.showMessage("To je moc.");
    return;
  }
  dlg.showHint("Zadejte jmeno souboru pro orientacni listky.");
  dlg.showHint2("ESC  vyskok");
  if (auto file = openTextFile(dlg, OpenMode::Write, "KAM", ".DAT"))
    write(d, *file, makeGuideCards(d.movement(), perRow));
}

}  // namespace

void exportMovement(Designer& d) {
  if (!mayWrite(d)) return;
  const std::optional<RowOrder> order = askRowOrder(d);
  if (!order) return;
  Dialogs& dlg = d.dialogs();
  const bool append = dlg.askYesNo("Chcete toto stridani pripsat jako dalsi sekci k necemu?");
  dlg.showHint("Zadejte jmeno souboru pro zapis stridani.");
  dlg.showHint2("ESC  vyskok.");
  auto file = openTextFile(dlg, append ? OpenMode::Append : OpenMode::Write, "STRIDANI", ".PNU");
  if (!file || (file->mode == OpenMode::Append && !mayAppendTo(d, *file))) return;
  const std::vector<movefile::Block> blocks = exportBlocks(d.movement(), *order);
  if (!write(d, *file, movefile::formatMovement(blocks))) return;
  // The file is as complete as the format allows; what the scorer cannot
  // take would otherwise be found only on tournament day.
  if (const BoardRange beyond = boardsBeyondMovementFile(d.movement()); beyond.first != 0)
    dlg.showMessage("Rozdani " + std::to_string(beyond.first) + " az " + std::to_string(beyond.last) +
                    " se do souboru stridani nevejdou (jen 1 az 40).");
  if (const OverfullBoard over = firstOverfullBoard(blocks); over.board != 0)
    dlg.showMessage("Rozdani " + std::to_string(over.board) + " se hraje " + std::to_string(over.lines) +
                    "krat; putovni listek pojme jen " + std::to_string(movefile::kMaxSeatingLines) + " radku.");
  // Told again where the director last looks before the tournament.
  showMovementNotes(dlg, d.movement());
}

void printCards(Designer& d) {
  if (!mayWrite(d)) return;
  if (d.dialogs().askYesNo("Stolove listky (jinak chodici listky)?"))
    printTableCards(d);
  else
    printGuideCards(d);
}

}  // namespace talvo::ui
