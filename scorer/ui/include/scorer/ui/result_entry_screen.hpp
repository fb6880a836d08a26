#pragma once
// The result entry screen: one screen per board and section, one row per
// result line.  The grid drawing, the key loop and the two kinds of
// fields (score, competitors) live in result_entry_*.cpp.  Every change
// goes straight into the traveller in memory and marks it unsaved, so a
// request to end the program finds it there; the traveller reaches the
// file when the screen leaves the board or section and when it ends.

#include <cstdint>
#include <string_view>

#include "scorer/score_check.hpp"
#include "scorer/score_entry.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

class ResultEntryScreen {
 public:
  ResultEntryScreen(Scorer& app, int board, int section, int line);
  void run();

  // Grid geometry (screen columns and rows).
  static constexpr int kFirstRow = 5;
  static constexpr int kLineColumn = 2, kNSColumn = 7, kEWColumn = 15, kFieldColumn = 24, kResultNSColumn = 35,
                       kResultEWColumn = 46, kHelpColumn = 56, kMinusColumn = 60;
  static constexpr int kFieldWidth = 8;
  // The note on a score just stored: row 1, columns 32-58.

 private:
  // Drawing (result_entry_grid.cpp).
  void drawFrame();
  void drawTitle();
  void drawLine(int k);
  void drawCompetitors(int k);
  void drawResults(int k);
  void drawMinus();
  void noteScore();
  void put(int column, int row, std::string_view text);

  // Fields (result_entry_fields.cpp); each returns the key that ended it.
  Key scoreField();
  Key competitorFields();
  Key competitorPair(int column, int16_t& number, int16_t& partner);
  void copyPreviousCompetitors();

  // Keys (result_entry.cpp).
  void showBoard();
  void act(Key key);
  void moveTo(int board, int section, int line);
  void nextLineOrBeep();
  void printBoard();

  Traveller& traveller() { return app_.state().store.at(board_, section_); }
  ResultLine& current() { return traveller().lines[static_cast<size_t>(line_ - 1)]; }
  void changed() { traveller().saved = false; }
  int row(int k) const { return kFirstRow + k - 1; }
  void beep() { app_.forms().beep(); }

  Scorer& app_;
  console::Console& con_;
  Forms& forms_;
  int board_, section_, line_;
  bool minus_ = false;
  bool justEntered_ = false;
  BoardVulnerabilities vulnerabilities_{};
};

}  // namespace scorer
