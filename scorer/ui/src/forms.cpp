/*
 * Draws and runs the scorer's prompts, edit fields, menus and message boxes on the text console.
 * Field input goes through editLine, which feeds keys to the line rules and redraws after each
 * one; the numeric inputs wrap it in inputNumber and ask again until the text converts. Menus
 * follow the same pattern, with the menu rules deciding each step and drawMenu showing it. Keys
 * pass through readFoldedKey, which also lets a status note expire. Drawing moves the console
 * window, so helpers that frame an area must widen it again before screen coordinates are used.
 */
#include "scorer/ui/forms.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "console/frame.hpp"
#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "console/text_at.hpp"
#include "scorer/header.hpp"
#include "text/concat.hpp"
#include "text/trim.hpp"
#include "text/whole_number.hpp"

namespace scorer {

namespace {

size_t longestItem(const menu::Menu& m) {
  size_t longest = 0;
  for (const auto& s : m.items) longest = std::max(longest, s.size());
  return longest;
}

}  // namespace

void Forms::putAt(int x, int y, std::string_view text) {
  con_.gotoXY(x, y);
  con_.write(text);
}

// Expands the prompt marks while writing: "%@" ends the line and "%!x" writes x highlighted. A
// control character comes out as a caret and a letter, so byte 3 shows as ^C.
void Forms::writeMarked(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == '%' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == '@') {
        con_.writeLine();
        ++i;
        continue;
      }
      if (next == '!' && i + 2 < text.size()) {
        con_.highVideo();
        con_.writeChar(static_cast<uint8_t>(text[i + 2]));
        con_.lowVideo();
        i += 2;
        continue;
      }
      // Only the percent sign is consumed here; the character after it gets its own turn, so "%%@"
      // prints one percent sign and then ends the line.
      con_.writeChar('%');
      continue;
    }
    if (c < 32) {
      con_.writeChar('^');
      con_.writeChar(static_cast<uint8_t>(c + 64));
    } else {
      con_.writeChar(c);
    }
  }
}

Key Forms::readFoldedKey() {
  const Key k = key::fold(console::key::readKey(con_));
  note_.keyArrived();
  return k;
}

// Applies the entry-pad mapping on top of folding while entryMode is set. confirmPrompt calls
// readFoldedKey instead, so its letters are never remapped.
Key Forms::readKey() {
  const Key k = readFoldedKey();
  return entryMode ? key::entryPad(k) : k;
}

// The state's cursor counts from 1, so cursor 1 stands on x0 itself.
void Forms::drawField(int x0, int y0, const line::Rules& rules, const line::State& state) {
  putAt(x0, y0, line::fieldText(rules, state));
  con_.gotoXY(x0 + static_cast<int>(state.cursor) - 1, y0);
}

// The field starts wherever the prompt left the cursor, so the prompt must be written before the
// position is read.
Edited<std::string> Forms::editLine(std::string_view prompt, std::string_view initial, int maxLength,
                                    const key::KeySet& exits, EditMode mode) {
  writeMarked(prompt);
  const int x0 = con_.whereX(), y0 = con_.whereY();
  const line::Rules rules{std::string(initial), maxLength, mode == EditMode::Digits, exits};
  line::State state = line::start(rules);
  for (;;) {
    drawField(x0, y0, rules, state);
    const Key k = readKey();
    const line::Step step = line::apply(rules, state, k);
    if (step.beep) beep();
    // Taken over before the done test, because finish and result must see the state after the last
    // key.
    state = step.state;
    if (step.done) {
      drawField(x0, y0, rules, line::finish(rules, state, k));
      return {line::result(rules, state, k), k};
    }
  }
}

Edited<std::string> Forms::editText(std::string_view prompt, std::string_view initial, int maxLength,
                                    const key::KeySet& exits) {
  return editLine(prompt, initial, maxLength, exits, EditMode::Text);
}

Edited<std::string> Forms::editDigits(std::string_view prompt, std::string_view initial, int maxLength,
                                      const key::KeySet& exits) {
  return editLine(prompt, initial, maxLength, exits, EditMode::Digits);
}

