#pragma once
// JMENA.TXT, the competitors' names the director prepares: a line per
// competitor, its number (leading blanks allowed), a blank and the name.
// The first line carrying a number wins; a number no line carries has an
// empty name.  Any file is read without failing: lines may end in CR LF,
// LF or CR alone, names are cut to 39 characters, and characters the
// printout cannot show are written as plain letters where they have one
// ("Novák" in UTF-8 gives "Novak") and as "?" otherwise.
//
// A file that is valid UTF-8 is read as UTF-8.  Any other is an old DOS
// file, in the suite's own Kamenicky or in CP852: both decodings are
// tried and the one with fewer characters out of place inside words wins
// (non-letters, capitals inside a word in small letters), Kamenicky on a
// tie.  Byte ranges alone cannot tell them apart: "Růžička" in CP852 uses
// bytes that are all letters in Kamenicky too ("RĎÔiťka").

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scorer {

inline constexpr const char* kNamesFile = "JMENA.TXT";
inline constexpr size_t kNameMax = 39;

enum class NamesEncoding { Utf8, Kamenicky, Cp852 };
// "UTF-8", "Kamenicky", "CP852".
const char* encodingName(NamesEncoding encoding);

class NamesFile {
 public:
  NamesFile() = default;
  // encoding: read the file so whatever it holds; none: as told above.
  explicit NamesFile(std::string_view content, std::optional<NamesEncoding> encoding = std::nullopt);
  NamesEncoding encoding() const { return encoding_; }
  // The numbers whose names hold characters no decoding reads as text
  // (control bytes, bytes that are no UTF-8, box drawing in a DOS file):
  // shown as "?", so the director should be told.
  const std::vector<int>& unreadable() const { return unreadable_; }
  // The name of the competitor, empty when the file has none.
  std::string nameOf(int number) const;
  // The same name with its letters as written (UTF-8), for outputs that
  // can show them: 39 characters at most, bytes that are no UTF-8 and
  // control characters as "?", tabs as blanks.
  std::string writtenNameOf(int number) const;

 private:
  std::map<int, std::string> names_;
  std::map<int, std::string> writtenNames_;
  NamesEncoding encoding_ = NamesEncoding::Utf8;
  std::vector<int> unreadable_;
};

// How a names file that is no UTF-8 is best read (Kamenicky or CP852),
// and UTF-8 for one that is.
NamesEncoding likelyEncoding(std::string_view content);

// The text as single-byte ASCII for a printout: valid UTF-8 letters lose
// their accents, other bytes above 127 and control characters become "?",
// tabs become blanks.
std::string printableText(std::string_view text);
// The text as valid UTF-8: what printableText would make "?" stays "?",
// valid letters are kept.
std::string utf8Text(std::string_view text);

}  // namespace scorer
