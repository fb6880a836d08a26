#include "console/console.hpp"

#include <algorithm>
#include <optional>

#include "console/key.hpp"

namespace console {

Console::Console(Backend& backend, const Clock* clock) : backend_(backend), clock_(clock) {
  for (auto& c : screen_) c = Cell{' ', attr_};
}

void Console::setWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kLines || x2 < x1 || y2 < y1) return;
  win_ = Rect{x1, y1, x2, y2};
  curX_ = 1;
  curY_ = 1;
}

void Console::clearWindow() {
  for (int l = win_.y1; l <= win_.y2; ++l)
    for (int c = win_.x1; c <= win_.x2; ++c) cellAt(screen_, c, l) = Cell{' ', attr_};
  curX_ = 1;
  curY_ = 1;
}

void Console::clearToEndOfLine() {
  int line = win_.y1 + curY_ - 1;
  for (int c = win_.x1 + curX_ - 1; c <= win_.x2; ++c) cellAt(screen_, c, line) = Cell{' ', attr_};
}

void Console::insertLine() {
  int line = win_.y1 + curY_ - 1;
  for (int l = win_.y2; l > line; --l)
    for (int c = win_.x1; c <= win_.x2; ++c) cellAt(screen_, c, l) = cellAt(screen_, c, l - 1);
  for (int c = win_.x1; c <= win_.x2; ++c) cellAt(screen_, c, line) = Cell{' ', attr_};
}

void Console::deleteLine() {
  int line = win_.y1 + curY_ - 1;
  for (int l = line; l < win_.y2; ++l)
    for (int c = win_.x1; c <= win_.x2; ++c) cellAt(screen_, c, l) = cellAt(screen_, c, l + 1);
  for (int c = win_.x1; c <= win_.x2; ++c) cellAt(screen_, c, win_.y2) = Cell{' ', attr_};
}

void Console::gotoXY(int x, int y) {
  int w = win_.x2 - win_.x1 + 1, h = win_.y2 - win_.y1 + 1;
  if (x < 1 || y < 1 || x > w || y > h) return;
  curX_ = x;
  curY_ = y;
}

void Console::scrollWindowUp() {
  int saved = curY_;
  curY_ = 1;
  deleteLine();
  curY_ = saved;
}

void Console::newLine() {
  if (win_.y1 + curY_ - 1 >= win_.y2)
    scrollWindowUp();
  else
    ++curY_;
}

void Console::writeChar(uint8_t ch) {
  switch (ch) {
    case 7: backend_.beep(); return;
    case '\r': curX_ = 1; return;
    case '\n': newLine(); return;
    case 8:
      if (curX_ > 1) --curX_;
      return;
    default: break;
  }
  cellAt(screen_, win_.x1 + curX_ - 1, win_.y1 + curY_ - 1) = Cell{ch, attr_};
  if (win_.x1 + curX_ - 1 >= win_.x2) {
    curX_ = 1;
    newLine();
  } else {
    ++curX_;
  }
}

void Console::write(std::string_view text) {
  for (char c : text) writeChar(static_cast<uint8_t>(c));
}

void Console::writeLine(std::string_view text) {
  write(text);
  writeChar('\r');
  writeChar('\n');
}

Cell Console::readCell(int column, int line) const {
  if (column < 1 || column > kColumns || line < 1 || line > kLines) return Cell{};
  return cellAt(screen_, column, line);
}

void Console::writeCell(int column, int line, Cell cell) {
  if (column < 1 || column > kColumns || line < 1 || line > kLines) return;
  cellAt(screen_, column, line) = cell;
}

CursorState Console::cursor() const {
  CursorState c;
  c.column = std::min(win_.x1 + curX_ - 1, kColumns);
  c.line = std::min(win_.y1 + curY_ - 1, kLines);
  c.shapeStart = shapeStart_;
  c.shapeEnd = shapeEnd_;
  return c;
}

void Console::textColor(int c) {
  uint8_t a = static_cast<uint8_t>((attr_ & 0x70) | (c & 15));
  if (c & 0xF0) a |= 0x80;
  attr_ = a;
}

void Console::textBackground(int c) { attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((c & 7) << 4)); }

void Console::present() { backend_.present(screen_, cursor()); }

void Console::terminate(int signal) {
  // The handler may itself draw or wait; a second request during it ends at once.
  if (!terminating_ && terminateHandler_) {
    terminating_ = true;
    terminateHandler_(signal);
  }
  throw Terminated{signal};
}

uint8_t Console::readKey() {
  if (pendingScan_ >= 0) {
    uint8_t s = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return s;
  }
  present();
  KeyEvent ev = backend_.waitKey();
  switch (ev.kind) {
    case KeyEvent::Kind::Terminate: terminate(ev.signal);
    case KeyEvent::Kind::Extended: pendingScan_ = ev.code; return 0;
    case KeyEvent::Kind::Char: return ev.code;
    case KeyEvent::Kind::None: break;
  }
  return 0;
}

void Console::waitWritable(int fd) {
  KeyEvent ev = backend_.waitWritable(fd);
  if (ev.kind == KeyEvent::Kind::Terminate) terminate(ev.signal);
}

bool Console::keyPressed() {
  if (pendingScan_ >= 0) return true;
  present();
  return backend_.keyWaiting();
}

std::string Console::readLine(size_t maxLength) {
  std::string line;
  for (;;) {
    const Key typed = key::readKey(*this);
    if (typed == Key::Enter) break;
    const std::optional<uint8_t> c = key::charOf(typed);
    if (!c) continue;  // named keys do not edit a plain line
    const uint8_t k = *c;
    if (k == plain::Backspace || k == 127) {
      if (!line.empty()) {
        line.pop_back();
        writeChar(8);
        writeChar(' ');
        writeChar(8);
      }
      continue;
    }
    if (k < 32 || line.size() >= maxLength) continue;
    line.push_back(static_cast<char>(k));
    writeChar(k);
  }
  writeLine();
  return line;
}

void Console::delay(unsigned ms) {
  present();
  backend_.delay(ms);
}

DateTime Console::now() const {
  static const SystemClock system;
  return clock_ ? clock_->now() : system.now();
}

}  // namespace console
