// The real terminal.  ncursesw draws the 80x25 screen; keys are read raw
// from fd 0 and decoded by KeyDecoder, so what each key sends is under our
// control and Ctrl+Q/S/Z/C/Y arrive as keys.  Signals that ask the program
// to end only write a byte to a pipe that the key wait watches; crash
// signals put the terminal back with async-signal-safe calls and die.
#define NCURSES_WIDECHAR 1
#include "console/terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/keydecoder.hpp"

// Last: curses defines macros (timeout among them) that would hide our names.
#include <curses.h>
#undef timeout

namespace console {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kRequestSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = std::size(kRequestSignals) + std::size(kCrashSignals);

// What the signal handlers need.  There is one terminal per process, so
// this is the one piece of state truly shared with the handlers.
struct SignalShared {
  int pipeRead = -1;
  int pipeWrite = -1;
  termios saved{};         // the terminal's settings before we started
  char restore[512] = {};  // rmkx, rmcup, cnorm, sgr0: leaves our modes
  size_t restoreLength = 0;
  volatile sig_atomic_t active = 0;  // the terminal is ours and needs restoring
  struct sigaction previous[kSignalCount] = {};
  bool atexitRegistered = false;
};
SignalShared g;

void onRequestSignal(int sig) {
  int savedErrno = errno;
  unsigned char b = static_cast<unsigned char>(sig);
  if (g.pipeWrite >= 0) (void)!write(g.pipeWrite, &b, 1);
  errno = savedErrno;
}

void onCrashSignal(int sig) {
  if (g.active) {
    g.active = 0;
    (void)!write(STDOUT_FILENO, g.restore, g.restoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &g.saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void installHandlers() {
  size_t i = 0;
  auto install = [&i](int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, &g.previous[i++]);
  };
  for (int sig : kRequestSignals) install(sig, onRequestSignal, SA_RESTART);
  for (int sig : kCrashSignals) install(sig, onCrashSignal, SA_RESETHAND | SA_NODEFER);
}

void restoreHandlers() {
  size_t i = 0;
  for (int sig : kRequestSignals) sigaction(sig, &g.previous[i++], nullptr);
  for (int sig : kCrashSignals) sigaction(sig, &g.previous[i++], nullptr);
}

// A terminfo string, or "" when the terminal has none.
std::string_view capability(const char* name) {
  char* s = tigetstr(name);
  // (char*)-1 is terminfo's own mark of a capability the terminal cancels.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return s;
}

void computeRestoreSequence() {
  g.restoreLength = 0;
  for (const char* name : {"rmkx", "rmcup", "cnorm", "sgr0"}) {
    std::string_view s = capability(name);
    if (s.empty()) continue;  // a terminal without it (vt100 has no rmcup): no null pointer to copy from
    if (g.restoreLength + s.size() >= sizeof g.restore) break;
    std::memcpy(g.restore + g.restoreLength, s.data(), s.size());
    g.restoreLength += s.size();
  }
}

// Ends curses mode and gives the terminal back its settings; safe to call twice.
void restoreTerminal() {
  if (!g.active) return;
  g.active = 0;
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g.saved);
}

void restoreAtExit() { restoreTerminal(); }

// Raw input: no echo, no line editing, and no signal or flow-control keys,
// so Ctrl+C, Ctrl+Z, Ctrl+Y, Ctrl+Q and Ctrl+S reach the program.
void makeRaw() {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
}

bool localeIsUtf8() {
  std::string_view cs = nl_langinfo(CODESET);
  return cs == "UTF-8" || cs == "utf8";
}

// Takes the user's locale for the characters; with none configured at all
// (a bare ssh login) the terminal is taken to speak UTF-8, as today's do.
bool chooseUtf8Locale() {
  setlocale(LC_CTYPE, "");
  if (localeIsUtf8()) return true;
  bool configured = false;
  for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* s = std::getenv(v); s != nullptr && *s != '\0') configured = true;
  if (!configured && setlocale(LC_CTYPE, "C.UTF-8") != nullptr && localeIsUtf8()) return true;
  return false;
}

// PC colour numbers have blue in bit 0 and red in bit 2; curses the other way round.
short cursesColour(int pc) { return static_cast<short>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8)); }

