// "Vytvoreni" and "Opravy": the creation and edit forms, the skip prompt
// and the generation of a new cyclic movement.
#include <algorithm>
#include <string>

#include "talvo/generate.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/keys.hpp"
#include "talvo/ui/validation.hpp"

namespace talvo::ui {

namespace {

enum class Field { Title, Tables, Rounds, Sets, BoardsPerSet, Section };

// The array order is the order in which Ctrl+Right walks the form.
constexpr Field kCreationFields[] = {Field::Title, Field::Tables, Field::Rounds, Field::Sets, Field::BoardsPerSet,
                                     Field::Section};
// Tables and Sets are absent here, so editing an existing movement leaves its table count and set
// count as they are.
constexpr Field kEditFields[] = {Field::Title, Field::Rounds, Field::BoardsPerSet, Field::Section};

// Title has no column of its own here, because runForm hands that field to editMovementName.
int columnOf(Field f) {
  switch (f) {
    case Field::Tables: return 1;
    case Field::Rounds: return 11;
    case Field::Sets: return 31;
    case Field::BoardsPerSet: return 46;
    case Field::Section: return 71;
    case Field::Title: break;
  }
  return 1;
}

constexpr int kFormRow = 4;

// The refusal for a value of a number field, or empty when it is accepted.
std::string refusal(const Movement& m, Field f, int v) {
  if (v <= 0) return "Tak malo?";
  switch (f) {
    case Field::Tables: return v > kMaxTables ? "To je prilis mnoho." : "";
    case Field::Rounds: return v > kMaxRounds ? "To je prilis mnoho." : "";
    // Sets and BoardsPerSet are limited by their product, each tested against the other's current
    // value. To raise one of them it may be necessary to lower the other first.
    case Field::Sets:
      if (v > kMaxSets) return "To je prilis mnoho.";
      return v * m.boardsPerSet > kMaxBoardsInForm ? "Tolik rozdani?" : "";
    case Field::BoardsPerSet: return m.setCount * v > kMaxBoardsInForm ? "Tolik rozdani?" : "";
    default: return "";
  }
}

// Expects a value that refusal has accepted; the narrowing casts do no check of their own. The
// table count goes through setTableCount instead of a plain assignment.
void store(Movement& m, Field f, int v) {
  switch (f) {
    case Field::Tables: setTableCount(m, v); break;
    case Field::Rounds: m.roundCount = static_cast<int16_t>(v); break;
    case Field::Sets: m.setCount = static_cast<int16_t>(v); break;
    case Field::BoardsPerSet: m.boardsPerSet = static_cast<int16_t>(v); break;
    default: break;
  }
}

int valueOf(const Movement& m, Field f) {
  switch (f) {
    case Field::Tables: return m.tableCount;
    case Field::Rounds: return m.roundCount;
    case Field::Sets: return m.setCount;
    case Field::BoardsPerSet: return m.boardsPerSet;
    default: return 0;
  }
}

// Walks the fields in a ring until Escape or Ctrl+End. Accepted values go straight into the
// movement, so leaving the form undoes nothing, and the caller is not told which key ended it.
template <size_t N>
void runForm(Designer& d, const Field (&fields)[N], bool creation) {
  Dialogs& dlg = d.dialogs();
  Movement& m = d.movement();
  const std::string moves = creation ? "^ <-  predchozi; ^ ->  dalsi, ESC  vyskok" : "^ <-  predchozi; ^ ->  dalsi,  ESC  vyskok";
  const int last = static_cast<int>(N) - 1;
  int current = 0;
  dlg.setLastKey(key::Enter);
  while (current != last + 1) {
    dlg.showHint("Uvedte pozadovany udaj.");
    dlg.showHint2(moves);
    const Field f = fields[current];
    if (f == Field::Title) {
      dlg.showHint("Uvedte nazev stridani");
      dlg.showHint2(creation ? moves : "^ ->  dalsi,  ESC vyskok");
      dlg.editMovementName(m.title);
      // Enter in the title counts as an accepted value and moves on; the other keys keep their own
      // meaning in the switch below.
      if (dlg.lastKey() == key::Enter) dlg.setLastKey(key::CtrlRight);
    } else if (f == Field::Section) {
      dlg.showHint("Uvedte oznaceni sekce (A..Z)");
      dlg.showHint2(creation ? moves : "^ <-  predchozi,  ESC vyskok");
      char c = m.sectionLetter;
      if (dlg.editCharAt(columnOf(f), kFormRow, c)) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
          m.sectionLetter = c;
          // Posing as Ctrl+Right takes the form to the next field after an accepted value. A
          // refused one sets no key, so the switch acts on the key that ended the entry.
          dlg.setLastKey(key::CtrlRight);
        } else {
          dlg.showMessage("Ma to byt A..Z");
        }
      }
    } else {
      int v = valueOf(m, f);
      if (dlg.editNumberAt(columnOf(f), kFormRow, v)) {
        if (std::string why = refusal(m, f, v); why.empty()) {
          store(m, f, v);
          dlg.setLastKey(key::CtrlRight);
        } else {
          dlg.showMessage(why);
        }
      }
    }
    // The competitor count follows from the table count, so it is refreshed before the summary is
    // shown.
    m.competitorCount = static_cast<int16_t>(competitorCountFor(m.tableCount, m.pairs));
    d.showMovementSummary();
    // With six fields last is 5: Ctrl+Right on field 5 goes to 0, Ctrl+Left on field 0 goes to 5,
    // and 6 is the value that ends the loop.
    switch (dlg.lastKey()) {
      case key::Enter: break;
      case key::Esc:
      case key::CtrlEnd: current = last + 1; break;
      case key::CtrlLeft: current = current == 0 ? last : current - 1; break;
      case key::CtrlRight: current = current == last ? 0 : current + 1; break;
      default: dlg.showMessage("Neznamy prikaz"); break;
    }
  }
}