// The converter returns nullopt to refuse a text; the field then beeps and starts over from the
// proposal, dropping what was typed. The exit key is not examined here, so even Esc returns only
// with a text that converts.
template <typename Convert>
auto Forms::inputNumber(std::string_view prompt, const std::string& proposal, int width, const key::KeySet& exits,
                        Convert convert) {
  writeMarked(prompt);
  const int x0 = con_.whereX(), y0 = con_.whereY();
  for (;;) {
    // editLine takes its origin from the cursor, so each retry must first go back to the field's
    // start.
    con_.gotoXY(x0, y0);
    Edited<std::string> typed = editLine("", proposal, width, exits, EditMode::Digits);
    text::trimSpaces(typed.value);
    if (auto value = convert(typed.value)) return Edited<std::decay_t<decltype(*value)>>{*value, typed.key};
    beep();
  }
}

namespace {

// Whole decimal number in [lo, hi]; nothing else may follow it.
std::optional<long> parseWhole(const std::string& typed, long lo, long hi) {
  std::optional<long long> v = text::wholeNumber(typed, {.blanksBefore = text::kWhiteSpace});
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<long>(*v);
}

}  // namespace

// Six columns hold the longest value, "-32768", and the range check keeps the narrowing cast
// lossless.
Edited<int16_t> Forms::inputInteger(std::string_view prompt, int16_t value, const key::KeySet& exits) {
  return inputNumber(prompt, std::to_string(value), 6, exits, [](const std::string& t) -> std::optional<int16_t> {
    if (auto v = parseWhole(t, -32768, 32767)) return static_cast<int16_t>(*v);
    return std::nullopt;
  });
}

// Zero means no competitor and is offered as three blanks; a blank field reads back as 0. Pair 7
// is offered as "  7".
Edited<int> Forms::inputPairNumber(std::string_view prompt, int value, const key::KeySet& exits) {
  char proposal[8];
  if (value == 0)
    std::snprintf(proposal, sizeof proposal, "   ");
  else
    std::snprintf(proposal, sizeof proposal, "%3d", value);
  return inputNumber(prompt, proposal, 3, exits, [](const std::string& t) -> std::optional<int> {
    if (t.empty()) return 0;  // a blank field is nobody
    if (auto v = parseWhole(t, 0, kMaxCompetitor)) return static_cast<int>(*v);
    return std::nullopt;
  });
}

Edited<uint8_t> Forms::inputByte(std::string_view prompt, uint8_t value, const key::KeySet& exits) {
  return inputNumber(prompt, std::to_string(value), 4, exits, [](const std::string& t) -> std::optional<uint8_t> {
    if (auto v = parseWhole(t, 0, 255)) return static_cast<uint8_t>(*v);
    return std::nullopt;
  });
}

Edited<double> Forms::inputReal(std::string_view prompt, double value, const key::KeySet& exits) {
  char proposal[64];
  // The proposal carries four decimals, so 33.33333 is offered as 33.3333.
  std::snprintf(proposal, sizeof proposal, "%10.4f", value);
  return inputNumber(prompt, proposal, 12, exits, [](const std::string& t) -> std::optional<double> {
    if (t.empty()) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // refuse a good number. The end check refuses trailing characters and also a text without
    // digits, such as "-".
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
  });
}

// Esc counts as a no only when the caller allows it; otherwise it is ignored like other unrelated
// keys. Both A and Y mean yes.
Answer Forms::confirmPrompt(std::string_view question, EscEnds esc) {
  writeMarked(question);
  for (;;) {
    const Key k = readFoldedKey();
    if (k == Key::Esc && esc == EscEnds::Yes) return {false, Key::Esc};
    // Named keys do not answer.
    switch (key::charOf(key::upper(k)).value_or(0)) {
      case 'A':
      case 'Y': con_.writeLine(" Yes"); return {true, k};
      case 'N': con_.writeLine(" No"); return {false, k};
      default: break;
    }
  }
}

