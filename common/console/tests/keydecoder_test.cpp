/*
 * Checks how raw terminal bytes become key events. A decoder is fed bytes, holds back whatever
 * could still be the start of something longer, and is told by timeout() that a pause has come and
 * nothing more will follow. Finished events are then taken from its queue, and a beep is counted
 * for input that cannot be typed in the chosen code page. Most tests go through the decode
 * helpers, which feed, signal the pause and drain the queue; those about split input drive the
 * decoder by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/keydecoder.hpp"
#include "text/concat.hpp"

using namespace console;

namespace {

KeyEvent ch(uint8_t c) { return KeyEvent::character(c); }
KeyEvent ext(uint8_t s) { return KeyEvent::extended(s); }

// What one round of input produced: the keys in order, and how many times the decoder asked for a
// beep.
struct Decoded {
  std::vector<KeyEvent> events;
  int beeps = 0;
};

// Feeds the bytes one at a time; a pause (timeout) follows when asked.
Decoded decode(KeyDecoder& d, std::string_view bytes, bool pauseAfter = true) {
  d.feed(bytes);
  // Without the pause a trailing Esc or half a sequence would stay pending and not show in the
  // result.
  if (pauseAfter) d.timeout();
  Decoded out;
  while (d.hasEvent()) out.events.push_back(d.nextEvent());
  out.beeps = d.takeBeeps();
  return out;
}

Decoded decode(std::string_view bytes, text::CodePage page = text::CodePage::Cp437) {
  // A new decoder for each call, so nothing pending from one case can leak into the next.
  KeyDecoder d(page);
  return decode(d, bytes);
}

// Turns events into short text so that a failed comparison prints readably: the character 'a'
// becomes "C97 " and the extended code 3 becomes "X3 ".
std::string show(const std::vector<KeyEvent>& events) {
  std::string s;
  for (const KeyEvent& e : events)
    s += text::concat({e.kind == KeyEvent::Kind::Extended ? "X" : "C", std::to_string(e.code), " "});
  return s;
}

// The bytes are a std::string rather than a C string because one case contains a zero byte.
struct Case {
  const char* family;
  std::string bytes;
  std::vector<KeyEvent> want;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Decoded got = decode(c.bytes);
    std::string printable;
    // Esc is spelled out, as a raw one in a failure message would act on the terminal showing it.
    for (char b : c.bytes) printable += b == '\x1b' ? std::string("ESC") : std::string(1, b);
    EXPECT_EQ(show(got.events), show(c.want)) << c.family << ": " << printable;
    // No case in these tables may beep, not even the sequences that are swallowed: beeps are for
    // characters that cannot be typed.
    EXPECT_EQ(got.beeps, 0) << c.family << ": " << printable;
  }
}

}  // namespace

// In the longer forms the number after the semicolon is the modifier: 5 is Ctrl, which picks a
// separate scan code, and 2 is Shift, which here gives the plain key.
TEST(KeyDecoder, XtermSequences) {
  runCases({
      {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4)}},
      {"xterm",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {ext(scan::F5), ext(scan::F6), ext(scan::F7), ext(scan::F8), ext(scan::F9), ext(scan::F10)}},
      {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left)}},
      {"xterm keypad mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
       {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left), ext(scan::Home), ext(scan::End)}},
      {"xterm",
       "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {ext(scan::Home), ext(scan::End), ext(scan::Ins), ext(scan::Del), ext(scan::PgUp), ext(scan::PgDn)}},
      {"xterm ctrl",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
       {ext(scan::CtrlLeft), ext(scan::CtrlRight), ext(scan::CtrlHome), ext(scan::CtrlEnd), ext(scan::CtrlPgUp),
        ext(scan::CtrlPgDn)}},
      {"xterm shift is the plain key",
       "\x1b[1;2A\x1b[1;2D\x1b[5;2~",
       {ext(scan::Up), ext(scan::Left), ext(scan::PgUp)}},
      {"old xterm ctrl", "\x1bO5D\x1b[5C", {ext(scan::CtrlLeft), ext(scan::CtrlRight)}},
  });
}

// Terminals disagree about the same key: Home is ESC [ 1 ~ for tmux, ESC [ 7 ~ for rxvt and ESC [
// H for xterm. The Linux console puts a second [ before the letter; if that bracket were taken as
// the end of the sequence, the letter would be typed as a key.
TEST(KeyDecoder, TmuxScreenRxvtLinuxAndVt100Sequences) {
  runCases({
      {"tmux/screen",
       "\x1b[1~\x1b[4~\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       {ext(scan::Home), ext(scan::End), ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4)}},
      {"tmux/screen", "\x1b[1;5D\x1b[6;5~\x1b[5;5~", {ext(scan::CtrlLeft), ext(scan::CtrlPgDn), ext(scan::CtrlPgUp)}},
      {"rxvt",
       "\x1b[7~\x1b[8~\x1bOd\x1bOc",
       {ext(scan::Home), ext(scan::End), ext(scan::CtrlLeft), ext(scan::CtrlRight)}},
      {"rxvt ctrl",
       "\x1b[5^\x1b[6^\x1b[7^\x1b[8^",
       {ext(scan::CtrlPgUp), ext(scan::CtrlPgDn), ext(scan::CtrlHome), ext(scan::CtrlEnd)}},
      {"rxvt shift", "\x1b[a\x1b[d\x1b[3$", {ext(scan::Up), ext(scan::Left), ext(scan::Del)}},
      {"linux console",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4), ext(scan::F5)}},
      {"linux console",
       "\x1b[1~\x1b[4~\x1b[2~\x1b[3~",
       {ext(scan::Home), ext(scan::End), ext(scan::Ins), ext(scan::Del)}},
      {"vt100 keypad", "\x1bOq\x1bOp\x1bOn\x1bOM\x1bOm", {ch('1'), ch('0'), ch('.'), ch(13), ch('-')}},
  });
}

// Both backspace bytes become 8 and both line ends become 13, so programs need to know one code
// for each. A zero byte cannot pass as a character, because a read of 0 announces an extended key;
// the test builds it with a count since a plain literal would end at the zero.
TEST(KeyDecoder, ControlKeysBackspaceAndEnter) {
  runCases({
      {"backspace as DEL and as BS", "\x7f\x08", {ch(8), ch(8)}},
      {"enter as CR and as LF", "\r\n", {ch(13), ch(13)}},
      {"ctrl keys arrive as themselves",
       "\x11\x13\x1a\x03\x19\x0b\x0e\x17\t",
       {ch(17), ch(19), ch(26), ch(3), ch(25), ch(11), ch(14), ch(23), ch(9)}},
      {"ctrl+@ is the PC's extended 3, never a bare 0", std::string(1, '\0'), {ext(3)}},
      {"printable ASCII", "aZ ~", {ch('a'), ch('Z'), ch(' '), ch('~')}},
  });
}

TEST(KeyDecoder, LoneEscNeedsThePause) {
  KeyDecoder d(text::CodePage::Cp437);
  // An Esc byte may be the key itself or the start of a sequence, and just the time that follows
  // can tell. Until then the decoder holds it, reports that it is waiting and offers no event.
  d.feed(0x1b);
  EXPECT_FALSE(d.hasEvent());
  EXPECT_TRUE(d.waitingForMore());
  d.timeout();
  ASSERT_TRUE(d.hasEvent());
  EXPECT_EQ(d.nextEvent(), ch(27));
  EXPECT_FALSE(d.waitingForMore());

  // Esc pressed twice quickly, or Esc followed by Enter in one read, are two keys.
  EXPECT_EQ(show(decode("\x1b\x1b").events), show({ch(27), ch(27)}));
  EXPECT_EQ(show(decode("\x1b\r").events), show({ch(27), ch(13)}));
  // The second Esc cannot continue the first, so the first becomes a key and the second starts the
  // arrow's sequence.
  EXPECT_EQ(show(decode("\x1b\x1b[A").events), show({ch(27), ext(scan::Up)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsWithoutTimeout) {
  KeyDecoder d(text::CodePage::Cp437);
  // A read may end anywhere inside a sequence. The part that came is kept, and as no pause is
  // signalled, the rest completes it to a single Ctrl+Left.
  d.feed("\x1b[1;");
  EXPECT_FALSE(d.hasEvent());
  d.feed("5D");
  EXPECT_EQ(d.nextEvent(), ext(scan::CtrlLeft));
  EXPECT_FALSE(d.waitingForMore());
}

// The 'a' after a sequence proves both sides: no byte of the sequence is typed, and nothing beyond
// its end is eaten. It stands in a separate literal because a hex escape takes in every hex digit
// that follows, so \xa9 and a would run together. Sequences cut off by the pause vanish without a
// key.
TEST(KeyDecoder, AltAndUnknownSequencesAreSwallowedWhole) {
  runCases({
      {"alt+x",
       "\x1bx"
       "a",
       {ch('a')}},
      {"alt+é",
       "\x1b\xc3\xa9"
       "a",
       {ch('a')}},
      {"shift+tab",
       "\x1b[Z"
       "a",
       {ch('a')}},
      {"ctrl+up has no PC code here",
       "\x1b[1;5A"
       "a",
       {ch('a')}},
      {"alt+left",
       "\x1b[1;3D"
       "a",
       {ch('a')}},
      {"shift+F1 and F11, F12",
       "\x1b[1;2P\x1b[23~\x1b[24~"
       "a",
       {ch('a')}},
      {"unknown SS3",
       "\x1bOz"
       "a",
       {ch('a')}},
      {"unknown linux",
       "\x1b[[Z"
       "a",
       {ch('a')}},
      {"mouse-like report with many parameters",
       "\x1b[<0;12;5M"
       "a",
       {ch('a')}},
      {"unfinished sequence at the pause", "\x1b[1;5", {}},
      {"alt+[ at the pause", "\x1b[", {}},
  });
}

TEST(KeyDecoder, BrokenSequenceGivesBackTheByteThatBrokeIt) {
  // A control byte or an Esc in the middle of a sequence ends it; the byte is a key of its own.
  EXPECT_EQ(show(decode("\x1b[1\r").events), show({ch(13)}));
  EXPECT_EQ(show(decode("\x1b[1\x1b[B").events), show({ext(scan::Down)}));
}

TEST(KeyDecoder, RunawaySequenceIsDroppedAndDecodingGoesOn) {
  // The sequence is far longer than any real key's, yet it is discarded right up to its closing ~.
  // Giving up midway would type the remaining digits as keys.
  std::string bytes = "\x1b[" + std::string(5000, '1') + "~" + "q";
  EXPECT_EQ(show(decode(bytes).events), show({ch('q')}));
}

TEST(KeyDecoder, Utf8MapsIntoTheCodePage) {
  Decoded k = decode("\xc3\xa9\xc5\x99", text::CodePage::Kamenicky);  // é ř
  EXPECT_EQ(show(k.events), show({ch(0x82), ch(0xA9)}));
  EXPECT_EQ(k.beeps, 0);

  Decoded c = decode("\xc3\xa9\xc5\x99", text::CodePage::Cp437);  // ř is not in CP437
  // The character missing from the page gives no event but one beep, and the one before it is
  // typed as usual.
  EXPECT_EQ(show(c.events), show({ch(0x82)}));
  EXPECT_EQ(c.beeps, 1);

  Decoded box = decode("\xe2\x95\x94", text::CodePage::Cp437);  // ╔
  EXPECT_EQ(show(box.events), show({ch(201)}));

  Decoded euro = decode(
      "\xe2\x82\xac"
      "a",
      text::CodePage::Kamenicky);
  EXPECT_EQ(show(euro.events), show({ch('a')}));
  EXPECT_EQ(euro.beeps, 1);

  // A glyph the page keeps for a control byte must not act as that control key.
  Decoded heart = decode("\xe2\x99\xa5", text::CodePage::Cp437);
  // The heart is glyph 3 in CP437, and 3 is also what Ctrl+C sends, so it gets a beep instead of
  // an event.
  EXPECT_TRUE(heart.events.empty());
  EXPECT_EQ(heart.beeps, 1);
}

TEST(KeyDecoder, Utf8SplitAcrossReads) {
  KeyDecoder d(text::CodePage::Kamenicky);
  // C4 opens a two-byte character, so it has to wait for its second byte just as an Esc waits for
  // the rest of its sequence.
  d.feed(0xc4);
  EXPECT_FALSE(d.hasEvent());
  EXPECT_TRUE(d.waitingForMore());
  d.feed(0x8d);  // č
  EXPECT_EQ(d.nextEvent(), ch(0x87));
  EXPECT_FALSE(d.waitingForMore());
}

// The counts show what is taken as one mistake. E0 80 AF, a three-byte spelling of the slash, is
// well formed in length and beeps once as a whole, while in C0 AF each byte is wrong by itself and
// beeps separately. ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000, neither of them a
// character.
TEST(KeyDecoder, InvalidUtf8BeepsAndTypesNothing) {
  struct Bad {
    const char* what;
    std::string bytes;
    int beeps;
  };
  const Bad cases[] = {
      {"stray continuation", "\x80", 1},          {"byte UTF-8 never uses", "\xff\xfe", 2},
      {"overlong slash", "\xc0\xaf", 2},  // C0 is never a lead byte, AF a stray continuation
      {"overlong three-byte", "\xe0\x80\xaf", 1}, {"surrogate", "\xed\xa0\x80", 1},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 1}, {"cut short at the pause", "\xc3", 1},
  };
  for (const Bad& b : cases) {
    Decoded got = decode(b.bytes);
    EXPECT_TRUE(got.events.empty()) << b.what << ": " << show(got.events);
    EXPECT_EQ(got.beeps, b.beeps) << b.what;
  }
  // A character cut short by a plain key: the key still arrives.
  Decoded cut = decode(
      "\xc3"
      "a");
  EXPECT_EQ(show(cut.events), show({ch('a')}));
  EXPECT_EQ(cut.beeps, 1);
}

TEST(KeyDecoder, TerminfoSequencesAddToAndOverrideTheBuiltInOnes) {
  // A terminal whose F1 sends a sequence no built-in table has, whose Home
  // is ESC [ 1 ~ as usual, and whose Delete sends DEL (decoded as Backspace).
  std::map<std::string, std::string> caps = {
      {"kf1", "\x1b[224z"}, {"khome", "\x1b[1~"}, {"kdch1", "\x7f"}, {"kend", "\x1b[4~"}, {"kf2", "\x1b[H"}};
  auto bindings = terminfoBindings([&](const char* name) -> const char* {
    auto it = caps.find(name);
    // A null pointer tells the caller that the terminal has no such key.
    return it == caps.end() ? nullptr : it->second.c_str();
  });
  // Five capabilities are given, and the DEL of kdch1 is dropped, which leaves four. Kept, it
  // would have turned Backspace into Delete.
  EXPECT_EQ(bindings.size(), 4u);  // DEL is not an escape sequence
  KeyDecoder d(text::CodePage::Cp437, bindings);
  // One decoder shows all the effects: F1 comes from the new binding, ESC [ H is now F2 where the
  // built-in table says Home, and ESC [ A is still Up from that table.
  EXPECT_EQ(show(decode(d, "\x1b[224z\x1b[1~\x7f\x1b[H\x1b[A").events),
            show({ext(scan::F1), ext(scan::Home), ch(8), ext(scan::F2), ext(scan::Up)}));
}

TEST(KeyDecoder, LongestMatchWinsOverAShorterKnownSequence) {
  // A terminal whose description makes ESC O a key of its own: ESC O A must still be Up.
  std::vector<KeyBinding> odd = {{"\x1bO", ext(scan::F10)}};
  KeyDecoder d(text::CodePage::Cp437, odd);
  // ESC O is already a complete key here but also begins longer ones, so the decoder must wait for
  // the next byte before it settles on F10.
  EXPECT_EQ(show(decode(d, "\x1bOA").events), show({ext(scan::Up)}));
  // The shorter key stands when the longer one does not come...
  EXPECT_EQ(show(decode(d, "\x1bOz").events), show({ext(scan::F10), ch('z')}));
  // ...and at the pause.
  EXPECT_EQ(show(decode(d, "\x1bO").events), show({ext(scan::F10)}));
}
