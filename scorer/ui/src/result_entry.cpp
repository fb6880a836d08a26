// "Zapisovani": typing the travellers of the current round, board by
// board and section by section.
#include "fileio/name_on_disk.hpp"
#include "scorer/result_shift.hpp"
#include "scorer/ui/entry_print_hooks.hpp"
#include "scorer/ui/result_entry_screen.hpp"

namespace scorer {

void Scorer::resultEntryAt(int board, int section, int line) {
  if (!st_.loaded) {
    forms_.messageBox(10, 10, 50, 12, "", "     Neni nahrano. Stisknete ESC", key::KeySet({Key::Esc}));
    return;
  }
  ResultEntryScreen(*this, board, section, line).run();
}

ResultEntryScreen::ResultEntryScreen(Scorer& app, int board, int section, int line)
    : app_(app), con_(app.console()), forms_(app.forms()), board_(board), section_(section), line_(line) {
  if (board_ < 1 || board_ > kBoardsPerRound) board_ = 1;
  if (section_ < 1 || section_ > app.state().store.sections()) section_ = 1;
  if (line_ < 1 || line_ > kLinesPerTraveller) line_ = 0;
  // The boards' vulnerability for the score checks: the deal file's where it gives one.
  const ScorerState& st = app.state();
  vulnerabilities_ = roundVulnerabilities(st.header, st.currentRound, fileio::resolveExisting);
}

void ResultEntryScreen::run() {
  const console::Rect savedWin = con_.window();
  drawFrame();
  showBoard();
  Key k = Key::None;
  do {
    k = Key::Enter;
    if (!app_.state().header.settings().automaticMovement() && current().ns == 0) k = competitorFields();
    if (k == Key::Enter) k = scoreField();
    if (k != Key::Enter) justEntered_ = false;
    if (justEntered_ && k == Key::Enter) k = Key::Down;
    act(k);
    // What was just stored is in the file before the next key is read: a
    // kill or a power cut loses at most the line being typed.
    if (!traveller().saved) app_.flushTraveller(board_, section_);
  } while (k != Key::Esc && k != Key::F10);
  // Everything changed on this screen (and anything an earlier failure kept) goes to the file.
  app_.flushAll();
  con_.setWindow(savedWin.x1, savedWin.y1, savedWin.x2, savedWin.y2);
}

void ResultEntryScreen::showBoard() {
  minus_ = false;
  drawTitle();
  for (int k = 1; k <= kLinesPerTraveller; ++k) drawLine(k);
  if (line_ == 0) {
    line_ = firstEmptyLine(traveller());
    justEntered_ = false;
  }
}

void ResultEntryScreen::moveTo(int board, int section, int line) {
  app_.flushTraveller(board_, section_);
  board_ = board;
  section_ = section;
  line_ = line;
  showBoard();
}

void ResultEntryScreen::nextLineOrBeep() {
  if (line_ < kLinesPerTraveller)
    ++line_;
  else
    beep();
}

void ResultEntryScreen::act(Key k) {
  const int sections = app_.state().store.sections();
  Traveller& t = traveller();
  switch (k) {
    case Key::Down:
      // After a result on the last line there is no line below to repeat
      // it on: a further Enter must not copy line 18 over what was typed.
      if (line_ == kLinesPerTraveller) justEntered_ = false;
      nextLineOrBeep();
      break;
    case Key::Up:
      if (line_ > 1)
        --line_;
      else
        beep();
      break;
    case Key::Enter: line_ = nextEmptyLineAfter(t, line_); break;
    case Key::PgDn:
    case Key::F8:
      if (board_ < kBoardsPerRound)
        moveTo(board_ + 1, section_, 0);
      else
        beep();
      break;
    case Key::PgUp:
    case Key::F7:
      if (board_ > 1)
        moveTo(board_ - 1, section_, 0);
      else
        beep();
      break;
    case Key::End:
    case Key::F6:
      if (section_ < sections)
        moveTo(board_, section_ + 1, 0);
      else
        beep();
      break;
    case Key::Home:
    case Key::F5:
      if (section_ > 1)
        moveTo(board_, section_ - 1, 0);
      else
        beep();
      break;
    case Key::CtrlPgUp: moveTo(1, section_, 1); break;
    case Key::CtrlPgDn: moveTo(kBoardsPerRound, section_, 1); break;
    case Key::Ins:
    case Key::F2:
    case Key::F4:
      if (k != Key::Ins) deleteResultAt(t, line_);
      if (k != Key::F2) insertResultAt(t, line_);
      changed();
      for (int i = line_; i <= kLinesPerTraveller; ++i) drawResults(i);
      break;
    case Key::F9: {
      ResultLine& l = current();
      std::swap(l.ns, l.ew);
      std::swap(l.south, l.west);
      changed();
      drawCompetitors(line_);
      nextLineOrBeep();
      break;
    }
    case Key::CtrlLeft: competitorFields(); break;
    case Key::F3: printBoard(); break;
    default: break;
  }
}

void ResultEntryScreen::printBoard() {
  // What is typed so far is on disk before anything is printed.
  app_.flushTraveller(board_, section_);
  PrintOutput& out = app_.state().print;
  std::string note = kNothingPrinted;
  if (app_.openPrintOutput()) {
    const int before = out.lines();
    const std::string destination = out.destination();
    const std::string dealNote = printEntryBoard(app_, board_);
    const int lines = out.lines() - before;
    if (!out.close(app_))
      note = "Tisk se nezdaril.";
    else if (lines > 0)
      note = dealNote.empty() ? lineCount(lines) + " " + destination : dealNote;
  }
  // Until the next key, in the free part of the title row.
  forms_.note().show(kEntryScreenNote, note);
}

}  // namespace scorer
