// "Korekce": the corrections of the current round, and the corrections
// file they are kept in for all rounds.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fileio/fileio.hpp"
#include "fileio/file_names.hpp"
#include "fileio/name_on_disk.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

const key::KeySet kEsc = key::KeySet({Key::Esc});
const key::KeySet kFieldExits = key::KeySet({Key::Enter, Key::Esc});
constexpr const char* kDefaultReason = "Nedovolene vypujcovani krabic";
// A corrections file is a few kilobytes; anything this large is not one.
constexpr size_t kMaxCorrectionsFile = size_t(16) << 20;
// How many refused lines one message names before it only counts the rest.
constexpr size_t kProblemsShown = 6;

constexpr int kViewRows = 5;
constexpr int kFirstViewLine = 7;  // screen line of view row 1
constexpr int kRowWidth = 77;      // from column 2: marker, numbers and the reason

std::string format(const char* fmt, double value) {
  char buf[400];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}
std::string format(const char* fmt, int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}

// A fault of the corrections file, in lines that fit the message box.
std::string faultText(const std::string& file, const char* what, int error, const char* consequence) {
  return "Soubor korekci " + file + " " + what + "\n(chyba " + std::to_string(error) + ": " +
         fileio::screenReadReason(error) + ")." + consequence + "\nStisknete ESC";
}

std::string problemsText(const std::string& file, const std::vector<CorrectionsProblem>& problems) {
  std::string text = "Soubor korekci " + file + ": radky, ktere nelze nacist:\n";
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
    text += " radek " + std::to_string(problems[i].line) + ": " + problems[i].text + "\n";
  if (problems.size() > kProblemsShown)
    text += " ... a dalsich " + std::to_string(problems.size() - kProblemsShown) + "\n";
  text += "Nezapocitaji se; v souboru zustanou. Stisknete ESC";
  return text;
}

// The editor of one round's list: a cursor, its position in the list
// and its row in the five-row view.
class CorrectionsEditor {
 public:
  CorrectionsEditor(Scorer& app, Corrections::List& list, int round)
      : forms_(app.forms()), con_(app.console()), list_(list), round_(round) {}

  void run() {
    for (;;) {
      showView();
      con_.gotoXY(5, 13);
      const auto [typed, last] =
          forms_.editText("Pridani Oprava Smazani Konec: ", "O", 1, {Key::Enter, Key::Up, Key::Down, Key::Esc});
      if (last == Key::Esc) return;
      if (last == Key::Up) {
        if (index_ > 0 && !list_.empty()) {
          --index_;
          --row_;
        } else {
          forms_.beep();
        }
        continue;
      }
      if (last == Key::Down) {
        if (index_ + 1 < list_.size()) {
          ++index_;
          ++row_;
        } else {
          forms_.beep();
        }
        continue;
      }
      switch (typed.empty() ? 0 : std::toupper(static_cast<unsigned char>(typed[0]))) {
        case 'O':
          if (!list_.empty()) edit(list_[index_]);
          break;
        case 'P': add(); break;
        case 'S': remove(); break;
        case 'K': return;
        default: break;
      }
    }
  }

 private:
  int position() const { return list_.empty() ? 0 : static_cast<int>(index_) + 1; }

  // The cursor's row never stands below the corrections it has above it,
  // so the view has no blank rows over the first correction.
  int cursorRow() const { return std::clamp(row_, 1, std::clamp(position(), 1, kViewRows)); }

  void showView() {
    row_ = cursorRow();
    con_.gotoXY(9, 6);
    con_.write("Hrac Rozd  Body   Top  % topu    Duvod");
    for (int r = 1; r <= kViewRows; ++r) {
      const long at = static_cast<long>(index_) + (r - row_);
      std::string text;
      if (!list_.empty() && at >= 0 && at < static_cast<long>(list_.size())) {
        const Correction& c = list_[static_cast<size_t>(at)];
        text = (r == row_ ? "-> " : "   ") + format("%3d", static_cast<int>(at) + 1) + format("%4d", c.competitor) +
               format("%4d", c.board) + format("%6d", c.points) + format("%6d", c.topScore) +
               format("%9.2f", c.percentage) + "  " + c.reason.substr(0, kReasonMax);
      }
      text.resize(kRowWidth, ' ');
      con_.gotoXY(2, kFirstViewLine + r - 1);
      con_.write(text);
    }
  }

  // An integer field at a column of the cursor's row, asked again with a
  // beep until it lies in lo..hi; false on Esc.
  bool integerField(int column, int& value, int lo, int hi, int shownWidth) {
    const int y = kFirstViewLine + row_ - 1;
    for (;;) {
      con_.gotoXY(column, y);
      const auto [v, last] = forms_.inputInteger("", static_cast<int16_t>(value), kFieldExits);
      if (last == Key::Esc) return false;
      if (v >= lo && v <= hi) {
        value = v;
        break;
      }
      forms_.beep();
    }
    con_.gotoXY(column, y);
    con_.write(format(shownWidth == 3 ? "%3d" : "%5d", value));
    return true;
  }

