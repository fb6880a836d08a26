/*
 * Applies one editor or menu command to a field's text, cursor and view in memory. applyCommand
 * builds an EngineRules for the single command; execute finds the handler in the command table or
 * inserts the code as a character, and keepCursorInView then repairs the position. Nothing is
 * drawn here: the returned EngineEffect says what to redraw, whether to beep, and whether to leave
 * and with which error or choice. Line indexes count from 0 while columns count from 1, and the
 * state must hold at least one line on entry.
 */
#include "talvo/ui/field_engine.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"

namespace talvo::ui {

namespace {

bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
uint8_t toUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

bool inWord(const std::string& line, int p) { return charAt(line, p) != ' '; }
// The position after the previous space.
int wordStart(const std::string& line, int p) {
  while (p > 1 && inWord(line, p - 1)) --p;
  return p;
}
int length(const std::string& line) { return static_cast<int>(line.size()); }

// Lives for one command only. It changes the caller's state in place through a reference, so
// whatever must last between keys belongs in EngineState, and whatever the caller must act on
// belongs in the effect.
class EngineRules {
 public:
  EngineRules(EngineState& s, const EngineLimits& limits, Key key) : s_(s), lim_(limits), key_(key) {}

  EngineEffect run(uint8_t command) {
    execute(command);
    keepCursorInView();
    return e_;
  }

 private:
  using Handler = void (EngineRules::*)();
  struct Command {
    uint8_t code;
    Handler run;
  };
  static const Command kCommands[];

  int last() const { return static_cast<int>(s_.lines.size()) - 1; }
  // The last visible line, or the last line of the text if that comes first: with top 2, height 5
  // and 4 lines it is min(6, 3) = 3.
  int bottom() const { return std::min(s_.top + lim_.height - 1, last()); }
  std::string& line() { return s_.lines[static_cast<size_t>(s_.cur)]; }
  int charCount() const { return engineCharCount(s_); }
  bool verticalWrap() const { return lim_.menu && !lim_.list; }
  int limit() const { return lim_.lineLengthLimit; }
  // Puts the cursor in the last visible column when the line is too long for the window: width 20
  // and column 25 give first column 6, so columns 6 to 25 show.
  void setFirstColumnForEnd() { s_.f = s_.c < lim_.width ? 1 : s_.c - lim_.width + 1; }

  void refuse() { e_.beep = true; }
  void leaveWith(uint8_t error) {
    e_.leave = true;
    e_.error = error;
  }
  void markLine(int index) { e_.redrawLine = index; }
  void markFrom(int index) { e_.redrawFrom = index; }
  void keepCursorInView();
  void execute(uint8_t command);
  void insert(uint8_t x);
  void choose(int lineNumber, int item);
  int itemAt(const std::string& s, int p) const;

  // --- editor commands ---
  void backspace();
  void splitStay();
  void splitMove();
  void viewBack();
  void deleteLine();
  void viewForward();
  void home();
  void up();
  void pageUp();
  void deleteToEnd();
  void left();
  void right();
  void leavePlain() { leaveWith(werr::None); }
  void end();
  void down();
  void pageDown();
  void del();
  void toBottomRow();
  void toLastLine();
  void toTopRow();
  void toFirstLine();
  // --- menu commands ---
  void chooseItem();
  void nextItem();
  void previousItem();
  void itemAbove();
  void itemBelow();

