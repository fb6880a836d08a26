// Placeholder tables: replaced by the full CP437 and Kamenicky tables.
#include "console/codepage.hpp"

namespace console {

char32_t toUnicode(CodePage, uint8_t byte) { return byte < 128 ? byte : U'?'; }
int fromUnicode(CodePage, char32_t ch) { return ch < 128 ? static_cast<int>(ch) : -1; }

}  // namespace console