// The line-drawing character of the terminal closest to a PC glyph, for
// terminals that cannot show Unicode.
chtype narrowGlyph(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<chtype>(c);
  switch (c) {
    case U'│':
    case U'║': return ACS_VLINE;
    case U'─':
    case U'═': return ACS_HLINE;
    case U'┌':
    case U'╔':
    case U'╓':
    case U'╒': return ACS_ULCORNER;
    case U'┐':
    case U'╗':
    case U'╖':
    case U'╕': return ACS_URCORNER;
    case U'└':
    case U'╚':
    case U'╙':
    case U'╘': return ACS_LLCORNER;
    case U'┘':
    case U'╝':
    case U'╜':
    case U'╛': return ACS_LRCORNER;
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟': return ACS_LTEE;
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢': return ACS_RTEE;
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥': return ACS_TTEE;
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨': return ACS_BTEE;
    case U'┼':
    case U'╬':
    case U'╪':
    case U'╫': return ACS_PLUS;
    case U'░':
    case U'▒':
    case U'▓': return ACS_CKBOARD;
    case U'█':
    case U'▄':
    case U'▀':
    case U'▌':
    case U'▐':
    case U'■': return ACS_BLOCK;
    case U'·':
    case U'∙':
    case U'•': return ACS_BULLET;
    case U'°': return ACS_DEGREE;
    case U'±': return ACS_PLMINUS;
    case U'≤': return ACS_LEQUAL;
    case U'≥': return ACS_GEQUAL;
    case U'π': return ACS_PI;
    case U'↑': return ACS_UARROW;
    case U'↓': return ACS_DARROW;
    case U'←':
    case U'◄': return ACS_LARROW;
    case U'→':
    case U'►': return ACS_RARROW;
    case 0:
    case 0xA0: return ' ';
    default: return '?';
  }
}

// The size ncurses gives its output buffer is fixed when it starts:
// (lines + 2) x (columns + 6) bytes, about 2.3 KB for 80x25, less than a
// screen of colours and box drawing (the largest the programs draw come
// to about 5 KB), which would then reach the terminal in several writes.
// So curses starts on a larger screen (LINES and COLUMNS, which it takes
// over the terminal's own size, set only while it starts), for a buffer of
// about 8 KB, and is resized to the real one straight after.  A larger
// start costs its start-up time: curses lays out every cell of it.
constexpr const char* kStartLines = "64";
constexpr const char* kStartColumns = "120";

// The value of an environment variable, to be put back once curses has started.
struct SavedVariable {
  explicit SavedVariable(const char* n) : name(n) {
    if (const char* v = std::getenv(n)) {
      had = true;
      value = v;
    }
  }
  void restore() const {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }
  const char* name;
  bool had = false;
  std::string value;
};

// Until the first endwin, curses flushes its output after every cursor
// movement (it takes the program for a low-level terminfo user), so one
// screen update reached the terminal in dozens of small writes.  Leaving
// and resuming the screen once, before anything is drawn, puts it in its
// running state, where an update is written at once when it is complete.
void leaveStartingState() {
  endwin();
  doupdate();
}

// Starts curses on the terminal with room for a whole screen update in
// its output buffer, at the terminal's own size.
SCREEN* newScreenWithRoomForAFrame() {
  winsize ws{};
  const bool sized = ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
  const SavedVariable lines("LINES"), columns("COLUMNS");
  if (sized) {
    setenv("LINES", kStartLines, 1);
    setenv("COLUMNS", kStartColumns, 1);
  }
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen != nullptr) {
    set_term(screen);
    if (sized) {
      // Resuming the screen looks at the size again, LINES and COLUMNS first.
      setenv("LINES", std::to_string(ws.ws_row).c_str(), 1);
      setenv("COLUMNS", std::to_string(ws.ws_col).c_str(), 1);
      resizeterm(ws.ws_row, ws.ws_col);
    }
    leaveStartingState();
  }
  lines.restore();
  columns.restore();
  return screen;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// ncurses keeps the terminfo strings it has parsed in a tsearch tree that
