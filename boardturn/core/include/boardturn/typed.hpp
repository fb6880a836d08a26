#pragma once
// What the user types into the dialogue: whole numbers and the file name.
// Typed text is in the Kamenicky code page; names on disk are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace boardturn {

// A whole number with an optional sign, blanks around it allowed.  Digits
// beyond the range of int saturate, so a huge number stays huge.  Anything
// else (nothing typed, letters, a second number) gives no number.
std::optional<int> parseWholeNumber(std::string_view text);

// The typed file name up to its first '.': any extension is dropped.
std::string_view withoutExtension(std::string_view typed);

// Typed Kamenicky text as the UTF-8 name the file system uses.
std::string toFileSystemName(std::string_view kamenicky);
// A UTF-8 name from the file system as Kamenicky text for the screen;
// what the code page lacks (or what is not UTF-8) shows as '?'.
std::string toConsoleText(std::string_view utf8);

}  // namespace boardturn
