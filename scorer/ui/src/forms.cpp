#include "scorer/ui/forms.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/frame.hpp"
#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "console/text_at.hpp"
#include "scorer/header.hpp"
#include "text/concat.hpp"
#include "text/trim.hpp"
#include "text/whole_number.hpp"

namespace scorer {

using console::Cell;

std::vector<std::string> splitMenuItems(std::string_view items) {
  std::vector<std::string> out;
  size_t start = 0;
  while (out.size() < 20) {
    size_t slash = items.find('/', start);
    out.emplace_back(items.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

void Forms::putAt(int x, int y, std::string_view text) {
  con_.gotoXY(x, y);
  con_.write(text);
}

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

uint8_t Forms::readRawKey() {
  const uint8_t k = con_.readKey();
  note_.keyArrived();
  return k;
}

Key Forms::readKey() {
  const uint8_t first = readRawKey();
  const Key k = key::fromEvent(first == 0 ? console::KeyEvent::extended(con_.readKey())
                                          : console::KeyEvent::character(first));
  return entryMode ? key::entryPad(k) : k;
}

std::string Forms::editLine(std::string_view prompt, std::string_view initial, int maxLength,
                            const key::KeySet& exits, Key& lastKey, EditMode mode) {
  writeMarked(prompt);
  const int x0 = con_.whereX(), y0 = con_.whereY();
  const size_t blankWidth = std::max(static_cast<size_t>(std::max(maxLength, 0)), initial.size());
  auto blank = [&] { putAt(x0, y0, std::string(blankWidth, ' ')); };
  const bool digits = mode == EditMode::Digits;
  std::string buf = digits ? std::string() : std::string(initial);
  putAt(x0, y0, initial);
  size_t p = 1;
  // The first key is awaited at the field's first column (p = 1), the
  // proposal shown behind the cursor.
  con_.gotoXY(x0, y0);

  Key k = readKey();
  if (!digits && (k == Key::Left || k == Key::Enter || k == Key::Right)) {
    if (k == Key::Right) p = buf.size() + 1;
    if (k == Key::Enter) {
      lastKey = k;
      con_.gotoXY(x0, y0);
      return buf;
    }
    con_.gotoXY(x0 + static_cast<int>(p) - 1, y0);
    k = readKey();
  } else {
    blank();
    buf.clear();
  }

  for (;;) {
    const bool isExit = exits.contains(k);
    if (k == Key::Right) {
      if (!(digits && isExit)) {
        if (p > buf.size())
          beep();
        else
          ++p;
      }
    } else if (k == Key::Left) {
      if (!(digits && isExit)) {
        if (p == 1)
          beep();
        else
          --p;
      }
    } else if (k == Key::Up && !isExit) {
      blank();
      buf = std::string(initial);
      putAt(x0, y0, buf);
      p = 1;
    } else if (k == Key::Down && !isExit) {
      blank();
      buf.clear();
      p = 1;
    } else if (k == Key::Del) {
      if (p == 1) {
        beep();
      } else {
        buf.erase(p - 2, 1);
        putAt(x0, y0, buf + " ");
        --p;
      }
    } else if (const auto c = key::charOf(k); c && ((*c >= 32 && *c <= 126) || (*c >= 128 && *c <= 199))) {
      bool accepted = !digits || std::isdigit(*c) || *c == '-' || *c == '.';
      if (accepted) {
        if (p <= buf.size()) {
          buf[p - 1] = static_cast<char>(*c);
          putAt(x0 + static_cast<int>(p) - 1, y0, std::string(1, static_cast<char>(*c)));
        } else if (p == buf.size() + 1 && static_cast<int>(p) <= maxLength) {
          buf.push_back(static_cast<char>(*c));
          putAt(x0 + static_cast<int>(p) - 1, y0, std::string(1, static_cast<char>(*c)));
        } else {
          beep();
        }
        p = std::min(p + 1, static_cast<size_t>(std::max(maxLength, 0)) + 1);
      }
    }
    if (isExit) break;
    con_.gotoXY(x0 + static_cast<int>(p) - 1, y0);
    k = readKey();
  }
  lastKey = k;
  std::string result = (k == Key::Enter && !(digits && buf.empty())) ? buf : std::string(initial);
  if (digits) {
    // Leave the value that counts in the field, not a blanked one.
    blank();
    putAt(x0, y0, result);
  }
  con_.gotoXY(x0, y0);
  return result;
}

std::string Forms::editText(std::string_view prompt, std::string_view initial, int maxLength,
                            const key::KeySet& exits, Key& lastKey) {
  return editLine(prompt, initial, maxLength, exits, lastKey, EditMode::Text);
}

std::string Forms::editDigits(std::string_view prompt, std::string_view initial, int maxLength,
                              const key::KeySet& exits, Key& lastKey) {
  return editLine(prompt, initial, maxLength, exits, lastKey, EditMode::Digits);
}

template <typename Convert>
auto Forms::inputNumber(std::string_view prompt, const std::string& proposal, int width, const key::KeySet& exits,
                        Key& lastKey, Convert convert) {
  writeMarked(prompt);
  const int x0 = con_.whereX(), y0 = con_.whereY();
  for (;;) {
    con_.gotoXY(x0, y0);
    std::string text = editLine("", proposal, width, exits, lastKey, EditMode::Digits);
    text::trimSpaces(text);
    if (auto value = convert(text)) return *value;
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

int16_t Forms::inputInteger(std::string_view prompt, int16_t value, const key::KeySet& exits, Key& lastKey) {
  return inputNumber(prompt, std::to_string(value), 6, exits, lastKey, [](const std::string& t) -> std::optional<int16_t> {
    if (auto v = parseWhole(t, -32768, 32767)) return static_cast<int16_t>(*v);
    return std::nullopt;
  });
}

int Forms::inputPairNumber(std::string_view prompt, int value, const key::KeySet& exits, Key& lastKey) {
  char proposal[8];
  if (value == 0)
    std::snprintf(proposal, sizeof proposal, "   ");
  else
    std::snprintf(proposal, sizeof proposal, "%3d", value);
  return inputNumber(prompt, proposal, 3, exits, lastKey, [](const std::string& t) -> std::optional<int> {
    if (t.empty()) return 0;  // a blank field is nobody
    if (auto v = parseWhole(t, 0, kMaxCompetitor)) return static_cast<int>(*v);
    return std::nullopt;
  });
}

uint8_t Forms::inputByte(std::string_view prompt, uint8_t value, const key::KeySet& exits, Key& lastKey) {
  return inputNumber(prompt, std::to_string(value), 4, exits, lastKey, [](const std::string& t) -> std::optional<uint8_t> {
    if (auto v = parseWhole(t, 0, 255)) return static_cast<uint8_t>(*v);
    return std::nullopt;
  });
}

double Forms::inputReal(std::string_view prompt, double value, const key::KeySet& exits, Key& lastKey) {
  char proposal[64];
  std::snprintf(proposal, sizeof proposal, "%10.4f", value);
  return inputNumber(prompt, proposal, 12, exits, lastKey, [](const std::string& t) -> std::optional<double> {
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
  });
}

Answer Forms::confirmPrompt(std::string_view question, EscEnds esc) {
  writeMarked(question);
  for (;;) {
    uint8_t k = readRawKey();
    if (k == 0) {
      con_.readKey();  // extended keys do not answer
      continue;
    }
    switch (std::toupper(k)) {
      case 'A':
      case 'Y':
        con_.writeLine(" Yes");
        return {true, key::ch(k)};
      case 'N':
        con_.writeLine(" No");
        return {false, key::ch(k)};
      case console::plain::Esc:
        if (esc == EscEnds::Yes) return {false, Key::Esc};
        break;
      default:
        break;
    }
  }
}

void Forms::drawFrame(int x1, int y1, int x2, int y2) {
  con_.setWindow(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  con_.clearWindow();
  console::drawDoubleFrame(con_, console::Rect{x1 - 1, y1 - 1, x2 + 1, y2 + 1}, con_.textAttr());
  con_.setWindow(x1, y1, x2, y2);
}

int Forms::runMenu(int x, int y, int current, std::string_view items, bool bar) {
  const uint8_t savedAttr = con_.textAttr();
  std::vector<std::string> list = splitMenuItems(items);
  const int n = static_cast<int>(list.size());
  size_t longest = 0;
  for (const auto& s : list) longest = std::max(longest, s.size());
  con_.textColor(7);
  if (bar) {
    int w = static_cast<int>(items.size() + static_cast<size_t>(std::count(items.begin(), items.end(), '/')));
    drawFrame(x, y, x + w - 1, y);
  } else {
    drawFrame(x, y, x + static_cast<int>(longest) - 1, y + n - 1);
    con_.setTextAttr(console::makeAttr(0, 7));
    con_.clearWindow();
  }
  con_.setWindow(1, 1, console::kColumns, console::kLines - 1);
  if (current < 1 || current > n) current = 1;

  auto draw = [&] {
    int col = x;
    for (int i = 1; i <= n; ++i) {
      std::string text = list[static_cast<size_t>(i - 1)];
      if (!bar) text.resize(longest, ' ');
      con_.setTextAttr(i == current ? console::makeAttr(15, 0) : console::makeAttr(0, 7));
      if (bar) {
        putAt(col, y, text);
        col += static_cast<int>(text.size()) + 2;
      } else {
        putAt(x, y + i - 1, text);
      }
    }
    con_.gotoXY(bar ? x : x, bar ? y : y + current - 1);
  };

  for (;;) {
    draw();
    const Key k = key::upper(readKey());
    if ((bar && k == Key::Left) || (!bar && k == Key::Up)) {
      current = current == 1 ? n : current - 1;
    } else if ((bar && k == Key::Right) || (!bar && k == Key::Down)) {
      current = current == n ? 1 : current + 1;
    } else if (k == Key::Esc) {
      con_.setTextAttr(savedAttr);
      return 0;
    } else if (k >= key::ch('A') && k <= key::ch('Z')) {
      for (int i = 1; i <= n; ++i) {
        const std::string& s = list[static_cast<size_t>(i - 1)];
        if (!s.empty() && key::ch(s[0]) == k) {
          current = i;
          draw();
          con_.setTextAttr(savedAttr);
          return current;
        }
      }
    } else if (k == Key::Enter) {
      con_.setTextAttr(savedAttr);
      return current;
    }
  }
}

int Forms::menuBar(int x, int y, int current, std::string_view items) { return runMenu(x, y, current, items, true); }
int Forms::menuColumn(int x, int y, int current, std::string_view items) {
  return runMenu(x, y, current, items, false);
}

Key Forms::messageBox(int x1, int y1, int x2, int y2, std::string_view title, std::string_view text,
                          const key::KeySet& keys) {
  console::ConsoleStateGuard guard(con_);

  // Break the text into the box's lines: at line ends, and at the last
  // blank that keeps a line within the box's width (a word longer than
  // the box is cut).
  const int width = std::max(1, x2 - x1 - 1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    do {
      size_t take = std::min(part.size(), static_cast<size_t>(width));
      size_t skip = take;
      if (take < part.size()) {
        size_t blank = part.substr(0, take + 1).rfind(' ');
        if (blank != std::string_view::npos && blank > 0) {
          take = blank;
          skip = blank + 1;
        }
      }
      lines.emplace_back(part.substr(0, take));
      part.remove_prefix(skip);
    } while (!part.empty());
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  const int needed = static_cast<int>(lines.size());
  if (y2 - y1 - 1 < needed) y2 = std::min(console::kLines, y1 + needed + 1);

  const console::SavedArea saved(con_, console::Rect{x1, y1, x2, y2});
  drawFrame(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  for (int i = 0; i < needed && y1 + 1 + i <= y2 - 1; ++i)
    console::writeTextAt(con_, x1 + 1, y1 + 1 + i, lines[static_cast<size_t>(i)]);
  con_.setWindow(1, 1, console::kColumns, console::kLines);
  if (!title.empty()) {
    int col = (x1 + x2) / 2 - static_cast<int>(title.size() / 2) - 1;
    console::writeTextAt(con_, col, y1, text::concat({" ", title, " "}));
  }
  con_.gotoXY(x1 + 1, y1 + 1);
  Key k;
  do {
    k = readKey();
  } while (!keys.contains(k));
  saved.restore(con_);
  return k;
}

void Forms::errorNote(std::string_view text) {
  // Three lines high, so the frame has a line inside for the text.
  messageBox(5, 5, static_cast<int>(text.size()) + 7, 7, "", text, key::KeySet::any());
}

}  // namespace scorer