// "S preskokem?": the round after which East-West move two tables; 1 (no
// skip) after Escape.
int askSkipRound(Designer& d) {
  // The result is one more than the round entered, which leaves 1 free to mean no skip. With 8
  // tables the proposal is 4, and accepting it returns 5.
  Dialogs& dlg = d.dialogs();
  const Movement& m = d.movement();
  writeTextAt(d.toolkit().console(), 1, 6, "Preskok po kole cislo");
  int value = m.tableCount / 2;
  do {
    dlg.showHint("Uvedte cislo kola, po nemz EW vystridaji \"dvojnasob\".");
    dlg.showHint2("<CR> po pulce stolu, ESC bez preskoku (paralelni hrani + mezistul v pulce)");
    if (dlg.editNumberAt(23, 6, value) && (value < 1 || value > m.roundCount - 1)) {
      dlg.showMessage("Nepripustne cislo kola");
      // Zero is the mark that keeps the loop asking; Escape still gets out of it.
      value = 0;
    }
  } while (value == 0 && dlg.lastKey() != key::Esc);
  return dlg.lastKey() == key::Esc ? 1 : value + 1;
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

// The old movement is overwritten as soon as offerToSave agrees. Escape in the form does not
// cancel the creation: whatever values stand at that moment are used for the questions and the
// generation that follow.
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
  runForm(d, kCreationFields, true);

  // The steps from here on need the final counts, so they come after the form. The first round has
  // to exist before deriveRounds runs, and validation comes last, on the finished movement.
  m.extraRoundsPerGroup = 0;
  m.boardsPerRound = m.boardsPerSet;
  initBoardSets(m);
  clearSouthWest(m);
  // Set before the questions, since askSkipRound runs only after yes to both of them.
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
  // The movement counts as changed from here on, even if the user leaves the form without altering
  // a field.
  m.saved = false;
  // The old counts are kept because the form writes into the movement directly; they tell which
  // rounds are new and whether the board ranges must be redone.
  const int oldRounds = m.roundCount;
  const int oldBoardsPerSet = m.boardsPerSet;
  runForm(d, kEditFields, false);
  // Rounds added to a general or split-round movement start empty rather
  // than with whatever an earlier movement left in the grid.
  if (m.descriptionType != DescriptionType::Cyclic)
    for (int r = oldRounds + 1; r <= m.roundCount; ++r)
      for (int t = 1; t <= m.tableCount; ++t) m.cell(t, r) = SeatingCell{};
  // In a cyclic movement one round plays a whole set, and the ranges are set again on each edit.
  // The other types share a set among the rounds of a group: 6 boards with one extra round give 6
  // / 2 = 3 per round, with 1 as the least.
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
      // Both editors come before deriveRounds, so that the rounds are worked out from the
      // corrected first round.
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
