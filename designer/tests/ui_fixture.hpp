#pragma once
// A designer toolkit on the headless console, built from the designer's
// own window table.

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/screens.hpp"
#include "talvo/ui/window_toolkit.hpp"

namespace talvo::ui::testing {

struct HeadlessUi {
  explicit HeadlessUi(std::string_view keys = {}) : backend(keys) { initWindowTable(tk); }

  // Replaces window w's text; '\r' ends a line.
  void setText(int w, std::string_view text) {
    tk.clearWindowText(w);
    for (char c : text) tk.writeWindowChar(w, static_cast<uint8_t>(c));
    tk.rewindWindowText(w);
    tk.takeWindowError();
  }
  // Fills the whole screen with a pattern in which every cell differs from
  // its neighbours, so a cell restored to the wrong place shows.
  void fillScreenWithPattern() {
    for (int l = 1; l <= console::kLines; ++l)
      for (int c = 1; c <= console::kColumns; ++c)
        con.writeCell(c, l,
                      console::Cell{static_cast<uint8_t>('!' + (c * 7 + l * 13) % 90),
                                    static_cast<uint8_t>((c + l) % 128)});
  }
  std::string row(int line) {
    con.present();
    return backend.line(line);
  }

  console::HeadlessBackend backend;
  console::Console con{backend};
  WindowToolkit tk{con};
};

}  // namespace talvo::ui::testing
