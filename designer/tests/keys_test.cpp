/*
 * Checks how readCommandKey turns console input into one Key. Each test scripts keys into a
 * HeadlessBackend, wraps it in a Console and compares the Key returned with the one expected.
 * Plain characters, extended keys and two-key Ctrl+Q or Ctrl+K commands all come back through that
 * one call, and key::None stands for input that makes no command.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/keys.hpp"

using namespace talvo::ui;

TEST(ReadCommandKey, FoldsPlainExtendedAndTwoKeyCommands) {
  struct Case {
    const char* script;
    Key key;
    uint8_t code;  // its code in the key tables
  };
  // Different inputs may fold to one Key: <End>, <Ctrl+Q>d and <Ctrl+Q><Ctrl+D> all give key::End
  // with code 192.
  const Case cases[] = {
      {"a", key::ch('a'), 'a'},
      {"<Enter>", key::Enter, 13},
      {"<xE9>", key::ch(uint8_t{0xE9}), 0xE9},
      {"<F1>", key::F1, 172},
      {"<F10>", key::F10, 181},
      {"<Home>", key::Home, 184},
      {"<Up>", key::Up, 185},
      {"<PgUp>", key::PgUp, 186},
      {"<Left>", key::Left, 188},
      {"<Right>", key::Right, 190},
      {"<End>", key::End, 192},
      {"<Down>", key::Down, 193},
      {"<PgDn>", key::PgDn, 194},
      {"<Ins>", key::Ins, 195},
      {"<Del>", key::Del, 196},
      {"<Ctrl+Left>", key::CtrlLeft, 228},
      {"<Ctrl+Right>", key::CtrlRight, 229},
      {"<Ctrl+End>", key::CtrlEnd, 230},
      {"<Ctrl+PgDn>", key::CtrlPgDn, 231},
      {"<Ctrl+Home>", key::CtrlHome, 232},
      {"<Ctrl+PgUp>", key::CtrlPgUp, 245},
      {"<Ctrl+Q>C", key::CtrlPgDn, 231},
      {"<Ctrl+Q>d", key::End, 192},
      {"<Ctrl+Q><Ctrl+D>", key::End, 192},
      {"<Ctrl+Q>e", key::CtrlHome, 232},
      {"<Ctrl+Q>R", key::CtrlPgUp, 245},
      {"<Ctrl+Q>s", key::Home, 184},
      {"<Ctrl+Q>X", key::CtrlEnd, 230},
      {"<Ctrl+Q>y", key::CtrlQY, 187},
      {"<Ctrl+Q>a", key::None, 0},
      {"<Ctrl+Q><Up>", key::None, 0},
      {"<Ctrl+K>D", key::CtrlKD, 191},
      {"<Ctrl+K>d", key::CtrlKD, 191},
      {"<Ctrl+K><Ctrl+D>", key::CtrlKD, 191},
      {"<Ctrl+K><Ctrl+X>", key::CtrlKX, 189},
      {"<Ctrl+K>x", key::None, 0},  // only the Ctrl form
      {"<Ctrl+K>q", key::None, 0},
  };
  for (const auto& c : cases) {
    console::HeadlessBackend backend(c.script);
    console::Console con(backend);
    const Key k = readCommandKey(con);
    // The code alone can't identify a key: Up and the character 0xB9 both have code 185, so the
    // Key is compared as well.
    EXPECT_EQ(k, c.key) << c.script;
    EXPECT_EQ(key::codeOf(k), c.code) << c.script;
    // A refused pair such as <Ctrl+Q>a must use up its second key too, or that key would be read
    // as the next command.
    EXPECT_EQ(backend.keysLeft(), 0u) << c.script;
  }
}

TEST(ReadCommandKey, ScanCodeThreeAndUnknownScanCodesGiveNone) {
  console::HeadlessBackend backend;
  console::Console con(backend);
  // An extended key is read as 0 and its scan code; feed both through the script.
  backend.addKeys("<x00><x03><x00><x90>");
  // This call must consume both the 0 and the 3; a 3 left behind would be the next call's first
  // byte.
  EXPECT_EQ(readCommandKey(con), key::None);
  EXPECT_EQ(readCommandKey(con), key::None);
}

// A character whose byte is the code of a function key in the key tables
// (the code page's symbols and box drawing from 172 on) stays a character.
TEST(ReadCommandKey, EveryByteIsItsOwnCharacter) {
  // An int counter lets the loop end; a uint8_t would wrap from 255 to 0 and never fail the test.
  for (int b = 32; b <= 255; ++b) {
    char script[8];
    std::snprintf(script, sizeof script, "<x%02X>", b);
    console::HeadlessBackend backend(script);
    console::Console con(backend);
    const Key k = readCommandKey(con);
    EXPECT_EQ(k, key::ch(static_cast<uint8_t>(b))) << script;
    EXPECT_EQ(key::codeOf(k), b) << script;
  }
}
