#pragma once
// The frame of every page stolek serves or writes: UTF-8, lang="cs", no
// script and nothing fetched, fields and buttons large enough to tap,
// readable on a phone 390 px wide and at 200 % text size.

#include <string>
#include <string_view>

namespace stolek {

// Text for HTML, every character that could end an element or an
// attribute escaped (the publisher's escaping).
std::string html(std::string_view text);

std::string page(std::string_view title, std::string_view body, std::string_view extraCss = {});

}  // namespace stolek
