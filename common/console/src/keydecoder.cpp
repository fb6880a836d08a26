#include "console/keydecoder.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "text/concat.hpp"

namespace console {

namespace {

constexpr uint8_t kEsc = 0x1B;
// No key of any terminal we know sends a longer sequence; beyond this only
// the sequence grammar is followed, so a runaway sequence holds no memory.
constexpr size_t kMaxSequence = 32;

// The Ctrl form of a key, or 0 when the PC keyboard has none the programs use.
uint8_t ctrlOf(uint8_t s) {
  switch (s) {
    case scan::Left: return scan::CtrlLeft;
    case scan::Right: return scan::CtrlRight;
    case scan::Home: return scan::CtrlHome;
    case scan::End: return scan::CtrlEnd;
    case scan::PgUp: return scan::CtrlPgUp;
    case scan::PgDn: return scan::CtrlPgDn;
    default: return 0;
  }
}

bool isFunctionKey(uint8_t s) { return s >= scan::F1 && s <= scan::F10; }

constexpr std::array<TerminfoKey, 26> kTerminfoKeys = {{
    {"kf1", scan::F1},         {"kf2", scan::F2},          {"kf3", scan::F3},         {"kf4", scan::F4},
    {"kf5", scan::F5},         {"kf6", scan::F6},          {"kf7", scan::F7},         {"kf8", scan::F8},
    {"kf9", scan::F9},         {"kf10", scan::F10},        {"khome", scan::Home},     {"kend", scan::End},
    {"kpp", scan::PgUp},       {"knp", scan::PgDn},        {"kich1", scan::Ins},      {"kdch1", scan::Del},
    {"kcuu1", scan::Up},       {"kcud1", scan::Down},      {"kcub1", scan::Left},     {"kcuf1", scan::Right},
    {"kLFT5", scan::CtrlLeft}, {"kRIT5", scan::CtrlRight}, {"kHOM5", scan::CtrlHome}, {"kEND5", scan::CtrlEnd},
    {"kPRV5", scan::CtrlPgUp}, {"kNXT5", scan::CtrlPgDn},
}};

}  // namespace

std::span<const TerminfoKey> terminfoKeys() { return kTerminfoKeys; }

std::vector<KeyBinding> terminfoBindings(const std::function<const char*(const char*)>& lookup) {
  std::vector<KeyBinding> out;
  for (const TerminfoKey& k : kTerminfoKeys) {
    const char* s = lookup(k.capability);
    // Only escape sequences: a key that sends a single control byte (some
    // descriptions give Delete as DEL) is decoded as that byte.
    if (s == nullptr || s[0] != static_cast<char>(kEsc) || s[1] == '\0') continue;
    out.push_back({s, KeyEvent::extended(k.scanCode)});
  }
  return out;
}

std::vector<KeyBinding> fallbackBindings() {
  std::vector<KeyBinding> out;
  auto add = [&out](const std::string& seq, uint8_t s) {
    if (s != 0) out.push_back({text::concat({"\x1b", seq}), KeyEvent::extended(s)});
  };
  auto addChar = [&out](const std::string& seq, char c) {
    out.push_back({text::concat({"\x1b", seq}), KeyEvent::character(static_cast<uint8_t>(c))});
  };

  // Cursor keys ending in a letter: CSI form (normal mode), SS3 form
  // (keypad-transmit mode), xterm's modifiers ";2" Shift (taken as the
  // plain key, as the PC does) and ";5"/";6" Ctrl, and the modifier digit
  // of older xterms without the "1;".
  const std::pair<char, uint8_t> letterKeys[] = {
      {'A', scan::Up}, {'B', scan::Down}, {'C', scan::Right}, {'D', scan::Left}, {'H', scan::Home}, {'F', scan::End},
  };
  for (auto [f, s] : letterKeys) {
    add(std::string("[") + f, s);
    add(std::string("O") + f, s);
    add(std::string("[1;2") + f, s);
    add(std::string("[1;5") + f, ctrlOf(s));
    add(std::string("[1;6") + f, ctrlOf(s));
    add(std::string("O5") + f, ctrlOf(s));
    add(std::string("[5") + f, ctrlOf(s));
  }

  // Keys ending in '~' (xterm, tmux/screen, rxvt, the Linux console):
  // 1/7 Home and 4/8 End in their screen and rxvt forms.  rxvt marks Shift
  // with '$' and Ctrl with '^' instead of the ";m" of xterm.
  const std::pair<int, uint8_t> tildeKeys[] = {
      {1, scan::Home}, {2, scan::Ins}, {3, scan::Del}, {4, scan::End}, {5, scan::PgUp}, {6, scan::PgDn},
      {7, scan::Home}, {8, scan::End}, {11, scan::F1}, {12, scan::F2}, {13, scan::F3},  {14, scan::F4},
      {15, scan::F5},  {17, scan::F6}, {18, scan::F7}, {19, scan::F8}, {20, scan::F9},  {21, scan::F10},
  };
  for (auto [n, s] : tildeKeys) {
    std::string num = text::concat({"[", std::to_string(n)});
    add(num + "~", s);
    if (isFunctionKey(s)) continue;  // Shift and Ctrl with F keys are other keys on the PC
    add(num + ";2~", s);
    add(num + "$", s);
    add(num + ";5~", ctrlOf(s));
    add(num + ";6~", ctrlOf(s));
    add(num + "^", ctrlOf(s));
  }

  // F1-F4 of xterm and vt100 (PF1-PF4), F1-F5 of the Linux console.
  const uint8_t f[] = {scan::F1, scan::F2, scan::F3, scan::F4, scan::F5};
  for (int i = 0; i < 4; ++i) add(std::string("O") + static_cast<char>('P' + i), f[i]);
  for (int i = 0; i < 5; ++i) add(std::string("[[") + static_cast<char>('A' + i), f[i]);

  // rxvt: Shift+arrows as lower-case CSI letters, Ctrl+arrows as SS3 ones.
  const std::pair<char, uint8_t> rxvtArrows[] = {{'a', scan::Up},
                                                 {'b', scan::Down},
                                                 {'c', scan::Right},
                                                 {'d', scan::Left}};
  for (auto [c, s] : rxvtArrows) {
    add(std::string("[") + c, s);
    add(std::string("O") + c, ctrlOf(s));
  }

  // The numeric keypad in application mode types its characters.
  addChar("OM", '\r');
  for (char d = '0'; d <= '9'; ++d) addChar(std::string("O") + static_cast<char>('p' + (d - '0')), d);
  const std::pair<char, char> keypad[] = {{'n', '.'}, {'m', '-'}, {'k', '+'}, {'l', ','},
                                          {'j', '*'}, {'o', '/'}, {'X', '='}};
  for (auto [c, ch] : keypad) addChar(std::string("O") + c, ch);
  return out;
}

KeyDecoder::KeyDecoder(text::CodePage page, std::span<const KeyBinding> terminal) : page_(page) {
  std::map<std::string, KeyEvent> all;
  for (const KeyBinding& b : fallbackBindings()) all[b.sequence] = b.event;
  for (const KeyBinding& b : terminal)
    if (b.sequence.size() >= 2 && b.sequence.size() <= kMaxSequence && b.sequence[0] == static_cast<char>(kEsc))
      all[b.sequence] = b.event;
  table_.reserve(all.size());
  for (auto& [seq, ev] : all) table_.push_back({seq, ev});
}

KeyEvent KeyDecoder::nextEvent() {
  if (events_.empty()) return {};
  KeyEvent e = events_.front();
  events_.pop_front();
  return e;
}

int KeyDecoder::takeBeeps() {
  int n = beeps_;
  beeps_ = 0;
  return n;
}

void KeyDecoder::feed(uint8_t byte) {
  if (utf8Need_ > 0)
    utf8Byte(byte);
  else if (!seq_.empty())
    escapeByte(byte);
  else
    start(byte);
}

void KeyDecoder::start(uint8_t byte) {
  switch (byte) {
    case kEsc:
      seq_.assign(1, static_cast<char>(kEsc));
      grammar_ = Grammar::Esc;
      return;
    case 0x00:  // Ctrl+@ (Ctrl+Space): the PC gives it as an extended key
      emit(KeyEvent::extended(3));
      return;
    case 0x7F:  // terminals differ in what Backspace sends
    case 0x08: emit(KeyEvent::character(plain::Backspace)); return;
    case '\r':
    case '\n': emit(KeyEvent::character(plain::Enter)); return;
    default: break;
  }
  if (byte >= 0x80)
    beginUtf8(byte);
  else
    emit(KeyEvent::character(byte));
}

void KeyDecoder::resetSequence() {
  seq_.clear();
  grammar_ = Grammar::Esc;
  overlong_ = false;
  bestLength_ = 0;
}

void KeyDecoder::replay(const std::string& bytes) {
  for (char c : bytes) feed(static_cast<uint8_t>(c));
}

// Follows the shape of escape sequences, so that a sequence no table knows
// is still read to its end and dropped whole.
KeyDecoder::Step KeyDecoder::grammarStep(uint8_t byte) {
  switch (grammar_) {
    case Grammar::Esc:
      if (byte == '[') {
        grammar_ = Grammar::Csi;
        return Step::More;
      }
      if (byte == 'O') {
        grammar_ = Grammar::Ss3;
        return Step::More;
      }
      if (byte < 0x20 || byte == 0x7F) return Step::EscThenByte;  // Esc, then another key
      if (byte >= 0x80) return Step::AltCharacter;
      return Step::Complete;  // Alt with a plain character
    case Grammar::Csi:
      if (seq_.size() == 2 && byte == '[') {  // Linux console F keys: ESC [ [ letter
        grammar_ = Grammar::CsiBracket;
        return Step::More;
      }
      if (byte == '$') return Step::Complete;  // rxvt ends shifted keys with '$'
      if (byte >= 0x20 && byte <= 0x3F) return Step::More;
      if (byte >= 0x40 && byte <= 0x7E) return Step::Complete;
      return Step::Broken;
    case Grammar::CsiBracket: return byte >= 0x20 && byte <= 0x7E ? Step::Complete : Step::Broken;
    case Grammar::Ss3:
      if (byte >= 0x30 && byte <= 0x3F) return Step::More;
      if (byte >= 0x40 && byte <= 0x7E) return Step::Complete;
      return Step::Broken;
  }
  return Step::Broken;
}

void KeyDecoder::escapeByte(uint8_t byte) {
  Step step = grammarStep(byte);
  if (step == Step::EscThenByte) {
    resetSequence();
    emit(KeyEvent::character(plain::Esc));
    feed(byte);
    return;
  }
  if (step == Step::AltCharacter) {
    resetSequence();
    utf8Swallow_ = true;
    beginUtf8(byte);
    return;
  }
  if (!overlong_) {
    seq_.push_back(static_cast<char>(byte));
    auto it = std::lower_bound(table_.begin(), table_.end(), seq_,
                               [](const KeyBinding& b, const std::string& s) { return b.sequence < s; });
    bool exact = it != table_.end() && it->sequence == seq_;
    auto after = exact ? std::next(it) : it;
    bool longer = after != table_.end() && after->sequence.starts_with(seq_);
    if (exact && !longer) {
      KeyEvent e = it->event;
      resetSequence();
      emit(e);
      return;
    }
    if (longer) {
      if (exact) {
        bestLength_ = seq_.size();
        bestEvent_ = it->event;
      }
      return;
    }
    if (bestLength_ > 0) {  // a longer known key did not come: the shorter one it was
      std::string rest = seq_.substr(bestLength_);
      KeyEvent e = bestEvent_;
      resetSequence();
      emit(e);
      replay(rest);
      return;
    }
    if (seq_.size() >= kMaxSequence) overlong_ = true;
  }
  switch (step) {
    case Step::More: return;
    case Step::Broken:  // the byte is not part of it: drop what came, then read the byte afresh
      resetSequence();
      feed(byte);
      return;
    default:  // an unknown key, dropped whole
      resetSequence();
      return;
  }
}

void KeyDecoder::timeout() {
  if (utf8Need_ > 0) failUtf8();
  if (seq_.empty()) return;
  if (seq_.size() == 1) {
    resetSequence();
    emit(KeyEvent::character(plain::Esc));
    return;
  }
  if (bestLength_ > 0) {
    std::string rest = seq_.substr(bestLength_);
    KeyEvent e = bestEvent_;
    resetSequence();
    emit(e);
    replay(rest);
    timeout();
    return;
  }
  resetSequence();  // an unfinished sequence: dropped
}

void KeyDecoder::beginUtf8(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Need_ = 1;
    utf8Value_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Need_ = 2;
    utf8Value_ = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Need_ = 3;
    utf8Value_ = lead & 0x07;
  } else {  // a stray continuation byte or a byte UTF-8 never uses
    failUtf8();
    return;
  }
  utf8Length_ = utf8Need_ + 1;
}

void KeyDecoder::failUtf8() {
  utf8Need_ = 0;
  if (!utf8Swallow_) ++beeps_;
  utf8Swallow_ = false;
}

void KeyDecoder::utf8Byte(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {  // the character broke off: the byte starts something new
    failUtf8();
    feed(byte);
    return;
  }
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Need_ == 0) finishUtf8();
}

void KeyDecoder::finishUtf8() {
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t v = utf8Value_;
  bool valid = v >= kSmallest[utf8Length_] && (v < 0xD800 || v > 0xDFFF) && v <= 0x10FFFF;
  if (!valid) {
    failUtf8();
    return;
  }
  if (utf8Swallow_) {
    utf8Swallow_ = false;
    return;
  }
  // A character the page lacks, or one the page keeps among its control
  // glyphs (typing it must not act as a control key), gives a beep.
  int b = text::fromUnicode(page_, v);
  if (b < 0x20 || b == 0x7F)
    ++beeps_;
  else
    emit(KeyEvent::character(static_cast<uint8_t>(b)));
}

}  // namespace console