// it never frees; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:tsearch\n"; }
#endif

struct TerminalBackend::Impl {
  Impl(text::CodePage p, SCREEN* s, std::vector<KeyBinding> keys, bool utf8Output)
      : page(p), screen(s), decoder(p, keys), utf8(utf8Output) {}

  text::CodePage page;
  SCREEN* screen;
  KeyDecoder decoder;
  bool utf8;
  int colours = 0;     // 16, 8, or 0 for a monochrome terminal
  int pairOffset = 0;  // 1 when pair 0 (the terminal's default) can be left alone
  ScreenImage last{};  // what the program presented last
  CursorState lastCursor{};
  bool haveLast = false;
  ScreenImage shown{};  // what the terminal shows now
  bool shownValid = false;
  bool tooSmall = false;
  int cursorMode = -1;
  int pendingSignal = 0;
  bool hungUp = false;
  SteadyClock::time_point lastByte{};

  void setUpColours();
  void attributes(uint8_t a, attr_t& attrs, short& pair) const;
  void putCell(int index, Cell c);
  void setCursor(int mode);
  void draw();
  void showTooSmall();
  void resized();
  void drainSignals();
  void readInput();
  int escapeTimeLeft() const;
  void pump(int waitMs);
  void dropHiddenKeys();
  bool takeReady(KeyEvent& e);
};

void TerminalBackend::Impl::setUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  // Pair numbers run over background x foreground; foreground 7 on
  // background 0 comes first so that it can be pair 0 when pairs are few.
  if (COLORS >= 16 && COLOR_PAIRS >= 128)
    colours = 16;
  else if (COLORS >= 8 && COLOR_PAIRS >= 64)
    colours = 8;
  else
    return;
  pairOffset = COLOR_PAIRS > colours * 8 ? 1 : 0;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < colours; ++fg) {
      int pair = pairOffset + bg * colours + (fg ^ 7);
      if (pair != 0) init_pair(static_cast<short>(pair), cursesColour(fg), cursesColour(bg));
    }
}

void TerminalBackend::Impl::attributes(uint8_t a, attr_t& attrs, short& pair) const {
  int fg = a & 15, bg = (a >> 4) & 7;
  attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
  pair = 0;
  if (colours == 16) {
    pair = static_cast<short>(pairOffset + bg * 16 + (fg ^ 7));
  } else if (colours == 8) {
    pair = static_cast<short>(pairOffset + bg * 8 + ((fg & 7) ^ 7));
    if (fg & 8) attrs |= A_BOLD;
  } else {
    // Without colours only light backgrounds (green, cyan, brown, grey:
    // the highlight bars and hint lines) become reverse video; the dark
    // ones a screen or a menu is painted in stay plain, so a highlighted
    // item still stands out from the items around it.
    if (bg == 2 || bg == 3 || bg == 6 || bg == 7) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
  }
}

