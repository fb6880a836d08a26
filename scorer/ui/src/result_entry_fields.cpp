// The two fields of a grid row: the score cell and the competitor numbers.
#include "scorer/ui/result_entry_screen.hpp"

namespace scorer {

namespace {

// Keys that end both fields; every one of them is acted upon by the screen.
const key::KeySet kFieldExits =
    key::keys({key::End, key::PgDn, key::Home, key::Enter, key::PgUp, key::Ins, key::Up, key::Down, key::Esc, ' ',
               '*', key::F2, key::F3, key::F4, key::F5, key::F6, key::F7, key::F8, key::F9, key::F10, key::CtrlLeft,
               key::CtrlPgUp, key::CtrlPgDn});

}  // namespace

uint8_t ResultEntryScreen::scoreField() {
  ResultLine& l = current();
  if (l.relay != 0 && app_.state().header.settings().beepAtRelay()) beep();
  con_.gotoXY(kFieldColumn, row(line_));
  uint8_t k = 0;
  std::string text = forms_.editText("", "", kFieldWidth, kFieldExits, k);
  put(kFieldColumn, row(line_), std::string(kFieldWidth, ' '));
  if (k == '*') {
    minus_ = !minus_;
    drawMinus();
    return 0;
  }
  if (k != key::Enter) return k;

  const ParsedEntry p = parseScoreEntry(text, resultOf(l), minus_);
  switch (p.outcome) {
    case EntryOutcome::Empty:
      // "Enter - stejny zapis": straight after a result, the line above is repeated.
      if (!justEntered_) return key::Enter;
      if (line_ == 1) {
        beep();
        return 0;
      }
      setResult(l, resultOf(traveller().lines[static_cast<size_t>(line_ - 2)]));
      changed();
      drawResults(line_);
      noteScore();
      return key::Enter;
    case EntryOutcome::Stored:
      setResult(l, p.result);
      changed();
      drawResults(line_);
      noteScore();
      justEntered_ = true;
      return key::Enter;
    case EntryOutcome::Cleared:
      beep();
      setResult(l, p.result);
      changed();
      drawResults(line_);
      return 0;
    case EntryOutcome::Refused:
      beep();
      return 0;
  }
  return 0;
}

uint8_t ResultEntryScreen::competitorPair(int column, int16_t& number, int16_t& partner) {
  const bool individual = app_.state().header.individual();
  uint8_t k = 0;
  con_.gotoXY(column, row(line_));
  int v = forms_.inputPairNumber("", number, kFieldExits, k);
  if (v != number) {
    number = static_cast<int16_t>(v);
    changed();
  }
  put(column, row(line_), competitorCellText(number, individual ? partner : 0).substr(0, 3));
  if (!individual || k != key::Enter) return k;
  con_.gotoXY(column + 3, row(line_));
  v = forms_.inputPairNumber("/", partner, kFieldExits, k);
  if (v != partner) {
    partner = static_cast<int16_t>(v);
    changed();
  }
  return k;
}

uint8_t ResultEntryScreen::competitorFields() {
  ResultLine& l = current();
  uint8_t k = competitorPair(kNSColumn, l.ns, l.south);
  if (k == key::Enter) k = competitorPair(kEWColumn, l.ew, l.west);
  // "mezera- predchozi hraci": the seats of this line on the board before.
  if (k == ' ') copyPreviousCompetitors();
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
  if (l.ns == prev.ns && l.south == prev.south && l.ew == prev.ew && l.west == prev.west) return;
  l.ns = prev.ns;
  l.south = prev.south;
  l.ew = prev.ew;
  l.west = prev.west;
  changed();
}

}  // namespace scorer
