/*
 * Condenses the heads of description files into fixed-width catalog lines, and parses such lines
 * back into entries that can be selected and listed. buildCatalogText passes each file that has
 * bytes to catalogLine and collects the refused ones with a reason; readCatalogText undoes the
 * format. Writer and reader must agree on every column width, because nothing in a line marks
 * where a field ends.
 */
#include "talvo/catalog.hpp"

#include "talvo/description.hpp"
#include "talvo/movement.hpp"
#include "talvo/text_reader.hpp"
#include "text/columns.hpp"
#include "text/concat.hpp"
#include "text/lines.hpp"

namespace talvo {

namespace {

// After the name field: " P", tables, rounds, two blanks, the title.
constexpr size_t kTailWidth = 2 + 4 + 4 + 2 + kCatalogTitleWidth;

bool numberAtStart(std::string_view line, int& value) {
  TextReader r(line);
  return r.readNumber(value);
}

std::string padded(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::optional<std::string> catalogLine(std::string_view fileName, std::string_view bytes, std::string* reason) {
  auto leftOut = [&](std::string_view why, int line = 0) -> std::optional<std::string> {
    if (reason != nullptr)
      *reason = line == 0 ? std::string(why) : text::concat({"radek ", std::to_string(line), ": ", why});
    return std::nullopt;
  };
  // A line end in the name would split the catalog line.
  for (char c : fileName)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') return leftOut(cat::kControlInName);
  TextReader in(text::withoutByteOrderMark(bytes));
  if (in.atEnd()) return leftOut(mdf::kTruncated, 1);
  std::string title = padded(in.readLine(), kCatalogTitleWidth);
  for (int i = 2; i <= 4; ++i) {
    if (in.atEnd()) return leftOut(mdf::kTruncated, i);
    in.skipLine();
  }
  if (in.atEnd()) return leftOut(mdf::kTruncated, 5);
  std::string_view kindLine = in.readLine();
  char kind = kindLine.empty() ? ' ' : kindLine.front();
  int counts[2] = {0, 0};  // tables (line 6) and listed rounds (line 7)
  for (int i = 0; i < 2; ++i) {
    const int line = 6 + i;
    if (in.atEnd()) return leftOut(mdf::kTruncated, line);
    if (!numberAtStart(in.readLine(), counts[i])) return leftOut(mdf::kNumberExpected, line);
    // Each count keeps a blank before it in its four columns.
    if (counts[i] < 0 || counts[i] > 999) return leftOut(cat::kCountOutOfRange, line);
  }
  std::string line = text::leftAligned(fileName, kCatalogNameWidth) + " ";
  line += std::string(" ") + kind + text::num(counts[0], 4) + text::num(counts[1], 4) + "  " + title + "\r\n";
  return line;
}

CatalogText buildCatalogText(const std::vector<DescriptionSource>& files) {
  CatalogText out;
  for (const DescriptionSource& f : files) {
    // Starts as the read failure, which stands when there are no bytes; catalogLine overwrites it
    // only when it refuses.
    std::string reason = f.unreadable;
    std::optional<std::string> line = f.bytes ? catalogLine(f.fileName, *f.bytes, &reason) : std::nullopt;
    if (line)
      out.text += *line;
    else
      out.leftOut.push_back({f.fileName, reason});
  }
  return out;
}

// One malformed line refuses the whole text, not just that entry.
std::optional<std::vector<CatalogEntry>> readCatalogText(std::string_view text) {
  std::vector<CatalogEntry> entries;
  for (std::string_view line : text::splitLines(text)) {
    if (line.size() < kCatalogNameWidth + 1 + kTailWidth) return std::nullopt;
    // The tail is measured from the right end, so a file name wider than its column still parses.
    const size_t nameWidth = line.size() - kTailWidth;
    std::string_view tail = line.substr(nameWidth);
    CatalogEntry e;
    e.fileName = std::string(line.substr(0, nameWidth));
    if (e.fileName.back() != ' ') return std::nullopt;
    while (!e.fileName.empty() && e.fileName.back() == ' ') e.fileName.pop_back();
    if (e.fileName.empty() || tail[0] != ' ') return std::nullopt;
    e.pairs = tail[1] == 'P';
    // Tail columns: 0 blank, 1 kind, 2-5 tables, 6-9 rounds, 10-11 blank, title from 12 with its
    // padding kept.
    if (!numberAtStart(tail.substr(2, 4), e.tables) || !numberAtStart(tail.substr(6, 4), e.rounds)) return std::nullopt;
    if (tail.substr(10, 2) != "  ") return std::nullopt;
    e.title = std::string(tail.substr(12));
    entries.push_back(std::move(e));
  }
  return entries;
}

// A wanted count of 0 matches any value: 7 tables and 0 rounds selects every pairs entry with 7
// tables. Marks from an earlier call are overwritten, and individual movements are never selected.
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
  return text::leftAligned(shownFileName(entry.fileName), kCatalogNameWidth) + " " +
         std::string(std::string_view(entry.title).substr(0, kListTitleWidth));
}

bool isDescriptionFileName(std::string_view fileName) {
  // Something must stand before the extension, so ".mdf" alone is refused.
  if (fileName.size() < 5) return false;
  std::string_view ext = fileName.substr(fileName.size() - 4);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return ext[0] == '.' && upper(ext[1]) == 'M' && upper(ext[2]) == 'D' && upper(ext[3]) == 'F';
}

}  // namespace talvo
