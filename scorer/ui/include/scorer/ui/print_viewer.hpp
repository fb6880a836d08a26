#pragma once
// Shows a printout on the screen instead of paper: the whole screen, one
// printed line a row, scrolled with the cursor and paging keys; Esc
// leaves and the screen under it comes back.

#include <string>
#include <string_view>
#include <vector>

#include "scorer/ui/forms.hpp"

namespace scorer {

// The printed text split into lines (CR LF, LF or a form feed end a line).
std::vector<std::string> printedLines(std::string_view text);

void showPrintout(Forms& forms, std::string_view text);

}  // namespace scorer