void TerminalBackend::Impl::putCell(int index, Cell c) {
  int y = index / kColumns, x = index % kColumns;
  attr_t attrs;
  short pair;
  attributes(c.attr, attrs, pair);
  char32_t u = text::toUnicode(page, c.ch);
  if (utf8) {
    wchar_t w[2] = {u == 0 ? L' ' : static_cast<wchar_t>(u), 0};
    cchar_t cc;
    setcchar(&cc, w, attrs, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  } else {
    mvwaddch(stdscr, y, x, narrowGlyph(u) | attrs | COLOR_PAIR(pair));
  }
}

void TerminalBackend::Impl::setCursor(int mode) {
  if (mode == cursorMode) return;
  curs_set(mode);
  cursorMode = mode;
}

void TerminalBackend::Impl::draw() {
  if (tooSmall) return;
  if (haveLast) {
    for (int i = 0; i < kColumns * kLines; ++i)
      if (!shownValid || shown[i] != last[i]) putCell(i, last[i]);
    shown = last;
    shownValid = true;
  }
  const CursorState& c = lastCursor;
  if (haveLast && c.visible()) {
    wmove(stdscr, std::clamp(c.line, 1, kLines) - 1, std::clamp(c.column, 1, kColumns) - 1);
    // A tall cursor shape (insert mode) shows as the terminal's block cursor.
    setCursor((c.shapeEnd & 0x1F) - (c.shapeStart & 0x1F) >= 3 ? 2 : 1);
  } else {
    setCursor(0);
  }
  wrefresh(stdscr);
}

void TerminalBackend::Impl::showTooSmall() {
  werase(stdscr);
  std::string msg = "Terminal too small: " + std::to_string(kColumns) + "x" + std::to_string(kLines) +
                    " needed, this one is " + std::to_string(COLS) + "x" + std::to_string(LINES);
  mvwaddnstr(stdscr, 0, 0, msg.c_str(), COLS * LINES - 1);
  setCursor(0);
  wrefresh(stdscr);
}

void TerminalBackend::Impl::resized() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  tooSmall = LINES < kLines || COLS < kColumns;
  werase(stdscr);
  clearok(stdscr, TRUE);  // the terminal may have reflowed what it showed
  shownValid = false;
  if (tooSmall)
    showTooSmall();
  else
    draw();
}

void TerminalBackend::Impl::drainSignals() {
  unsigned char buf[64];
  ssize_t n;
  bool resize = false;
  while ((n = read(g.pipeRead, buf, sizeof buf)) > 0)
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == SIGWINCH)
        resize = true;
      else if (pendingSignal == 0)
        pendingSignal = buf[i];
    }
  if (resize) resized();
}

void TerminalBackend::Impl::readInput() {
  unsigned char buf[256];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) decoder.feed(buf[i]);
    lastByte = SteadyClock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    hungUp = true;  // the terminal is gone: nobody can answer any more
  }
}

// Milliseconds until a held Esc or unfinished sequence is given up on.
int TerminalBackend::Impl::escapeTimeLeft() const {
  auto since = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - lastByte).count();
  return kEscapeTimeoutMs - static_cast<int>(since);
}

