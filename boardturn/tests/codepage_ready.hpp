#pragma once
// Tests of Czech letters need the Kamenicky table of the console layer.

#include "console/codepage.hpp"

namespace boardturn::sample {

inline bool kamenickyTableReady() { return console::toUnicode(console::CodePage::Kamenicky, 0x87) == U'\u010D'; }

#define SKIP_WITHOUT_KAMENICKY_TABLE()                                                   \
  do {                                                                                   \
    if (!::boardturn::sample::kamenickyTableReady())                                     \
      GTEST_SKIP() << "the console layer has no Kamenicky table yet (0x87 is not c-caron)"; \
  } while (0)

}  // namespace boardturn::sample
