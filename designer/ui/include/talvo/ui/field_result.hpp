#pragma once
// What one run of a field editor gives back: the value (the one it was
// given when nothing was entered), whether a value was entered, and the
// key that left the field.

#include <cstdint>

#include "talvo/ui/keys.hpp"

namespace talvo::ui {

template <class T>
struct FieldResult {
  T value{};
  bool entered = false;
  Key key = Key::None;
  friend bool operator==(const FieldResult&, const FieldResult&) = default;
};

}  // namespace talvo::ui
