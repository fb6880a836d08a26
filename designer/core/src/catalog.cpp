/*
 * Builds the catalog of description files, reads it back, and filters and formats its entries. A
 * line is a padded file name followed by a tail of constant width, so the reader measures from the
 * right end and a longer name field still parses. Building and reading therefore depend on the
 * same column offsets and must change together.
 */
#include "talvo/catalog.hpp"

#include "talvo/text_reader.hpp"
#include "text/columns.hpp"
#include "text/lines.hpp"

namespace talvo {

namespace {

// After the name field: " P", tables, rounds, two blanks, the title.
constexpr size_t kTailWidth = 2 + 4 + 4 + 2 + kCatalogTitleWidth;

// Blanks before the number and text after it do not matter: "12 tables" gives 12.
bool numberAtStart(std::string_view line, int& value) {
  TextReader r(line);
  return r.readNumber(value);
}

// Cuts as well as pads, because the tail can be found only if the title has its exact width.
std::string padded(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::optional<std::string> catalogLine(std::string_view fileName, std::string_view bytes) {
  // A line end in the name would split the catalog line.
  for (char c : fileName)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') return std::nullopt;
  TextReader in(bytes);
  std::string title = padded(in.readLine(), kCatalogTitleWidth);
  for (int i = 2; i <= 4; ++i) in.skipLine();
  if (in.atEnd()) return std::nullopt;
  std::string_view kindLine = in.readLine();
  char kind = kindLine.empty() ? ' ' : kindLine.front();
  int tables = 0, rounds = 0;
  if (in.atEnd() || !numberAtStart(in.readLine(), tables)) return std::nullopt;
  if (in.atEnd() || !numberAtStart(in.readLine(), rounds)) return std::nullopt;
  // Each count keeps a blank before it in its four columns.
  if (tables < 0 || tables > 999 || rounds < 0 || rounds > 999) return std::nullopt;
  std::string line = text::leftAligned(fileName, kCatalogNameWidth) + " ";
  // A pairs movement of 8 tables and 7 rounds gives " P   8   7  " and then the title.
  line += std::string(" ") + kind + text::num(tables, 4) + text::num(rounds, 4) + "  " + title + "\r\n";
  return line;
}

// Files without bytes and files catalogLine refuses are named in leftOut; the others keep their
// order.
CatalogText buildCatalogText(const std::vector<DescriptionSource>& files) {
  CatalogText out;
  for (const DescriptionSource& f : files) {
    std::optional<std::string> line = f.bytes ? catalogLine(f.fileName, *f.bytes) : std::nullopt;
    if (line)
      out.text += *line;
    else
      out.leftOut.push_back(f.fileName);
  }
  return out;
}

// One malformed line refuses the whole catalog.
std::optional<std::vector<CatalogEntry>> readCatalogText(std::string_view text) {
  std::vector<CatalogEntry> entries;
  for (std::string_view line : text::splitLines(text)) {
    if (line.size() < kCatalogNameWidth + 1 + kTailWidth) return std::nullopt;
    const size_t nameWidth = line.size() - kTailWidth;
    std::string_view tail = line.substr(nameWidth);
    CatalogEntry e;
    e.fileName = std::string(line.substr(0, nameWidth));
    // This blank parts the name from the tail; without it the columns are not where they are
    // expected.
    if (e.fileName.back() != ' ') return std::nullopt;
    while (!e.fileName.empty() && e.fileName.back() == ' ') e.fileName.pop_back();
    if (e.fileName.empty() || tail[0] != ' ') return std::nullopt;
    e.pairs = tail[1] == 'P';
    if (!numberAtStart(tail.substr(2, 4), e.tables) || !numberAtStart(tail.substr(6, 4), e.rounds)) return std::nullopt;
    if (tail.substr(10, 2) != "  ") return std::nullopt;
    // Offset 12 is the sum of the fields before the title: 2 + 4 + 4 + 2. The padding stays in the
    // title.
    e.title = std::string(tail.substr(12));
    entries.push_back(std::move(e));
  }
  return entries;
}

// A wanted count of 0 accepts any value. Each entry's flag is set anew, so an earlier selection
// does not survive.
int selectEntries(std::vector<CatalogEntry>& entries, int wantedTables, int wantedRounds) {
  int count = 0;
  for (CatalogEntry& e : entries) {
    e.selected = (wantedRounds == 0 || wantedRounds == e.rounds) && (wantedTables == 0 || wantedTables == e.tables) &&
                 e.pairs;
    if (e.selected) ++count;
  }
  return count;
}

std::string listLine(const CatalogEntry& entry) {
  return text::leftAligned(entry.fileName, kCatalogNameWidth) + " " +
         std::string(std::string_view(entry.title).substr(0, kListTitleWidth));
}

bool isDescriptionFileName(std::string_view fileName) {
  // Five characters leave at least one before the extension: "a.mdf" passes, ".mdf" does not.
  if (fileName.size() < 5) return false;
  std::string_view ext = fileName.substr(fileName.size() - 4);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return ext[0] == '.' && upper(ext[1]) == 'M' && upper(ext[2]) == 'D' && upper(ext[3]) == 'F';
}

}  // namespace talvo
