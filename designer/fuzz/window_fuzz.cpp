// Any window, any stored text and view, any keys: the engine never breaks
// out of its text area and a window with save-under always gives back the
// screen it covered, cell for cell.
//
// Input: window number, flag byte, stored first line and cursor row, the
// text up to a 0 byte, then keys (bytes from 0xE0 on are extended keys).
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "talvo/ui/window_toolkit.hpp"

namespace {

const char* const kExtendedKeys[] = {"<Home>",      "<Up>",         "<PgUp>",     "<Left>",      "<Right>",
                                     "<End>",       "<Down>",       "<PgDn>",     "<Ins>",       "<Del>",
                                     "<Ctrl+Left>", "<Ctrl+Right>", "<Ctrl+End>", "<Ctrl+PgDn>", "<Ctrl+Home>",
                                     "<Ctrl+PgUp>", "<F1>",         "<F10>"};

void require(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo::ui;
  if (size < 4) return 0;
  const int w = data[0] % kWindowCount;
  const uint8_t flags = data[1];
  size_t i = 4;
  std::string text;
  while (i < size && data[i] != 0) text.push_back(static_cast<char>(data[i++]));
  ++i;
  std::string script;
  for (; i < size; ++i) {
    char hex[8];
    if (data[i] >= 0xE0)
      script += kExtendedKeys[(data[i] - 0xE0) % (sizeof kExtendedKeys / sizeof *kExtendedKeys)];
    else
      script += (std::snprintf(hex, sizeof hex, "<x%02X>", data[i]), hex);
  }

  console::HeadlessBackend backend(script);
  console::Console con(backend);
  WindowToolkit tk(con);
  initWindowTable(tk);
  WindowDescriptor& d = tk.window(w);
  d.leaveAtStart = flags & 1;
  d.leaveAtEnd = flags & 2;
  d.leaveWhenFull = flags & 4;
  if (flags & 8) d.startAtTop = false;
  if (!text.empty()) {
    tk.clearWindowText(w);
    for (char c : text) tk.writeWindowChar(w, static_cast<uint8_t>(c));
  }
  if (flags & 16) {
    d.firstLine = data[2];
    d.cursorRow = data[3] & 31;
    d.cursorColumn = data[3] >> 2;
  }
  for (int l = 1; l <= console::kLines; ++l)
    for (int c = 1; c <= console::kColumns; ++c)
      con.writeCell(c, l, console::Cell{static_cast<uint8_t>('a' + (c + l) % 26), static_cast<uint8_t>(c * l)});
  const console::ScreenImage before = con.screen();

  for (int runs = 0; runs < 64; ++runs) {
    bool ended = false;
    try {
      runWindow(tk, w);
    } catch (const console::Terminated&) {
      ended = true;
    }
    require(d.textEnd >= d.areaStart - 1 && d.textEnd <= d.areaEnd);
    require(d.cursorRow >= 1 && d.cursorColumn >= 1);
    if (d.saveUnder) {
      tk.closeWindow(w);
      require(con.screen() == before);
    }
    if (ended) break;
  }
  return 0;
}
