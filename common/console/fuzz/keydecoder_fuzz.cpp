// Arbitrary terminal input through the key decoder: it must never crash,
// hang or hold bytes after a pause, and never hand out a plain key 0 (the
// programs would take it for the start of an extended key).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/keydecoder.hpp"

using console::KeyDecoder;
using console::KeyEvent;

namespace {

void drain(KeyDecoder& d) {
  while (d.hasEvent()) {
    KeyEvent e = d.nextEvent();
    if (e.kind == KeyEvent::Kind::Char && e.code == 0) std::abort();
    if (e.kind != KeyEvent::Kind::Char && e.kind != KeyEvent::Kind::Extended) std::abort();
  }
  d.takeBeeps();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the code page and how often a pause comes.
  uint8_t control = data[0];
  KeyDecoder d(control & 1 ? text::CodePage::Kamenicky : text::CodePage::Cp437);
  size_t pauseEvery = (control >> 1) & 15;
  for (size_t i = 1; i < size; ++i) {
    d.feed(data[i]);
    if (pauseEvery != 0 && i % pauseEvery == 0) {
      d.timeout();
      if (d.waitingForMore()) std::abort();
    }
    drain(d);
  }
  d.timeout();
  if (d.waitingForMore()) std::abort();
  drain(d);
  return 0;
}
