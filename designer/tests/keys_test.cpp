/*
 * Feeds scripted keystrokes through a headless console and checks the single byte that
 * readCommandKey folds them into. Plain characters keep their own code, extended keys become a key
 * constant, and Ctrl+Q or Ctrl+K takes the following key with it. Each case in the table builds
 * its own backend, so no key carries over to the next. Pairs that form no command give 0 but are
 * still consumed whole.
 */
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/keys.hpp"

using namespace talvo::ui;

TEST(ReadCommandKey, FoldsPlainExtendedAndTwoKeyCommands) {
  struct Case {
    const char* script;
    uint8_t code;
  };
  const Case cases[] = {
      {"a", 'a'},
      {"<Enter>", key::Enter},
      {"<xE9>", 0xE9},
      {"<F1>", key::F1},
      {"<F10>", key::F10},
      {"<Home>", key::Home},
      {"<Up>", key::Up},
      {"<PgUp>", key::PgUp},
      {"<Left>", key::Left},
      {"<Right>", key::Right},
      {"<End>", key::End},
      {"<Down>", key::Down},
      {"<PgDn>", key::PgDn},
      {"<Ins>", key::Ins},
      {"<Del>", key::Del},
      {"<Ctrl+Left>", key::CtrlLeft},
      {"<Ctrl+Right>", key::CtrlRight},
      {"<Ctrl+End>", key::CtrlEnd},
      {"<Ctrl+PgDn>", key::CtrlPgDn},
      {"<Ctrl+Home>", key::CtrlHome},
      {"<Ctrl+PgUp>", key::CtrlPgUp},
      {"<Ctrl+Q>C", key::CtrlPgDn},
      {"<Ctrl+Q>d", key::End},
      {"<Ctrl+Q><Ctrl+D>", key::End},
      {"<Ctrl+Q>e", key::CtrlHome},
      {"<Ctrl+Q>R", key::CtrlPgUp},
      {"<Ctrl+Q>s", key::Home},
      {"<Ctrl+Q>X", key::CtrlEnd},
      {"<Ctrl+Q>y", key::CtrlQY},
      {"<Ctrl+Q>a", 0},
      {"<Ctrl+Q><Up>", 0},
      {"<Ctrl+K>D", key::CtrlKD},
      {"<Ctrl+K>d", key::CtrlKD},
      {"<Ctrl+K><Ctrl+D>", key::CtrlKD},
      {"<Ctrl+K><Ctrl+X>", key::CtrlKX},
      {"<Ctrl+K>x", 0},  // only the Ctrl form
      {"<Ctrl+K>q", 0},
  };
  for (const auto& c : cases) {
    console::HeadlessBackend backend(c.script);
    console::Console con(backend);
    EXPECT_EQ(readCommandKey(con), c.code) << c.script;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.script;
  }
}

TEST(ReadCommandKey, ScanCodeThreeAndOversizedCodesGiveZero) {
  console::HeadlessBackend backend;
  console::Console con(backend);
  // An extended key is read as 0 and its scan code; feed both through the script.
  backend.addKeys("<x00><x03><x00><x90>");
  // Each call takes two of the four bytes, the 0 and its scan code, so the order of the two checks
  // matters. Scan code 3 gives 0 although 3 + 113 = 116 would fit a byte.
  EXPECT_EQ(readCommandKey(con), 0);
  EXPECT_EQ(readCommandKey(con), 0);  // 144 + 113 does not fit a byte
}
