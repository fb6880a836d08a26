#pragma once
// The rules of the scorer's one-line editors, apart from the screen: a
// state, what one key does to it, and the text the field shows.  Forms
// reads the keys and draws; every editing rule lives here.

#include <cstddef>
#include <string>

#include "scorer/ui/keycodes.hpp"

namespace scorer::line {

// What a run of the editor is asked for; fixed while it runs.
struct Rules {
  std::string initial;  // the proposal
  int maxLength = 0;    // the most characters typed
  bool digits = false;  // takes only 0-9, "-" and "."; the proposal is only shown
  key::KeySet exits;    // the keys that end the editor
};

// Where the editing stands between two keys.
struct State {
  std::string text;   // what Enter would return
  size_t cursor = 1;  // 1 is the field's first column
  size_t shown = 0;   // field columns drawn on so far: the text, then blanks
  bool fresh = true;  // no key yet: the proposal stands in the field
  friend bool operator==(const State&, const State&) = default;
};

// One key handled: the new state, whether it beeps, whether the editor ends.
struct Step {
  State state;
  bool beep = false;
  bool done = false;
  friend bool operator==(const Step&, const Step&) = default;
};

State start(const Rules& rules);
Step apply(const Rules& rules, State state, Key key);
// What the editor returns once key ended it.
std::string result(const Rules& rules, const State& state, Key key);
// The field as it is left once key ended it, the cursor at its start:
// a digits field shows the value that counts.
State finish(const Rules& rules, const State& state, Key key);
// The field's text from its first column: the proposal while fresh, else
// the text padded with blanks over every column drawn on.
std::string fieldText(const Rules& rules, const State& state);

}  // namespace scorer::line
