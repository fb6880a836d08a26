/*
 * Shows a one-row note and keeps the screen contents it covers, so that clearing the note brings
 * them back.
 */
#include "scorer/ui/status_note.hpp"

#include <string>

#include "console/text_at.hpp"

namespace scorer {

void StatusNote::show(NotePlace place, std::string_view text, NoteLasts lasts) {
  // The earlier note must go first, or its text would be saved as the background of the new one.
  clear();
  under_.emplace(con_, console::Rect{place.x, place.y, place.x + place.width - 1, place.y});
  std::string line(text.substr(0, static_cast<size_t>(place.width)));
  line.resize(static_cast<size_t>(place.width), ' ');
  console::writeTextAt(con_, place.x, place.y, line);
  lasts_ = lasts;
}

void StatusNote::clear() {
  if (!under_) return;
  under_->restore(con_);
  under_.reset();
}

}  // namespace scorer
