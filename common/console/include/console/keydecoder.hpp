#pragma once
// Turns the bytes a terminal sends into the programs' keys: plain
// characters in the program's code page, or extended keys with their PC
// scan codes.  A pure state machine fed one byte at a time, so every
// terminal family can be tested without a terminal.
//
// Escape sequences come from the terminal's own description (terminfo,
// passed in) and from a built-in table of the sequences of xterm,
// tmux/screen, rxvt, the Linux console and vt100; the longest known
// sequence wins.  Escape sequences that name no key the programs know are
// swallowed whole.  A lone Esc is only known as such when nothing follows
// it for a while: the caller calls timeout() then.  UTF-8 characters are
// mapped into the code page; a character the page lacks gives a beep and
// no key.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/codepage.hpp"
#include "console/keys.hpp"

namespace console {

// One escape sequence and the key it stands for.
struct KeyBinding {
  std::string sequence;
  KeyEvent event;
};

// A terminfo key capability (such as "kf1" or "kLFT5") and its key.
struct TerminfoKey {
  const char* capability;
  uint8_t scanCode;
};
// The capabilities the decoder takes from the terminal's description.
std::span<const TerminfoKey> terminfoKeys();
// Looks each of terminfoKeys() up (lookup returns nullptr when the
// terminal has none) and returns the escape sequences found.
std::vector<KeyBinding> terminfoBindings(const std::function<const char*(const char*)>& lookup);
// The built-in sequences of the common terminal families.
std::vector<KeyBinding> fallbackBindings();

// How long to wait after a lone Esc (or an unfinished sequence) before
// calling timeout().
constexpr int kEscapeTimeoutMs = 50;

class KeyDecoder {
 public:
  // Terminal bindings take precedence over the built-in ones.
  explicit KeyDecoder(text::CodePage page, std::span<const KeyBinding> terminal = {});

  void feed(uint8_t byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<uint8_t>(c));
  }
  // Nothing arrived for kEscapeTimeoutMs: a held Esc becomes the Esc key,
  // an unfinished sequence or character is dropped.
  void timeout();
  // True while bytes are held that need more bytes or a timeout.
  bool waitingForMore() const { return !seq_.empty() || utf8Need_ > 0; }

  bool hasEvent() const { return !events_.empty(); }
  KeyEvent nextEvent();  // KeyEvent::Kind::None when there is none
  // Beeps owed for typed characters the code page lacks and for bytes
  // that are not UTF-8; reading clears the count.
  int takeBeeps();

 private:
  enum class Grammar : uint8_t { Esc, Csi, CsiBracket, Ss3 };
  enum class Step : uint8_t { More, Complete, Broken, EscThenByte, AltCharacter };

  void start(uint8_t byte);
  void escapeByte(uint8_t byte);
  void utf8Byte(uint8_t byte);
  void beginUtf8(uint8_t lead);
  void finishUtf8();
  Step grammarStep(uint8_t byte);
  void emit(KeyEvent e) { events_.push_back(e); }
  void resetSequence();
  void replay(const std::string& bytes);
  void failUtf8();

  text::CodePage page_;
  std::vector<KeyBinding> table_;  // sorted by sequence, one entry a sequence
  std::deque<KeyEvent> events_;
  int beeps_ = 0;

  // The escape sequence being read.
  std::string seq_;
  Grammar grammar_ = Grammar::Esc;
  bool overlong_ = false;  // too long to be a known key: only the grammar counts
  size_t bestLength_ = 0;  // a known sequence that a longer one might extend
  KeyEvent bestEvent_{};

  // The UTF-8 character being read.
  int utf8Need_ = 0;
  int utf8Length_ = 0;
  char32_t utf8Value_ = 0;
  bool utf8Swallow_ = false;  // Alt with a character: read it whole, deliver nothing
};

}  // namespace console
