#pragma once
// JMENA.TXT, the competitors' names the director prepares: a line per
// competitor, its number (leading blanks allowed), a blank and the name.
// The first line carrying a number wins; a number no line carries has an
// empty name.  Any file is read without failing: lines may end in CR LF,
// LF or CR alone, names are cut to 39 characters, and characters the
// printout cannot show are written as plain letters where they have one
// ("Novák" in UTF-8 gives "Novak") and as "?" otherwise.

#include <map>
#include <string>
#include <string_view>

namespace scorer {

inline constexpr const char* kNamesFile = "JMENA.TXT";
inline constexpr size_t kNameMax = 39;

class NamesFile {
 public:
  NamesFile() = default;
  explicit NamesFile(std::string_view content);
  // The name of the competitor, empty when the file has none.
  std::string nameOf(int number) const;
  // The same name with its letters as written (UTF-8), for outputs that
  // can show them: 39 characters at most, bytes that are no UTF-8 and
  // control characters as "?", tabs as blanks.
  std::string writtenNameOf(int number) const;

 private:
  std::map<int, std::string> names_;
  std::map<int, std::string> writtenNames_;
};

// The text as single-byte ASCII for a printout: valid UTF-8 letters lose
// their accents, other bytes above 127 and control characters become "?",
// tabs become blanks.
std::string printableText(std::string_view text);
// The text as valid UTF-8: what printableText would make "?" stays "?",
// valid letters are kept.
std::string utf8Text(std::string_view text);

}  // namespace scorer
