// "Vytvoreni" and "Opravy": the creation and edit forms, the skip prompt
// and the generation of a new cyclic movement.
#include <algorithm>
#include <string>

#include "talvo/generate.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/keys.hpp"
#include "talvo/ui/movement_form.hpp"
#include "talvo/ui/validation.hpp"

namespace talvo::ui {

namespace {

// Runs the current field's editor and applies what it gave back.
FormEffect editField(Designer& d, FormState& s) {
  Dialogs& dlg = d.dialogs();
  Movement& m = d.movement();
  const FormField f = currentField(s);
  switch (f) {
    case FormField::Title: return apply(s, m, dlg.editMovementName(m.title));
    case FormField::Section: return apply(s, m, dlg.editCharAt(fieldColumn(f), kFormRow, m.sectionLetter));
    default: return apply(s, m, dlg.editNumberAt(fieldColumn(f), kFormRow, fieldValue(m, f)));
  }
}

void runForm(Designer& d, FormKind kind) {
  Dialogs& dlg = d.dialogs();
  FormState s{kind};
  while (!s.done) {
    const FormHints hints = formHints(s);
    dlg.showHint(hints.hint);
    dlg.showHint2(hints.hint2);
    const FormEffect e = editField(d, s);
    if (!e.refusal.empty()) dlg.showMessage(e.refusal);
    d.showMovementSummary();
    if (e.unknownKey) dlg.showMessage("Neznamy prikaz");
  }
}

// "S preskokem?": the round after which East-West move two tables; 1 (no
// skip) after Escape.
int askSkipRound(Designer& d) {
  Dialogs& dlg = d.dialogs();
  const Movement& m = d.movement();
  writeTextAt(d.toolkit().console(), 1, 6, "Preskok po kole cislo");
  FieldResult<int> skip{m.tableCount / 2};
  do {
    dlg.showHint("Uvedte cislo kola, po nemz EW vystridaji \"dvojnasob\".");
    dlg.showHint2("<CR> po pulce stolu, ESC bez preskoku (paralelni hrani + mezistul v pulce)");
    skip = dlg.editNumberAt(23, 6, skip.value);
    if (skip.entered && (skip.value < 1 || skip.value > m.roundCount - 1)) {
      dlg.showMessage("Nepripustne cislo kola");
      skip.value = 0;
    }
  } while (skip.value == 0 && skip.key != key::Esc);
  return skip.key == key::Esc ? 1 : skip.value + 1;
}

}  // namespace

// Returns false just when the user wanted to save and the movement is still unsaved afterwards;
// newMovement then gives up and the old movement stays. Declining to save returns true.
bool offerToSave(Designer& d) {
  Movement& m = d.movement();
  if (!m.exists || m.saved || !d.dialogs().askYesNo(unsavedQuestion(m))) return true;
  d.saveMovement();
  return m.saved;
}

void newMovement(Designer& d) {
  if (!offerToSave(d)) return;
  Movement& m = d.movement();
  m.exists = true;
  m.saved = false;
  m.fileName = std::string(kUnnamedMovement);
  m.namePart.clear();
  m.extensionPart.clear();
  console::Console& con = d.toolkit().console();
  writeTextAt(con, 1, 1, std::string(80, ' '));
  writeTextAt(con, 1, 1, bannerText(m));
  m.pairs = true;
  setTableCount(m, 1);
  m.roundCount = 1;
  m.setCount = 1;
  m.boardsPerSet = 1;
  m.sectionLetter = 'A';
  m.title.clear();
  m.descriptionType = DescriptionType::Cyclic;
  d.showMovementSummary();
  runForm(d, FormKind::Creation);

  m.extraRoundsPerGroup = 0;
  m.boardsPerRound = m.boardsPerSet;
  initBoardSets(m);
  clearSouthWest(m);
  m.skipRound = 1;
  Dialogs& dlg = d.dialogs();
  const bool mitchell = dlg.askYesNo("Bude to Mitchell?");
  if (mitchell && dlg.askYesNo("S preskokem?")) m.skipRound = static_cast<int16_t>(askSkipRound(d));
  generateFirstRound(m, mitchell);
  deriveRounds(m);
  validateMovement(dlg, m);
}

void editMovement(Designer& d) {
  Movement& m = d.movement();
  Dialogs& dlg = d.dialogs();
  if (!m.exists) {
    dlg.showMessage("Stridani neexistuje.");
    return;
  }
  m.saved = false;
  const int oldRounds = m.roundCount;
  const int oldBoardsPerSet = m.boardsPerSet;
  runForm(d, FormKind::Edit);
  // Rounds added to a general or split-round movement start empty rather
  // than with whatever an earlier movement left in the grid.
  if (m.descriptionType != DescriptionType::Cyclic)
    for (int r = oldRounds + 1; r <= m.roundCount; ++r)
      for (int t = 1; t <= m.tableCount; ++t) m.cell(t, r) = SeatingCell{};
  if (m.descriptionType == DescriptionType::Cyclic) {
    m.boardsPerRound = m.boardsPerSet;
    setBoardRanges(m);
  } else if (m.boardsPerSet != oldBoardsPerSet) {
    // A general or split-round movement read from a file keeps its boards
    // unless their number changes; then its sets keep their order.
    m.boardsPerRound = static_cast<int16_t>(std::max(1, m.boardsPerSet / (m.extraRoundsPerGroup + 1)));
    setBoardRangesInBoardOrder(m);
  }
  switch (m.descriptionType) {
    case DescriptionType::Cyclic:
      editFirstRound(d);
      editSuccessors(d);
      deriveRounds(m);
      break;
    case DescriptionType::General:
    case DescriptionType::SplitRound: break;
    default: dlg.fatalError("Neznamy typ popisu.");
  }
  validateMovement(dlg, m);
}

}  // namespace talvo::ui