  // Edits the correction in place; Esc in any field puts it back as it was.
  void edit(Correction& c) {
    const Correction before = c;
    const int y = kFirstViewLine + row_ - 1;
    Correction n = c;
    if (!integerField(9, n.competitor, 1, kMaxScoredCompetitor, 3) ||
        !integerField(13, n.board, 0, kBoardsPerRound, 3) || !integerField(17, n.points, -32768, 32767, 5) ||
        !integerField(23, n.topScore, -32768, 32767, 5)) {
      c = before;
      return;
    }
    const double proposal = n.points != 0 && n.topScore != 0 ? static_cast<double>(n.points) / n.topScore * 100.0
                                                             : n.percentage;
    con_.gotoXY(29, y);
    const auto [percentage, last] = forms_.inputReal("", proposal, kFieldExits);
    if (last == Key::Esc) {
      c = before;
      return;
    }
    n.percentage = percentage;
    con_.gotoXY(29, y);
    con_.write(format("%8.2f ", n.percentage));
    con_.gotoXY(38, y);
    const auto [reason, reasonKey] = forms_.editText("", n.reason, static_cast<int>(kReasonMax), kFieldExits);
    if (reasonKey == Key::Esc) {
      c = before;
      return;
    }
    n.reason = reason.substr(0, kReasonMax);
    c = n;
  }

  void add() {
    Correction c;
    c.competitor = 1;
    c.round = round_;
    c.board = 1;
    c.reason = kDefaultReason;
    const size_t at = list_.empty() ? 0 : index_ + 1;
    list_.insert(list_.begin() + static_cast<long>(at), c);
    index_ = at;
    if (row_ < kViewRows) ++row_;
    showView();
    edit(list_[index_]);
  }

  void remove() {
    if (list_.empty()) {
      forms_.beep();
      return;
    }
    list_.erase(list_.begin() + static_cast<long>(index_));
    if (index_ == list_.size() && index_ > 0) --index_;  // it was the last: the one before
  }

  Forms& forms_;
  console::Console& con_;
  Corrections::List& list_;
  int round_;
  size_t index_ = 0;  // the cursor; meaningless while the list is empty
  int row_ = 1;
};

}  // namespace

void Scorer::correctionsEditor() {
  if (!st_.loaded) {
    forms_.messageBox(10, 10, 40, 12, "", "Neni nahrano. Stisknete ESC", kEsc);
    return;
  }
  if (st_.currentRound < 1 || st_.currentRound > kCorrectionRounds) {
    notice("Korekce lze zadat jen v kolech 1 az " + std::to_string(kCorrectionRounds) + ". Stisknete ESC.");
    return;
  }
  // Corrections that could not be read are not edited: saving them would
  // replace the file the director still has.
  if (!loadCorrections()) return;
  con_.clearWindow();
  con_.setWindow(1, 1, 80, 24);
  CorrectionsEditor(*this, st_.corrections.round(st_.currentRound), st_.currentRound).run();
  saveCorrections();
}

void Scorer::resetCorrections() {
  st_.corrections.clear();
  st_.correctionsBuilt = false;
  // A file copied from elsewhere may differ only in letter case.
  st_.correctionsFile = fileio::resolveExisting(correctionsFileName(st_.fileName));
  st_.correctionsFileExists = fileio::fileExists(st_.correctionsFile);
}

bool Scorer::loadCorrections() {
  if (st_.correctionsBuilt) return true;
  st_.corrections.clear();
  // Looked for again now: the file may have come or gone since the round was loaded.
  std::string text;
  fileio::Status s = fileio::readWholeFile(st_.correctionsFile, text, kMaxCorrectionsFile);
  if (!s.ok() && s.error == ENOENT) {
    st_.correctionsFileExists = false;
    st_.correctionsBuilt = true;
    return true;
  }
  if (!s.ok()) {
    // Not built: the next use tries again, and nothing is written over the file meanwhile.
    notice(faultText(st_.correctionsFile, "nelze precist", s.error,
                     "\nKorekce se nezapocitaji a soubor se neprepise."));
    return false;
  }
  st_.correctionsFileExists = true;
  CorrectionsParse parsed = parseCorrections(text);
  st_.corrections = std::move(parsed.lists);
  st_.correctionsBuilt = true;
  if (!parsed.problems.empty()) notice(problemsText(st_.correctionsFile, parsed.problems));
  return true;
}

bool Scorer::saveCorrections() {
  if (!st_.correctionsBuilt) {
    notice("Soubor korekci " + st_.correctionsFile + " nebyl nacten,\nkorekce nebyly zapsany. Stisknete ESC");
    return false;
  }
  fileio::Status s = fileio::writeWholeFile(st_.correctionsFile, formatCorrections(st_.corrections));
  if (!s.ok()) {
    notice(faultText(st_.correctionsFile, "nebyl zapsan", s.error, ""));
    return false;
  }
  st_.correctionsFileExists = true;
  return true;
}

}  // namespace scorer
