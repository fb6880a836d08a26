/*
 * Runs a program without a terminal: a script supplies the keys and the last presented screen is
 * kept for inspection. parseKeyScript turns the script into events, which addKeys queues in keys_
 * and waitKey hands out in order. present stores the image that line, lines, text and contains
 * read, so they show the state as of the latest present.
 */
#include "console/headless.hpp"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>

#include "console/keys.hpp"
#include "text/concat.hpp"

namespace console {

namespace {

const std::map<std::string, KeyEvent>& namedKeys() {
  static const std::map<std::string, KeyEvent> table = [] {
    std::map<std::string, KeyEvent> t{
        {"Enter", KeyEvent::character(plain::Enter)},
        {"Esc", KeyEvent::character(plain::Esc)},
        {"Tab", KeyEvent::character(plain::Tab)},
        {"Bksp", KeyEvent::character(plain::Backspace)},
        {"lt", KeyEvent::character('<')},
        {"Home", KeyEvent::extended(scan::Home)},
        {"Up", KeyEvent::extended(scan::Up)},
        {"PgUp", KeyEvent::extended(scan::PgUp)},
        {"Left", KeyEvent::extended(scan::Left)},
        {"Right", KeyEvent::extended(scan::Right)},
        {"End", KeyEvent::extended(scan::End)},
        {"Down", KeyEvent::extended(scan::Down)},
        {"PgDn", KeyEvent::extended(scan::PgDn)},
        {"Ins", KeyEvent::extended(scan::Ins)},
        {"Del", KeyEvent::extended(scan::Del)},
        {"Ctrl+Left", KeyEvent::extended(scan::CtrlLeft)},
        {"Ctrl+Right", KeyEvent::extended(scan::CtrlRight)},
        {"Ctrl+End", KeyEvent::extended(scan::CtrlEnd)},
        {"Ctrl+PgDn", KeyEvent::extended(scan::CtrlPgDn)},
        {"Ctrl+Home", KeyEvent::extended(scan::CtrlHome)},
        {"Ctrl+PgUp", KeyEvent::extended(scan::CtrlPgUp)},
        {"SIGTERM", KeyEvent::terminate(SIGTERM)},
        {"SIGHUP", KeyEvent::terminate(SIGHUP)},
        {"SIGINT", KeyEvent::terminate(SIGINT)},
    };
    // Relies on the scan codes of F1 to F10 being consecutive.
    for (int i = 1; i <= 10; ++i)
      t[text::concat({"F", std::to_string(i)})] = KeyEvent::extended(static_cast<uint8_t>(scan::F1 + i - 1));
    // Ctrl with a letter is its place in the alphabet: Ctrl+A is 1 and Ctrl+Z is 26.
    for (char c = 'A'; c <= 'Z'; ++c)
      t[std::string("Ctrl+") + c] = KeyEvent::character(static_cast<uint8_t>(c - 'A' + 1));
    return t;
  }();
  return table;
}

}  // namespace

std::vector<KeyEvent> parseKeyScript(std::string_view script) {
  std::vector<KeyEvent> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '<') {
      // A newline in a script is Enter, so scripts can be written as lines.
      keys.push_back(KeyEvent::character(c == '\n' ? plain::Enter : static_cast<uint8_t>(c)));
      continue;
    }
    size_t close = script.find('>', i + 1);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
    std::string name(script.substr(i + 1, close - i - 1));
    // An x and two more characters give a byte in hex, so <x1B> is character 27. Names of other
    // lengths go to the table.
    if (name.size() == 3 && name[0] == 'x') {
      keys.push_back(KeyEvent::character(static_cast<uint8_t>(std::strtoul(name.c_str() + 1, nullptr, 16))));
    } else {
      auto it = namedKeys().find(name);
      if (it == namedKeys().end()) throw std::invalid_argument("unknown key <" + name + "> in key script");
      keys.push_back(it->second);
    }
    // Continue from the '>', which the loop's ++i then steps over.
    i = close;
  }
  return keys;
}

HeadlessBackend::HeadlessBackend(std::string_view script) { addKeys(script); }

void HeadlessBackend::addKeys(std::string_view script) {
  // The whole script is parsed before the first key is queued, so a script that throws leaves
  // keys_ as it was.
  for (const auto& k : parseKeyScript(script)) keys_.push_back(k);
}

void HeadlessBackend::present(const ScreenImage& screen, const CursorState& cursor) {
  shown_ = screen;
  cursor_ = cursor;
}

KeyEvent HeadlessBackend::waitKey() {
  // The hook runs before the queue is checked, so keys it adds are seen by this same wait.
  if (onKeyWait_) onKeyWait_(*this);
  // A used-up script yields a terminate event, because no further key could come and waiting would
  // hang.
  if (keys_.empty()) return KeyEvent::terminate(0);
  KeyEvent k = keys_.front();
  keys_.pop_front();
  return k;
}

KeyEvent HeadlessBackend::waitWritable(int fd) {
  pollfd out{fd, POLLOUT, 0};
  // A zero timeout only asks whether fd is ready now; an empty event means the caller can go on
  // writing.
  if (::poll(&out, 1, 0) > 0) return {};
  if (keys_.empty()) return KeyEvent::terminate(0);
  // Only a terminate event may interrupt a stalled write. Ordinary keys stay queued for waitKey.
  if (keys_.front().kind == KeyEvent::Kind::Terminate) {
    KeyEvent k = keys_.front();
    keys_.pop_front();
    return k;
  }
  while (::poll(&out, 1, -1) < 0 && errno == EINTR) {
  }
  return {};
}

std::vector<std::string> HeadlessBackend::lines() const {
  std::vector<std::string> out;
  for (int l = 1; l <= kLines; ++l) out.push_back(line(l));
  return out;
}

std::string HeadlessBackend::line(int n) const {
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s.push_back(static_cast<char>(cellAt(shown_, c, n).ch));
  return s;
}

std::string HeadlessBackend::text() const {
  std::string out;
  for (int l = 1; l <= kLines; ++l) {
    std::string s = line(l);
    // On a blank line the search returns npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    out += s;
    if (l < kLines) out += '\n';
  }
  return out;
}

bool HeadlessBackend::contains(std::string_view s) const {
  // Each line is searched by itself, so text that runs over a line end is not found.
  for (int l = 1; l <= kLines; ++l)
    if (line(l).find(s) != std::string::npos) return true;
  return false;
}

}  // namespace console
