/*
 * Checks the scripted keyboard that stands in for a real one: how a script's text becomes key
 * events, and how a console behaves when the script runs out.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "console/console.hpp"
#include "console/headless.hpp"

using namespace console;

TEST(KeyScript, ParsesNamesBytesAndPlainText) {
  // <lt> is how a script writes a literal '<'. Ctrl+Q gives 17, as Q is the 17th letter, and a
  // newline gives the same 13 as <Enter>.
  auto keys = parseKeyScript("A<Enter><lt><x9C><Ctrl+Q><Ctrl+Home><F10><SIGTERM>\n");
  std::vector<KeyEvent> want{KeyEvent::character('A'),      KeyEvent::character(13),
                             KeyEvent::character('<'),      KeyEvent::character(0x9C),
                             KeyEvent::character(17),       KeyEvent::extended(scan::CtrlHome),
                             KeyEvent::extended(scan::F10), KeyEvent::terminate(SIGTERM),
                             KeyEvent::character(13)};
  EXPECT_EQ(keys, want);
  EXPECT_THROW(parseKeyScript("<Nope>"), std::invalid_argument);
  EXPECT_THROW(parseKeyScript("<Enter"), std::invalid_argument);
}

TEST(HeadlessBackend, ScriptEndEndsTheProgramInsteadOfHanging) {
  HeadlessBackend backend("q");
  Console con(backend);
  con.write("hello");
  EXPECT_EQ(con.readKey(), 'q');
  // The script held a single key, so a second read would otherwise wait forever.
  EXPECT_THROW(con.readKey(), Terminated);
  EXPECT_EQ(backend.line(1).substr(0, 6), "hello ");
  EXPECT_TRUE(backend.contains("hello"));
  EXPECT_EQ(backend.text().substr(0, 6), "hello\n");
}
