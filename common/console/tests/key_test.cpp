// The suite's keys as folded from the console's key events.
#include <gtest/gtest.h>

#include "console/key.hpp"

using console::Key;
using console::KeyEvent;
namespace key = console::key;

TEST(Key, EveryCharacterButEnterAndEscStaysItself) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int c = 0; c <= 255; ++c) {
    const Key k = key::fromEvent(KeyEvent::character(static_cast<uint8_t>(c)));
    if (c == 13)
      EXPECT_EQ(k, Key::Enter);
    else if (c == 27)
      EXPECT_EQ(k, Key::Esc);
    else
      EXPECT_EQ(key::charOf(k), c) << c;
  }
}

TEST(Key, ScanCodesAndNamedKeysGoBothWays) {
  // The test walks the table itself, so an entry added there is checked in both directions without
  // a change here.
  for (const auto& [code, named] : key::kScanCodes) {
    EXPECT_EQ(key::fromEvent(KeyEvent::extended(code)), named) << int(code);
    EXPECT_EQ(key::scanCodeOf(named), code) << int(code);
    EXPECT_FALSE(key::charOf(named).has_value());
  }
  // Scan codes without a named key, and terminate events, fold to None instead of passing for some
  // character.
  EXPECT_EQ(key::fromEvent(KeyEvent::extended(3)), Key::None);
  EXPECT_EQ(key::fromEvent(KeyEvent::extended(144)), Key::None);
  EXPECT_EQ(key::fromEvent(KeyEvent::terminate(15)), Key::None);
  EXPECT_FALSE(key::scanCodeOf(Key::Enter).has_value());
  EXPECT_FALSE(key::scanCodeOf(key::ch('a')).has_value());
}