// Waits up to waitMs (-1: until something happens) for keys, signals or
// the pause that completes a lone Esc.
void TerminalBackend::Impl::pump(int waitMs) {
  int timeout = waitMs;
  if (decoder.waitingForMore()) {
    int left = escapeTimeLeft();
    if (left <= 0) {
      decoder.timeout();
      return;
    }
    timeout = waitMs < 0 ? left : std::min(waitMs, left);
  }
  pollfd fds[2] = {{g.pipeRead, POLLIN, 0}, {hungUp ? -1 : STDIN_FILENO, POLLIN, 0}};
  int n = poll(fds, 2, timeout);
  if (n > 0 && (fds[0].revents & POLLIN)) drainSignals();
  if (n > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
  if (n == 0 && decoder.waitingForMore() && escapeTimeLeft() <= 0) decoder.timeout();
}

// Keys typed while the screen is hidden behind the size notice would act
// on a screen nobody sees (quit, store a score): they only beep.
void TerminalBackend::Impl::dropHiddenKeys() {
  if (!tooSmall) return;
  while (decoder.hasEvent()) {
    decoder.nextEvent();
    ::beep();
  }
}

bool TerminalBackend::Impl::takeReady(KeyEvent& e) {
  if (decoder.takeBeeps() > 0) ::beep();
  dropHiddenKeys();
  if (pendingSignal != 0) {
    e = KeyEvent::terminate(pendingSignal);
    pendingSignal = 0;
    return true;
  }
  if (decoder.hasEvent()) {
    e = decoder.nextEvent();
    return true;
  }
  if (hungUp) {
    e = KeyEvent::terminate(SIGHUP);
    return true;
  }
  return false;
}

std::unique_ptr<TerminalBackend> TerminalBackend::open(text::CodePage page, std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "Standard input and output must be a terminal.";
    return nullptr;
  }
  if (g.active) {
    error = "The terminal is already open.";
    return nullptr;
  }
  if (tcgetattr(STDIN_FILENO, &g.saved) != 0) {
    error = std::string("Cannot read the terminal settings: ") + std::strerror(errno);
    return nullptr;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error = std::string("Cannot create a pipe: ") + std::strerror(errno);
    return nullptr;
  }
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  g.pipeRead = fds[0];
  g.pipeWrite = fds[1];
  bool utf8 = chooseUtf8Locale();

  // Our handlers go in before curses starts, so curses keeps its own out.
  installHandlers();
  SCREEN* screen = newScreenWithRoomForAFrame();
  if (screen == nullptr) {
    restoreHandlers();
    close(g.pipeRead);
    close(g.pipeWrite);
    g.pipeRead = g.pipeWrite = -1;
    const char* term = std::getenv("TERM");
    error = std::string("Cannot use the terminal type \"") + (term ? term : "") + "\".";
    return nullptr;
  }
  set_term(screen);
  computeRestoreSequence();
  g.active = 1;
  if (!g.atexitRegistered) {
    std::atexit(restoreAtExit);
    g.atexitRegistered = true;
  }

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  keypad(stdscr, TRUE);  // keypad-transmit mode: the terminfo key strings hold from now on
  makeRaw();
  def_prog_mode();

  auto keys = terminfoBindings([](const char* cap) -> const char* {
    std::string_view s = capability(cap);
    return s.empty() ? nullptr : s.data();
  });
  auto impl = std::make_unique<Impl>(page, screen, std::move(keys), utf8);
  impl->setUpColours();
  impl->tooSmall = LINES < kLines || COLS < kColumns;
  werase(stdscr);
  if (impl->tooSmall) impl->showTooSmall();
  return std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(impl)));
}

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalBackend::~TerminalBackend() {
  restoreTerminal();
  delscreen(impl_->screen);
  restoreHandlers();
  close(g.pipeRead);
  close(g.pipeWrite);
  g.pipeRead = g.pipeWrite = -1;
}

void TerminalBackend::present(const ScreenImage& screen, const CursorState& cursor) {
  impl_->last = screen;
  impl_->lastCursor = cursor;
  impl_->haveLast = true;
  impl_->draw();
}

KeyEvent TerminalBackend::waitKey() {
  KeyEvent e;
  while (!impl_->takeReady(e)) impl_->pump(-1);
  return e;
}

bool TerminalBackend::keyWaiting() {
  impl_->pump(0);
  impl_->dropHiddenKeys();
  return impl_->pendingSignal != 0 || impl_->decoder.hasEvent() || impl_->hungUp;
}

// Only the signal pipe is watched besides the output: keys typed while a
// printout stalls are read at the next key wait.
KeyEvent TerminalBackend::waitWritable(int fd) {
  for (;;) {
    if (impl_->pendingSignal != 0) {
      KeyEvent e = KeyEvent::terminate(impl_->pendingSignal);
      impl_->pendingSignal = 0;
      return e;
    }
    pollfd fds[2] = {{g.pipeRead, POLLIN, 0}, {fd, POLLOUT, 0}};
    int n = poll(fds, 2, -1);
    if (n < 0 && errno != EINTR) return {};  // the write itself will tell what is wrong
    if (n > 0 && (fds[0].revents & POLLIN)) impl_->drainSignals();
    if (impl_->pendingSignal == 0 && n > 0 && fds[1].revents != 0) return {};
  }
}

void TerminalBackend::beep() { ::beep(); }

// A terminal has no speaker tone; the programs' audible cues are beeps.
void TerminalBackend::sound(unsigned) {}
void TerminalBackend::noSound() {}

// Sleeps, still answering resizes; a request to end waits for the next key wait.
void TerminalBackend::delay(unsigned ms) {
  wrefresh(stdscr);
  auto end = SteadyClock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
    if (left <= 0) return;
    pollfd fd{g.pipeRead, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0 && (fd.revents & POLLIN)) impl_->drainSignals();
  }
}

}  // namespace console
