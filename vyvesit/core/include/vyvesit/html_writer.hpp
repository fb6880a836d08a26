#pragma once
// The round as one self-contained HTML page (UTF-8, inline CSS, no
// script, no other file), readable on a phone and printable: the
// ranking, each competitor's boards, and every board with its hands,
// double-dummy table and par, and its traveller, all linked together.

#include <string>

#include "vyvesit/publication.hpp"

namespace vyvesit {

std::string writeHtml(const Publication& p);

// Text for HTML: valid UTF-8 with &, <, > and " escaped.
std::string htmlText(std::string_view text);

}  // namespace vyvesit
