// The two fields of a grid row: the score cell and the competitor numbers.
#include "scorer/ui/result_entry_screen.hpp"

namespace scorer {

namespace {

// Keys that end both fields; every one of them is acted upon by the screen.
const key::KeySet kFieldExits{Key::End, Key::PgDn, Key::Home,     Key::Enter,    Key::PgUp,    Key::Ins,
                              Key::Up,  Key::Down, Key::Esc,      key::ch(' '),  key::ch('*'), Key::F2,
                              Key::F3,  Key::F4,   Key::F5,       Key::F6,       Key::F7,      Key::F8,
                              Key::F9,  Key::F10,  Key::CtrlLeft, Key::CtrlPgUp, Key::CtrlPgDn};

}  // namespace

// Reads one entry for the current line and returns the key run() then acts on. Key::None means the
// entry was dealt with here: act() does nothing with it, and the next pass reads a field of the
// same line again.
Key ResultEntryScreen::scoreField() {
  ResultLine& l = current();
  if (l.relay != 0 && app_.state().header.settings().beepAtRelay()) beep();
  con_.gotoXY(kFieldColumn, row(line_));
  const auto [text, k] = forms_.editText("", "", kFieldWidth, kFieldExits);
  // The typed text is wiped because the result shows in its own NS and EW cells, not in the typing
  // field.
  put(kFieldColumn, row(line_), std::string(kFieldWidth, ' '));
  if (k == key::ch('*')) {
    minus_ = !minus_;
    drawMinus();
    return Key::None;
  }
  if (k != Key::Enter) return k;

  const ParsedEntry p = parseScoreEntry(text, resultOf(l), minus_);
  switch (p.outcome) {
    case EntryOutcome::Empty:
      // "Enter - stejny zapis": straight after a result, the line above is repeated.
      if (!justEntered_) return Key::Enter;
      if (line_ == 1) {
        beep();
        return Key::None;
      }
      setResult(l, resultOf(traveller().lines[static_cast<size_t>(line_ - 2)]));
      changed();
      drawResults(line_);
      noteScore();
      return Key::Enter;
    case EntryOutcome::Stored:
      setResult(l, p.result);
      changed();
      drawResults(line_);
      noteScore();
      justEntered_ = true;
      return Key::Enter;
    case EntryOutcome::Cleared:
      beep();
      setResult(l, p.result);
      changed();
      drawResults(line_);
      // Returning None and not Enter keeps the cursor on the line just cleared, and makes run()
      // drop justEntered_.
      return Key::None;
    case EntryOutcome::Refused: beep(); return Key::None;
  }
  return Key::None;
}

// The two numbers are references into the traveller's line, so an edit lands there at once, and
// changed() is called just when a value differs. The partner is asked for in individual
// tournaments alone, and after Enter; another exit key is returned straight away.
Key ResultEntryScreen::competitorPair(int column, int16_t& number, int16_t& partner) {
  const bool individual = app_.state().header.individual();
  con_.gotoXY(column, row(line_));
  const Edited<int> typed = forms_.inputPairNumber("", number, kFieldExits);
  if (typed.value != number) {
    number = static_cast<int16_t>(typed.value);
    changed();
  }
  // Three characters of the cell are redrawn, as the partner's field with its slash starts at
  // column + 3.
  put(column, row(line_), competitorCellText(number, individual ? partner : 0).substr(0, 3));
  if (!individual || typed.key != Key::Enter) return typed.key;
  con_.gotoXY(column + 3, row(line_));
  const Edited<int> second = forms_.inputPairNumber("/", partner, kFieldExits);
  if (second.value != partner) {
    partner = static_cast<int16_t>(second.value);
    changed();
  }
  return second.key;
}

// Enter leads from the NS field to the EW field; another key in the first skips the second. The
// space bar works from either one.
Key ResultEntryScreen::competitorFields() {
  ResultLine& l = current();
  Key k = competitorPair(kNSColumn, l.ns, l.south);
  if (k == Key::Enter) k = competitorPair(kEWColumn, l.ew, l.west);
  // "mezera- predchozi hraci": the seats of this line on the board before.
  if (k == key::ch(' ')) copyPreviousCompetitors();
  drawCompetitors(line_);
  return k;
}

void ResultEntryScreen::copyPreviousCompetitors() {
  if (board_ == 1) {
    beep();
    return;
  }
  const ResultLine& prev = app_.state().store.at(board_ - 1, section_).lines[static_cast<size_t>(line_ - 1)];
  ResultLine& l = current();
  // An identical line returns before changed(), so a copy that alters nothing does not count as an
  // edit.
  if (l.ns == prev.ns && l.south == prev.south && l.ew == prev.ew && l.west == prev.west) return;
  l.ns = prev.ns;
  l.south = prev.south;
  l.ew = prev.ew;
  l.west = prev.west;
  changed();
}

}  // namespace scorer