  EngineState& s_;
  const EngineLimits& lim_;
  Key key_;
  EngineEffect e_;
};

// Editor and menu commands by code; the key map decides which key gives
// which.  Codes not listed that are 32 or more insert themselves.
const EngineRules::Command EngineRules::kCommands[] = {
    {cmd::Backspace, &EngineRules::backspace},
    {cmd::CtrlN, &EngineRules::splitStay},
    {cmd::Enter, &EngineRules::splitMove},
    {cmd::CtrlW, &EngineRules::viewBack},
    {cmd::CtrlY, &EngineRules::deleteLine},
    {cmd::CtrlZ, &EngineRules::viewForward},
    {cmd::Home, &EngineRules::home},
    {cmd::Up, &EngineRules::up},
    {cmd::PgUp, &EngineRules::pageUp},
    {cmd::CtrlQY, &EngineRules::deleteToEnd},
    {cmd::Left, &EngineRules::left},
    {cmd::Right, &EngineRules::right},
    {cmd::CtrlKD, &EngineRules::leavePlain},
    {cmd::End, &EngineRules::end},
    {cmd::Down, &EngineRules::down},
    {cmd::PgDn, &EngineRules::pageDown},
    {cmd::Del, &EngineRules::del},
    {cmd::CtrlEnd, &EngineRules::toBottomRow},
    {cmd::CtrlPgDn, &EngineRules::toLastLine},
    {cmd::CtrlHome, &EngineRules::toTopRow},
    {cmd::CtrlPgUp, &EngineRules::toFirstLine},
    {cmd::Choose, &EngineRules::chooseItem},
    {cmd::NextItem, &EngineRules::nextItem},
    {cmd::PreviousItem, &EngineRules::previousItem},
    {cmd::ItemAbove, &EngineRules::itemAbove},
    {cmd::ItemBelow, &EngineRules::itemBelow},
};

void EngineRules::keepCursorInView() {
  s_.cur = std::clamp(s_.cur, 0, last());
  s_.top = std::clamp(s_.top, 0, last());
  if (s_.cur < s_.top) s_.top = s_.cur;
  if (s_.cur > s_.top + lim_.height - 1) s_.top = s_.cur - lim_.height + 1;
  s_.c = std::max(1, s_.c);
  if (s_.c < s_.f) s_.f = s_.c;
  if (s_.c > s_.f + lim_.width - 1) s_.f = s_.c - lim_.width + 1;
}

// --- dispatch ---

void EngineRules::execute(uint8_t command) {
  if (command == cmd::Leave) {
    e_.leave = true;
    return;
  }
  if (command == cmd::Refuse) {
    refuse();
    return;
  }
  for (const auto& c : kCommands)
    if (c.code == command) {
      (this->*c.run)();
      return;
    }
  if (command < 32)
    refuse();
  else
    insert(command);
}

// Works on a copy and stores it only after the capacity check, so a refused character leaves the
// line untouched. The cursor may stand one past the length limit after the last character; the
// next insertion is then refused.
void EngineRules::insert(uint8_t x) {
  if (s_.c > limit()) {
    refuse();
    return;
  }
  std::string s = line();
  int countBefore = charCount();
  int grows = 0;
  if (s_.c <= length(s)) {
    s.insert(static_cast<size_t>(s_.c - 1), 1, static_cast<char>(x));
    if (length(s) > limit())
      s.pop_back();  // a full line pushes its last character out
    else
      grows = 1;
  } else if (x != ' ') {
    // The gap up to the cursor is filled with spaces and counts against the capacity: "ab" with
    // the cursor in column 5 grows by 3 to "ab  x". A space typed past the end is not stored; only
    // the cursor moves.
    grows = s_.c - length(s);
    s.resize(static_cast<size_t>(s_.c - 1), ' ');
    s.push_back(static_cast<char>(x));
  }
  if (countBefore + grows > lim_.capacity) {
    if (lim_.leaveWhenFull)
      leaveWith(werr::BufferFull);
    else
      refuse();
    return;
  }
  line() = std::move(s);
  markLine(s_.cur);
  if (s_.c == s_.f + lim_.width - 1) ++s_.f;
  ++s_.c;
}

// --- editor commands ---

void EngineRules::backspace() {
  if (s_.c > 1) {
    std::string& s = line();
    // Past the end of the line there is no character to remove, so only the cursor steps back.
    if (s_.c <= length(s) + 1) s.erase(static_cast<size_t>(s_.c - 2), 1);
    if (s_.c == s_.f) --s_.f;
    --s_.c;
    markLine(s_.cur);
    return;
  }
  if (s_.cur == 0) return;
  // Joins the line to the end of the previous one as far as the limit allows.
  std::string& prev = s_.lines[static_cast<size_t>(s_.cur - 1)];
  int oldEnd = length(prev);
  // With a limit of 10 and a previous line of 8 characters, only 2 characters move up; the rest
  // goes with the erased line.
  int room = std::max(0, limit() - oldEnd);
  prev += line().substr(0, static_cast<size_t>(room));
  s_.lines.erase(s_.lines.begin() + s_.cur);
  --s_.cur;
  s_.c = oldEnd + 1;
  markFrom(s_.cur);
}

void EngineRules::splitStay() {
  // A field of one screen line would hide the second line, and the text
  // read back from it would lose what was split off.
  if (static_cast<int>(s_.lines.size()) >= lim_.lineLimit || lim_.height <= 1) {
    refuse();
    return;
  }
  // A new line costs one character for its line end, so a text exactly at capacity cannot be
  // split.
  if (charCount() >= lim_.capacity) {
    leaveWith(werr::BufferFull);
    return;
  }
  std::string& s = line();
  std::string rest = s_.c <= length(s) ? s.substr(static_cast<size_t>(s_.c - 1)) : std::string();
  s.resize(std::min(s.size(), static_cast<size_t>(s_.c - 1)));
  // Must stay the last use of the line: inserting into the vector can move its strings and leave s
  // dangling.
  s_.lines.insert(s_.lines.begin() + s_.cur + 1, std::move(rest));
  markFrom(s_.cur);
}

void EngineRules::splitMove() {
  // Tested before splitStay, which leaves on a full buffer whatever leaveWhenFull says; here that
  // setting decides between leaving and a beep.
  if (static_cast<int>(s_.lines.size()) < lim_.lineLimit && charCount() >= lim_.capacity) {
    if (lim_.leaveWhenFull)
      leaveWith(werr::BufferFull);
    else
      refuse();
    return;
  }
  size_t before = s_.lines.size();
  splitStay();
  // An unchanged line count is the sign that splitStay refused, and the cursor must then stay
  // where it is.
  if (s_.lines.size() == before) return;
  ++s_.cur;
  s_.c = s_.f = 1;
}

void EngineRules::viewBack() {
  // The view and the current line move back together; the cursor keeps its row.
  if (s_.top == 0) return;
  --s_.top;
  --s_.cur;
}

void EngineRules::viewForward() {
  if (bottom() >= last()) return;
  ++s_.top;
  ++s_.cur;
}

// The only remaining line is emptied instead of erased, which keeps the rule that there is at
// least one line.
void EngineRules::deleteLine() {
  if (s_.lines.size() == 1) {
    line().clear();
  } else {
    s_.lines.erase(s_.lines.begin() + s_.cur);
    if (s_.cur > last()) s_.cur = last();
  }
  s_.c = s_.f = 1;
  markFrom(s_.cur);
}

void EngineRules::home() { s_.c = s_.f = 1; }

void EngineRules::up() {
  if (s_.cur > 0)
    --s_.cur;
  else if (lim_.leaveAtStart)
    leaveWith(werr::ReturnBackward);
}

void EngineRules::down() {
  if (s_.cur < last())
    ++s_.cur;
  else if (lim_.leaveAtEnd)
    leaveWith(werr::ReturnForward);
}

void EngineRules::pageUp() {
  int step = lim_.height > 1 ? lim_.height - 1 : 1;
  if (s_.top == 0) {
    if (lim_.leaveAtStart)
      leaveWith(werr::ReturnBackward);
    else
      s_.cur = 0;
    return;
  }
  if (s_.top >= step) {
    s_.top -= step;
    s_.cur -= step;
  } else {
    s_.top = s_.cur = 0;
  }
}

void EngineRules::pageDown() {
  int step = lim_.height > 1 ? lim_.height - 1 : 1;
  if (bottom() >= last()) {
    if (lim_.leaveAtEnd)
      leaveWith(werr::ReturnForward);
    else
      s_.cur = last();
    return;
  }
  s_.top += step;
  if (s_.top + lim_.height - 1 > last())
    s_.cur = last();  // the last line came before a full page
  else
    s_.cur += step;
}

void EngineRules::deleteToEnd() {
  std::string& s = line();
  if (s_.c <= length(s)) s.resize(static_cast<size_t>(s_.c - 1));
  markLine(s_.cur);
}

void EngineRules::left() {
  if (s_.c > 1) {
    if (s_.c == s_.f) --s_.f;
    --s_.c;
  } else if (s_.cur == 0 && lim_.leaveAtStart) {
    leaveWith(werr::ReturnBackward);
  }
}

void EngineRules::right() {
  // Leaves only from the place just after the last character of the last line. A cursor further
  // right moves on as usual, up to the length limit.
  if (lim_.leaveAtEnd && s_.cur == last() && s_.c == length(line()) + 1) {
    leaveWith(werr::ReturnForward);
    return;
  }
  if (s_.c < limit()) {
    if (s_.c == s_.f + lim_.width - 1) ++s_.f;
    ++s_.c;
  }
}

// Drops trailing spaces from the stored line first, so the cursor lands after the last visible
// character.
void EngineRules::end() {
  trimTrailingSpaces(line());
  s_.c = length(line()) + 1;
  setFirstColumnForEnd();
  markLine(s_.cur);
}

void EngineRules::del() {
  std::string& s = line();
  if (s_.c <= length(s)) {
    s.erase(static_cast<size_t>(s_.c - 1), 1);
    markLine(s_.cur);
    return;
  }
  // Also guards the access to the next line: above the bottom row, line cur + 1 exists. With "ab",
  // the cursor in column 5 and "cd" below, the result is "ab  cd", cut at the length limit.
  if (s_.cur == bottom()) return;
  // Appends the next line at the cursor, the gap filled with spaces.
  s.resize(static_cast<size_t>(s_.c - 1), ' ');
  s += s_.lines[static_cast<size_t>(s_.cur + 1)];
  if (length(s) > limit()) s.resize(static_cast<size_t>(limit()));
  s_.lines.erase(s_.lines.begin() + s_.cur + 1);
  markFrom(s_.cur);
}

void EngineRules::toBottomRow() { s_.cur = bottom(); }
void EngineRules::toTopRow() { s_.cur = s_.top; }

void EngineRules::toLastLine() {
  s_.cur = last();
  s_.c = length(line()) + 1;
  setFirstColumnForEnd();
  s_.top = std::max(0, last() - lim_.height + 1);
}

void EngineRules::toFirstLine() {
  s_.cur = s_.top = 0;
  s_.c = s_.f = 1;
}

// --- menu commands ---

// The item number of a position: in a menu every upper-case letter starts
// an item; in a list every word does.
int EngineRules::itemAt(const std::string& s, int p) const {
  int items = 0;
  for (int q = 1; q <= p; ++q) {
    // Position 0 reads as a space, so a word in column 1 counts as a start. In the menu line
    // "Nacteni  Tisk" position 10 gives item 2.
    if (lim_.list ? inWord(s, q) && !inWord(s, q - 1) : isUpper(charAt(s, q))) ++items;
  }
  return items;
}

void EngineRules::choose(int lineNumber, int item) {
  e_.chosen = true;
  e_.choice = makeChoiceCode(lineNumber, item);
  leaveWith(werr::MenuReturn);
}

void EngineRules::chooseItem() {
  const uint8_t typed = key::charOf(key_).value_or(0);
  if (!isLetter(typed)) {
    int item = itemAt(line(), s_.c);
    // Nothing to choose on an empty line or before the first item.
    if (item == 0) {
      refuse();
      return;
    }
    choose(s_.cur + 1, item);
    return;
  }
  char letter = static_cast<char>(toUpper(typed));
  for (int i = 0; i <= last(); ++i) {
    const std::string& s = s_.lines[static_cast<size_t>(i)];
    for (int p = 1; p <= lim_.width; ++p) {
      if (charAt(s, p) != letter) continue;
      s_.cur = i;
      s_.c = wordStart(s, p);
      s_.f = 1;
      int items = 0;
      for (int q = 1; q <= p; ++q) items += isUpper(charAt(s, q)) ? 1 : 0;
      choose(i + 1, items);
      return;
    }
  }
  refuse();  // no item starts with this letter
}

// A list stops at its last word, while a menu wraps to column 1: from "Tisk" in "Nacteni  Tisk"
// the search passes the end and finds "Nacteni". The counter bounds the search, so a line without
// capitals ends it with the cursor unmoved.
void EngineRules::nextItem() {
  const std::string& s = line();
  int p = s_.c;
  while (inWord(s, p)) ++p;
  if (lim_.list) {
    while (p <= length(s) && !inWord(s, p)) ++p;
    if (p <= length(s)) s_.c = p;
    return;
  }
  for (int n = 0; n <= length(s); ++n, ++p) {
    if (p > length(s)) p = 1;
    if (isUpper(charAt(s, p))) {
      s_.c = wordStart(s, p);
      return;
    }
  }
}

void EngineRules::previousItem() {
  const std::string& s = line();
  int p = s_.c - 1;
  if (lim_.list) {
    while (p >= 1 && !inWord(s, p)) --p;
    if (p >= 1) s_.c = wordStart(s, p);
    return;
  }
  // The search wraps to the window's last column, not to the end of the text, so the blanks after
  // a short line must be counted as steps too.
  int span = std::max(lim_.width, length(s));
  for (int n = 0; n <= span; ++n, --p) {
    if (p < 1) p = lim_.width;
    if (isUpper(charAt(s, p))) {
      s_.c = wordStart(s, p);
      return;
    }
  }
}

void EngineRules::itemAbove() {
  if (s_.cur > 0)
    --s_.cur;
  else if (lim_.leaveAtStart)
    leaveWith(werr::ReturnBackward);
  else if (verticalWrap())
    s_.cur = bottom();
}

void EngineRules::itemBelow() {
  // Goes down only if the next line reaches the cursor's column, so the highlight does not land
  // beyond its text.
  if (s_.cur < last() && length(s_.lines[static_cast<size_t>(s_.cur + 1)]) >= s_.c)
    ++s_.cur;
  else if (s_.cur == last() && lim_.leaveAtEnd)
    leaveWith(werr::ReturnForward);
  else if (s_.cur == last() && verticalWrap())
    s_.cur = s_.top;
}

}  // namespace

// Columns outside the line read as spaces, which lets the word and item searches run past either
// end without their own bounds checks.
char charAt(const std::string& line, int p) {
  return p >= 1 && p <= static_cast<int>(line.size()) ? line[static_cast<size_t>(p - 1)] : ' ';
}

void trimTrailingSpaces(std::string& line) {
  size_t end = line.find_last_not_of(' ');
  line.erase(end == std::string::npos ? 0 : end + 1);
}

// Counts the line ends between lines, and the final one if the text has it: "ab" and "c" make 4,
// or 5 with a closing line end.
int engineCharCount(const EngineState& s) {
  int count = static_cast<int>(s.lines.size()) - (s.endsWithLineEnd ? 0 : 1);
  for (const auto& line : s.lines) count += length(line);
  return count;
}

EngineEffect applyCommand(EngineState& s, const EngineLimits& limits, uint8_t command, Key key) {
  return EngineRules(s, limits, key).run(command);
}

}  // namespace talvo::ui
