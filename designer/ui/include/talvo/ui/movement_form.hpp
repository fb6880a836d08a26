#pragma once
// The creation and edit forms as a state machine without a screen: the
// current field, what a field editor's result does to the movement, and
// which field comes next.  The forms' driver shows the hints, runs the
// field editors and shows the effects.

#include <span>
#include <string>
#include <string_view>

#include "talvo/movement.hpp"
#include "talvo/ui/field_result.hpp"

namespace talvo::ui {

enum class FormField { Title, Tables, Rounds, Sets, BoardsPerSet, Section };
enum class FormKind { Creation, Edit };

struct FormState {
  FormKind kind = FormKind::Creation;
  int current = 0;  // index into the kind's fields
  bool done = false;
  friend bool operator==(const FormState&, const FormState&) = default;
};

// What the driver shows after a field: the refusal of the value typed
// (before the movement summary is drawn again) and "Neznamy prikaz" for a
// key the form does not know (after it).
struct FormEffect {
  std::string refusal;
  bool unknownKey = false;
  friend bool operator==(const FormEffect&, const FormEffect&) = default;
};

constexpr int kFormRow = 4;

std::span<const FormField> formFields(FormKind kind);
FormField currentField(const FormState& s);
int fieldColumn(FormField f);
// The value a number field's editor starts from.
int fieldValue(const Movement& m, FormField f);

// One run of the current field's editor.  An accepted value is stored and
// moves on as Ctrl+Right does; then the key decides: Enter stays, Escape
// and Ctrl+End end the form, Ctrl+Left and Ctrl+Right go round the fields.
FormEffect apply(FormState& s, Movement& m, const FieldResult<std::string>& title);
FormEffect apply(FormState& s, Movement& m, const FieldResult<char>& section);
FormEffect apply(FormState& s, Movement& m, const FieldResult<int>& number);

// The two hint lines of the current field.
struct FormHints {
  std::string_view hint, hint2;
};
FormHints formHints(const FormState& s);

}  // namespace talvo::ui
