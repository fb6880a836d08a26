#pragma once
// A one-line note that tells the director what just happened without
// waiting for a key: drawn over a fixed part of a screen row and taken
// away again, with what stood there put back, either at the next key or
// when its owner clears it (the print menu at the next choice).

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "console/saved_area.hpp"

namespace scorer {

// Where a note stands: its first column, its row and how many columns it may take.
struct NotePlace {
  int x, y, width;
};
// Below the work-area frame, while the print menu is shown.
inline constexpr NotePlace kPrintMenuNote{2, 25, 78};
// The free part of the entry screen's title row, between the board's
// title and the "Minus" mark.
inline constexpr NotePlace kEntryScreenNote{32, 1, 27};

enum class NoteLasts { UntilNextKey, UntilCleared };

class StatusNote {
 public:
  explicit StatusNote(console::Console& con) : con_(con) {}

  // Shows the text (cut to the place's width, the rest of the place
  // blanked) in the console's current attribute; a note still shown goes first.
  void show(NotePlace place, std::string_view text, NoteLasts lasts = NoteLasts::UntilNextKey);
  void clear();
  // A key has arrived: a note that lasts until the next key goes.
  void keyArrived() {
    if (lasts_ == NoteLasts::UntilNextKey) clear();
  }
  bool shown() const { return under_.has_value(); }

 private:
  console::Console& con_;
  std::optional<console::SavedArea> under_;
  NoteLasts lasts_ = NoteLasts::UntilCleared;
};

}  // namespace scorer
