#include "scorer/ui/line_edit.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace scorer::line {

namespace {

size_t limit(const Rules& r) { return static_cast<size_t>(std::max(r.maxLength, 0)); }
// Blanking covers the longest text the field may hold or show.
size_t blankWidth(const Rules& r) { return std::max(limit(r), r.initial.size()); }

State blanked(const Rules& r, std::string text) { return State{std::move(text), 1, blankWidth(r), false}; }

// The character an editor takes for the key, if any.
std::optional<char> typed(const Rules& r, Key k) {
  const std::optional<uint8_t> c = key::charOf(k);
  if (!c || !((*c >= 32 && *c <= 126) || (*c >= 128 && *c <= 199))) return std::nullopt;
  if (r.digits && !std::isdigit(*c) && *c != '-' && *c != '.') return std::nullopt;
  return static_cast<char>(*c);
}

// Overwrites at the cursor, or appends behind the text while there is
// room; false when the field is full.  The cursor moves on either way.
bool put(const Rules& r, State& s, char c) {
  bool taken = true;
  if (s.cursor <= s.text.size()) {
    s.text[s.cursor - 1] = c;
  } else if (s.cursor == s.text.size() + 1 && s.cursor <= limit(r)) {
    s.text.push_back(c);
    s.shown = std::max(s.shown, s.cursor);
  } else {
    taken = false;
  }
  s.cursor = std::min(s.cursor + 1, limit(r) + 1);
  return taken;
}

// Each of these returns whether the key beeps.
bool moveRight(State& s) {
  if (s.cursor > s.text.size()) return true;
  ++s.cursor;
  return false;
}

bool moveLeft(State& s) {
  if (s.cursor == 1) return true;
  --s.cursor;
  return false;
}

bool deleteBefore(State& s) {
  if (s.cursor == 1) return true;
  s.text.erase(s.cursor - 2, 1);
  --s.cursor;
  return false;
}

// A digits field ignores Left and Right that end it; Up and Down that end
// a field only end it.
bool edit(const Rules& r, State& s, Key k, bool exits) {
  switch (k) {
    case Key::Right: return !(r.digits && exits) && moveRight(s);
    case Key::Left: return !(r.digits && exits) && moveLeft(s);
    case Key::Up:
      if (!exits) s = blanked(r, r.initial);
      return false;
    case Key::Down:
      if (!exits) s = blanked(r, {});
      return false;
    case Key::Del: return deleteBefore(s);
    default:
      if (const std::optional<char> c = typed(r, k)) return !put(r, s, *c);
      return false;
  }
}

}  // namespace

State start(const Rules& r) { return State{r.digits ? std::string() : r.initial, 1, r.initial.size(), true}; }

Step apply(const Rules& r, State s, Key k) {
  if (s.fresh) {
    s.fresh = false;
    // Left, Right or Enter first keep the proposal for editing; any other
    // first key empties the field, so that typing replaces the proposal.
    if (!r.digits && (k == Key::Left || k == Key::Enter || k == Key::Right)) {
      if (k == Key::Right) s.cursor = s.text.size() + 1;
      return Step{s, false, k == Key::Enter};
    }
    s = blanked(r, {});
  }
  const bool exits = r.exits.contains(k);
  const bool beep = edit(r, s, k, exits);
  return Step{s, beep, exits};
}

std::string result(const Rules& r, const State& s, Key k) {
  return k == Key::Enter && !(r.digits && s.text.empty()) ? s.text : r.initial;
}

State finish(const Rules& r, const State& s, Key k) {
  if (!r.digits) return State{s.text, 1, s.shown, false};
  return blanked(r, result(r, s, k));
}

std::string fieldText(const Rules& r, const State& s) {
  if (s.fresh) return r.initial;
  std::string text = s.text;
  if (text.size() < s.shown) text.resize(s.shown, ' ');
  return text;
}

}  // namespace scorer::line