// The coordinates are those of the inside; the frame stands one cell further out on each side. The
// window is left on the inside, so cursor positions are relative to it until the caller resets it.
void Forms::drawFrame(int x1, int y1, int x2, int y2) {
  con_.setWindow(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  con_.clearWindow();
  console::drawDoubleFrame(con_, console::Rect{x1 - 1, y1 - 1, x2 + 1, y2 + 1}, con_.textAttr());
  con_.setWindow(x1, y1, x2, y2);
}

void Forms::openMenu(int x, int y, const menu::Menu& m, std::string_view items) {
  con_.textColor(7);
  if (m.bar) {
    // Items on a bar stand two columns apart, but the string has one slash between them, so each
    // slash counts twice: "Ano/Ne" needs 6 + 1 = 7 columns, 3 + 2 + 2.
    const int w = static_cast<int>(items.size() + static_cast<size_t>(std::count(items.begin(), items.end(), '/')));
    drawFrame(x, y, x + w - 1, y);
  } else {
    drawFrame(x, y, x + static_cast<int>(longestItem(m)) - 1, y + static_cast<int>(m.items.size()) - 1);
    con_.setTextAttr(console::makeAttr(0, 7));
    con_.clearWindow();
  }
  // drawMenu positions items in screen coordinates, which the inner window left by drawFrame would
  // shift.
  con_.setWindow(1, 1, console::kColumns, console::kLines - 1);
}

void Forms::drawMenu(int x, int y, const menu::Menu& m, int current) {
  const size_t longest = longestItem(m);
  int col = x;
  for (int i = 1; i <= static_cast<int>(m.items.size()); ++i) {
    std::string text = m.items[static_cast<size_t>(i - 1)];
    con_.setTextAttr(i == current ? console::makeAttr(15, 0) : console::makeAttr(0, 7));
    if (m.bar) {
      putAt(col, y, text);
      col += static_cast<int>(text.size()) + 2;
    } else {
      // Padding to the longest item makes the highlight span the whole column.
      text.resize(longest, ' ');
      putAt(x, y + i - 1, text);
    }
  }
  con_.gotoXY(x, m.bar ? y : y + current - 1);
}

// Returns the chosen item counted from 1, or 0 when the menu is left without a choice. The text
// attribute is restored, but the menu stays on the screen and the window stays as openMenu set it.
int Forms::runMenu(int x, int y, int current, std::string_view items, bool bar) {
  const uint8_t savedAttr = con_.textAttr();
  const menu::Menu m = menu::make(items, bar);
  openMenu(x, y, m, items);
  menu::Step step{menu::opening(m, current), menu::Effect::None};
  for (;;) {
    drawMenu(x, y, m, step.current);
    step = menu::apply(m, step.current, readKey());
    if (step.effect == menu::Effect::None) continue;
    // The choosing key may also have moved the selection, so the highlight is brought up to date
    // before returning.
    if (step.effect == menu::Effect::Chosen) drawMenu(x, y, m, step.current);
    con_.setTextAttr(savedAttr);
    return step.effect == menu::Effect::Chosen ? step.current : 0;
  }
}

int Forms::menuBar(int x, int y, int current, std::string_view items) { return runMenu(x, y, current, items, true); }
int Forms::menuColumn(int x, int y, int current, std::string_view items) {
  return runMenu(x, y, current, items, false);
}

void Forms::drawMessageBox(const box::Layout& layout, std::string_view title) {
  const console::Rect& a = layout.area;
  drawFrame(a.x1 + 1, a.y1 + 1, a.x2 - 1, a.y2 - 1);
  // Lines that would reach the bottom frame are not drawn.
  for (int i = 0; i < static_cast<int>(layout.lines.size()) && a.y1 + 1 + i <= a.y2 - 1; ++i)
    console::writeTextAt(con_, a.x1 + 1, a.y1 + 1 + i, layout.lines[static_cast<size_t>(i)]);
  con_.setWindow(1, 1, console::kColumns, console::kLines);
  if (!title.empty()) {
    // Centres the title with its two blanks: for columns 10 to 40 and a four-letter title, 25 - 2
    // - 1 = 22, so the text covers 22 to 27.
    const int col = (a.x1 + a.x2) / 2 - static_cast<int>(title.size() / 2) - 1;
    console::writeTextAt(con_, col, a.y1, text::concat({" ", title, " "}));
  }
  con_.gotoXY(a.x1 + 1, a.y1 + 1);
}

// The area under the box is saved before drawing, using the laid-out rectangle rather than the
// requested one, and put back once an accepted key arrives; other keys are ignored. The guard is
// declared first, so it is released last, after the restore has finished using the console.
Key Forms::messageBox(int x1, int y1, int x2, int y2, std::string_view title, std::string_view text,
                      const key::KeySet& keys) {
  console::ConsoleStateGuard guard(con_);
  const box::Layout layout = box::layout(console::Rect{x1, y1, x2, y2}, text);
  const console::SavedArea saved(con_, layout.area);
  drawMessageBox(layout, title);
  Key k = readKey();
  while (!keys.contains(k)) k = readKey();
  saved.restore(con_);
  return k;
}

// The box widens with the text: 10 characters give a right edge of 17 and 11 columns between the
// frames. Any key closes it.
void Forms::errorNote(std::string_view text) {
  // Three lines high, so the frame has a line inside for the text.
  messageBox(5, 5, static_cast<int>(text.size()) + 7, 7, "", text, key::KeySet::any());
}

}  // namespace scorer
