/*
 * Holds the rules of the movement form as a state machine that reads no keys and draws nothing.
 * The caller edits the current field and passes the result to the apply() overload for its type,
 * which checks it, stores it in the movement and hands a key to moveOn(). That one function steps
 * to another field, ends the form or reports an unknown key. Values are stored at once, so leaving
 * the form does not undo earlier fields.
 */
#include "talvo/ui/movement_form.hpp"

namespace talvo::ui {

namespace {

// The array order is the order in which the cursor visits the fields.
constexpr FormField kCreationFields[] = {FormField::Title, FormField::Tables,       FormField::Rounds,
                                         FormField::Sets,  FormField::BoardsPerSet, FormField::Section};
// Tables and sets cannot be changed once the movement exists.
constexpr FormField kEditFields[] = {FormField::Title, FormField::Rounds, FormField::BoardsPerSet, FormField::Section};

// The refusal for a value of a number field, or empty when it is accepted.
std::string refusal(const Movement& m, FormField f, int v) {
  // Tested before the switch, so zero and negative values are refused for every number field.
  if (v <= 0) return "Tak malo?";
  switch (f) {
    case FormField::Tables: return v > kMaxTables ? "To je prilis mnoho." : "";
    case FormField::Rounds: return v > kMaxRounds ? "To je prilis mnoho." : "";
    case FormField::Sets:
      if (v > kMaxSets) return "To je prilis mnoho.";
      // The limit is on the product, so the new value is checked against the other factor as it
      // stands now: 10 sets of 2 boards count as 20.
      return v * m.boardsPerSet > kMaxBoardsInForm ? "Tolik rozdani?" : "";
    case FormField::BoardsPerSet: return m.setCount * v > kMaxBoardsInForm ? "Tolik rozdani?" : "";
    default: return "";
  }
}

void store(Movement& m, FormField f, int v) {
  switch (f) {
    case FormField::Tables: setTableCount(m, v); break;
    case FormField::Rounds: m.roundCount = static_cast<int16_t>(v); break;
    case FormField::Sets: m.setCount = static_cast<int16_t>(v); break;
    case FormField::BoardsPerSet: m.boardsPerSet = static_cast<int16_t>(v); break;
    default: break;
  }
}

FormEffect moveOn(FormState& s, Movement& m, Key key, FormEffect e) {
  // Every apply() ends here, so the count follows a changed number of tables without a separate
  // step.
  m.competitorCount = static_cast<int16_t>(competitorCountFor(m.tableCount, m.pairs));
  const int last = static_cast<int>(formFields(s.kind).size()) - 1;
  if (key == key::Esc || key == key::CtrlEnd)
    s.done = true;
  else if (key == key::CtrlLeft)
    s.current = s.current == 0 ? last : s.current - 1;
  else if (key == key::CtrlRight)
    s.current = s.current == last ? 0 : s.current + 1;
  else if (key != key::Enter)
    e.unknownKey = true;
  return e;
}

}  // namespace

std::span<const FormField> formFields(FormKind kind) {
  if (kind == FormKind::Creation) return kCreationFields;
  return kEditFields;
}

FormField currentField(const FormState& s) { return formFields(s.kind)[static_cast<size_t>(s.current)]; }

int fieldColumn(FormField f) {
  switch (f) {
    case FormField::Tables: return 1;
    case FormField::Rounds: return 11;
    case FormField::Sets: return 31;
    case FormField::BoardsPerSet: return 46;
    case FormField::Section: return 71;
    case FormField::Title: break;
  }
  return 1;
}

// Title and section are not numbers and give 0.
int fieldValue(const Movement& m, FormField f) {
  switch (f) {
    case FormField::Tables: return m.tableCount;
    case FormField::Rounds: return m.roundCount;
    case FormField::Sets: return m.setCount;
    case FormField::BoardsPerSet: return m.boardsPerSet;
    default: return 0;
  }
}

FormEffect apply(FormState& s, Movement& m, const FieldResult<std::string>& title) {
  if (title.entered) m.title = title.value;
  // Enter means "next field" here, while other keys keep their own effect even when the title was
  // changed.
  return moveOn(s, m, title.key == key::Enter ? key::CtrlRight : title.key, {});
}

FormEffect apply(FormState& s, Movement& m, const FieldResult<char>& section) {
  if (!section.entered) return moveOn(s, m, section.key, {});
  char c = section.value;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The old letter stays, but the key still counts: Escape after a bad letter ends the form.
  if (c < 'A' || c > 'Z') return moveOn(s, m, section.key, {"Ma to byt A..Z"});
  m.sectionLetter = c;
  return moveOn(s, m, key::CtrlRight, {});
}

FormEffect apply(FormState& s, Movement& m, const FieldResult<int>& number) {
  if (!number.entered) return moveOn(s, m, number.key, {});
  const FormField f = currentField(s);
  // A refused number is dropped and its key still acts, so the user is not held in the field.
  if (std::string why = refusal(m, f, number.value); !why.empty()) return moveOn(s, m, number.key, {why});
  store(m, f, number.value);
  // An accepted number goes on to the next field whichever key came with it.
  return moveOn(s, m, key::CtrlRight, {});
}

FormHints formHints(const FormState& s) {
  const bool creation = s.kind == FormKind::Creation;
  const std::string_view moves = creation ? "^ <-  predchozi; ^ ->  dalsi, ESC  vyskok"
                                          : "^ <-  predchozi; ^ ->  dalsi,  ESC  vyskok";
  switch (currentField(s)) {
    // Title comes first in the edit form and Section last, so each hint there names one direction
    // only, although the keys wrap.
    case FormField::Title: return {"Uvedte nazev stridani", creation ? moves : "^ ->  dalsi,  ESC vyskok"};
    case FormField::Section: return {"Uvedte oznaceni sekce (A..Z)", creation ? moves : "^ <-  predchozi,  ESC vyskok"};
    default: return {"Uvedte pozadovany udaj.", moves};
  }
}

}  // namespace talvo::ui
