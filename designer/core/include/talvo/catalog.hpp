#pragma once
// The catalog TALVO.CAT: one line for every description file of the
// folder, with its name, pairs or individual, tables, listed rounds and
// the first 80 characters of its title, so the director can find a
// movement by its size.  Built from and read from bytes in memory; the
// folder and the screen are the caller's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

inline constexpr std::string_view kCatalogFileName = "TALVO.CAT";
inline constexpr int kCatalogNameWidth = 12;
inline constexpr int kCatalogTitleWidth = 80;
inline constexpr int kListTitleWidth = 60;

struct CatalogEntry {
  std::string fileName;  // the whole name, trailing blanks dropped
  std::string title;     // 80 characters, padded with blanks
  bool pairs = false;
  int tables = 0;
  int rounds = 0;  // listed rounds (line 7)
  bool selected = false;
  friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

// Why a description file gives no catalog line, after its name.
namespace cat {
inline constexpr std::string_view kControlInName = "v nazvu je ridici znak.";
inline constexpr std::string_view kCountOutOfRange = "Pocet musi byt 0 az 999.";
inline constexpr std::string_view kFolder = "je to slozka.";
inline constexpr std::string_view kNoRegularFile = "neni obycejny soubor.";
}  // namespace cat

// The catalog line of one description file (CR LF included), or nothing
// when the file's head does not give one (lines 6 and 7 must start with
// numbers from 0 to 999) or its name holds a control character; then
// *reason, when given, says why ("radek 6: Na radku chybi cislo.").  A
// byte-order mark before the title is passed over.  A name longer than
// 12 characters is written whole, followed by one blank; the columns after
// it keep their widths.
std::optional<std::string> catalogLine(std::string_view fileName, std::string_view bytes,
                                       std::string* reason = nullptr);

// One description file found in the folder: its bytes, or nothing when it
// could not be read (a folder with the extension, no permission), and then
// why.
struct DescriptionSource {
  std::string fileName;
  std::optional<std::string> bytes;
  std::string unreadable = {};
};

// A file the catalog leaves out, and why.
struct LeftOut {
  std::string fileName;
  std::string reason;
  friend bool operator==(const LeftOut&, const LeftOut&) = default;
};

struct CatalogText {
  std::string text;
  std::vector<LeftOut> leftOut;  // files that give no catalog line
};

CatalogText buildCatalogText(const std::vector<DescriptionSource>& files);

// Every entry of a catalog, or nothing when a line does not follow the
// layout (the caller builds the catalog again).
std::optional<std::vector<CatalogEntry>> readCatalogText(std::string_view text);

// Marks the entries a director asked for (0 = any number) among the pairs
// movements and gives how many are selected.
int selectEntries(std::vector<CatalogEntry>& entries, int wantedTables, int wantedRounds);

// The list line of an entry: the name as the screen shows it in 12
// columns (a longer name whole), a blank and the first 60 characters of
// the title.
std::string listLine(const CatalogEntry& entry);

// Whether a name has the description file extension, in any letter case.
bool isDescriptionFileName(std::string_view fileName);

}  // namespace talvo
