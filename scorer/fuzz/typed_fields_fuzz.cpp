// Any keys typed into the scorer's number and text fields: the field
// never writes outside its columns, a text never grows past its length,
// and a number field returns only a value of its type's range (the
// proposal when the director leaves with another key).
//
// Input: field kind, a proposal byte, then keys (bytes from 0xE0 on are
// the editing keys).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/header.hpp"
#include "scorer/ui/forms.hpp"

namespace {

const char* const kEditingKeys[] = {"<Left>", "<Right>", "<Up>",  "<Down>", "<Bksp>", "<Del>",  "<Enter>",
                                    "<Esc>",  "<Home>",  "<End>", "<Tab>",  "<F1>",   "<PgUp>", "<PgDn>"};

void require(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int kPromptRow = 10;
constexpr const char* kPrompt = "Hodnota: ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scorer;
  if (size < 2) return 0;
  const int kind = data[0] % 6;
  const uint8_t proposal = data[1];
  std::string script;
  for (size_t i = 2; i < size; ++i) {
    char hex[8];
    if (data[i] >= 0xE0)
      script += kEditingKeys[(data[i] - 0xE0) % (sizeof kEditingKeys / sizeof *kEditingKeys)];
    else
      script += (std::snprintf(hex, sizeof hex, "<x%02X>", data[i]), hex);
  }
  script += "<Enter>";

  console::HeadlessBackend backend(script);
  console::Console con(backend);
  Forms forms(con);
  // Everything outside the field's row is a marker that must survive.
  for (int l = 1; l <= console::kLines; ++l)
    if (l != kPromptRow)
      for (int c = 1; c <= console::kColumns; ++c) con.writeCell(c, l, console::Cell{'#', 7});
  con.gotoXY(1, kPromptRow);

  const key::KeySet exits{Key::Enter, Key::Esc, Key::Up, Key::Down};
  try {
    switch (kind) {
      case 0: {
        const std::string initial(proposal % 41, 'x');
        std::string t = forms.editText(kPrompt, initial, 40, exits).value;
        require(t.size() <= std::max<size_t>(40, initial.size()));
        break;
      }
      case 1: (void)forms.inputInteger(kPrompt, static_cast<int16_t>(proposal * 131 - 16000), exits); break;
      case 2: {
        int v = forms.inputPairNumber(kPrompt, proposal * 4 % 1000, exits).value;
        require(v >= 0 && v <= kMaxCompetitor);
        break;
      }
      case 3: (void)forms.inputByte(kPrompt, proposal, exits); break;
      case 4: {
        double v = forms.inputReal(kPrompt, proposal / 7.0, exits).value;
        require(std::isfinite(v));
        break;
      }
      case 5: {
        std::string t = forms.editDigits(kPrompt, std::to_string(proposal), 5, exits).value;
        require(t.size() <= 5);
        break;
      }
    }
  } catch (const console::Terminated&) {
  }
  for (int l = 1; l <= console::kLines; ++l)
    if (l != kPromptRow)
      for (int c = 1; c <= console::kColumns; ++c) require(console::cellAt(con.screen(), c, l).ch == '#');
  return 0;
}
