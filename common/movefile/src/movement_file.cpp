/*
 * Reads and writes movement files as text held in memory. readMovement splits the text into lines,
 * insists on a mark line first and then has one BlockReader take block after block; the reader
 * keeps its position between calls and puts finished blocks, or the failure, straight into the
 * shared ReadResult. A block ends at the next mark line, which is consumed with it, or at the end
 * of the text, which also ends the load. The first fault stops the load and drops the blocks
 * already read. The formatting functions build on one another, from single lines up to whole
 * blocks.
 */
#include "movefile/movement_file.hpp"

#include <optional>

#include "text/columns.hpp"
#include "text/lines.hpp"
#include "text/whole_number.hpp"

namespace movefile {

namespace {

constexpr const char* kPlayerNote = "Chyba pri cteni cisla hrace : ";
constexpr const char* kOutOfRange = "hodnota mimo interval <0,999>";
constexpr const char* kRelayNote = "Chyba pri cteni paralelniho hrani: ";
constexpr const char* kSectionNote = "Nespravne oznaceni sekce ve stridani : ";
constexpr const char* kBoardNote = "Chyba v cisle krabice";
constexpr const char* kBoardRangeNote = "Nespravne cislo krabice ve stridani : ";
constexpr const char* kTooManyNote = "Vice nez 19 sestav ve stridani pro krabici : ";
constexpr const char* kTableNote = "Chyba pri cteni cisla stolu : ";
constexpr const char* kRoundNote = "Chyba pri cteni cisla kola : ";
constexpr size_t kShownToken = 10;  // a note shows at most this much of a bad number

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Columns first..last (from 1) of a line; shorter where the line ends.
std::string_view columns(std::string_view line, size_t first, size_t last) {
  // substr throws when it starts past the end, so a line that stops before the field gives an
  // empty slice instead; a field cut in the middle gives just the columns there are.
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// A whole number filling the slice: leading blanks, an optional sign,
// digits, nothing after them.  Slices are at most a few columns wide, so
// the value always fits.
std::optional<int> wholeNumber(std::string_view slice) {
  if (auto v = text::wholeNumber(slice, {.blanksBefore = text::kSpace})) return static_cast<int>(*v);
  return std::nullopt;
}

// Holds references only, so the lines, the options and the result must outlive it. One object
// serves the whole file, because next_ carries the position from one block to the next.
class BlockReader {
 public:
  BlockReader(const std::vector<std::string_view>& lines, const ReadOptions& options, ReadResult& result)
      : lines_(lines), options_(options), result_(result) {}

  // Reads the block whose mark line has been consumed; next_ is the line
  // after it.  True when the block is complete.
  bool read(bool& endsAtMark) {
    Block block;
    if (!readSection(block) || !readBoard(block)) return false;
    bool firstCompact = true;
    while (next_ < lines_.size()) {
      std::string_view line = lines_[next_++];
      if (line == kMarkLine) {
        result_.blocks.push_back(std::move(block));
        endsAtMark = true;
        return true;
      }
      // A line shorter than three columns, even an empty one, counts as standard and then fails on
      // its missing North number.
      const bool standard = columns(line, 1, 3).find_first_not_of(' ') == std::string_view::npos;
      if (standard) {
        // Round is right-aligned to column 46, so round 1 leaves " 1" in columns 45-46 while 11
        // and 21 leave "11" and "21". The line is dropped before its other fields are checked.
        if (options_.withoutFirstLineUp && columns(line, kRoundColumns.last - 1, kRoundColumns.last) == " 1") continue;
      } else {
        if (!options_.individual) return fail({});
        // Compact lines carry no round, so the first one in each block stands for the first
        // line-up.
        if (options_.withoutFirstLineUp && firstCompact) {
          firstCompact = false;
          continue;
        }
      }
      // Checked after the skips, so lines left out do not count: twenty lines with one dropped
      // still fit a limit of 19.
      if (block.lines.size() == static_cast<size_t>(options_.maxSeatingLines))
        return fail(kTooManyNote + std::to_string(block.board) + sectionLetter(block.section));
      SeatingLine seat;
      if (!(standard ? readStandard(line, seat) : readCompact(line, seat))) return false;
      block.lines.push_back(seat);
    }
    result_.blocks.push_back(std::move(block));
    endsAtMark = false;
    return true;
  }

  size_t next_ = 1;

 private:
  static std::string sectionLetter(int section) { return std::string(1, static_cast<char>(64 + section)); }

  bool fail(std::string note) {
    result_.outcome = ReadOutcome::BlockFailed;
    result_.note = std::move(note);
    result_.line = static_cast<int>(next_);
    return false;
  }

  bool readSection(Block& block) {
    // A missing line is treated as empty and so fails the check below, with the fault reported on
    // the line where the section should have stood.
    std::string_view line = next_ < lines_.size() ? lines_[next_] : std::string_view{};
    ++next_;
    const int section = line.empty() ? 0 : static_cast<unsigned char>(line[0]) - 64;
    if (section < 1 || section > options_.sections) return fail(kSectionNote + std::string(line.substr(0, 1)));
    block.section = section;
    return true;
  }

  bool readBoard(Block& block) {
    std::string_view line = next_ < lines_.size() ? lines_[next_] : std::string_view{};
    ++next_;
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t start = i;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    // The number must stand on its own: "1O (board)" is no board 1.
    if (i == digits || (i < line.size() && !isBlank(line[i]))) return fail(kBoardNote);
    std::string_view token = line.substr(start, i - start);
    // Longer tokens are not converted at all but get the range note, cut to kShownToken
    // characters.
    std::optional<int> board = token.size() <= 4 ? wholeNumber(token) : std::nullopt;
    if (!board || *board < 1 || *board > kMaxBoard)
      return fail(kBoardRangeNote + std::string(token.substr(0, kShownToken)));
    block.board = *board;
    return true;
  }

  bool player(std::string_view line, Columns field, int& out) {
    std::string_view slice = columns(line, field.first, field.last);
    std::optional<int> v = wholeNumber(slice);
    if (!v) return fail(kPlayerNote + std::string(slice));
    if (*v < 1 || *v > kMaxCompetitor) return fail(std::string(kPlayerNote) + kOutOfRange);
    out = *v;
    return true;
  }

  // No range is checked here, unlike for players: a relay of -1 is kept as -1.
  bool relay(std::string_view line, Columns field, int& out) {
    std::string_view slice = columns(line, field.first, field.last);
    std::optional<int> v = wholeNumber(slice);
    if (!v) return fail(kRelayNote + std::string(slice));
    out = *v;
    return true;
  }

  // A table or round number: blank (or cut off) is 0, as the scorer
  // writes; else digits right-aligned as the writers put them, so that
  // "Bez 1. sestavy" (columns 45-46) and the number read never disagree.
  bool place(std::string_view line, Columns field, const char* note, int& out) {
    std::string_view slice = columns(line, field.first, field.last);
    if (slice.find_first_not_of(' ') == std::string_view::npos) {
      out = 0;
      return true;
    }
    std::optional<int> v = wholeNumber(slice);
    // Writing the number back must give the same slice: "    01" reads as 1, which is written "
    // 1", so it fails. A field cut short fails the same way, its slice being narrower than the
    // field.
    if (!v || *v < 0 || *v > kMaxCompetitor || slice != text::num(*v, static_cast<int>(field.width())))
      return fail(note + std::string(slice));
    out = *v;
    return true;
  }

  // The first bad field decides the note, in the order North, East, South, West, relay. In a pairs
  // tournament South and West keep their 0.
  bool readStandard(std::string_view line, SeatingLine& seat) {
    if (!player(line, kNorthColumns, seat.north) || !player(line, kEastColumns, seat.east)) return false;
    if (options_.individual && (!player(line, kSouthColumns, seat.south) || !player(line, kWestColumns, seat.west)))
      return false;
    if (!relay(line, kRelayColumns, seat.relay)) return false;
    if (!options_.tableAndRound) return true;
    return place(line, kTableColumns, kTableNote, seat.table) && place(line, kRoundColumns, kRoundNote, seat.round);
  }

  // Columns 8-10 and those after 21 are ignored.
  bool readCompact(std::string_view line, SeatingLine& seat) {
    return player(line, {1, 3}, seat.north) && player(line, {4, 7}, seat.south) && player(line, {11, 13}, seat.east) &&
           player(line, {14, 17}, seat.west) && relay(line, {18, 21}, seat.relay);
  }

  const std::vector<std::string_view>& lines_;
  const ReadOptions& options_;
  ReadResult& result_;
};

}  // namespace

ReadResult readMovement(std::string_view text, const ReadOptions& options, const ReadProgress& progress) {
  ReadResult result;
  const std::vector<std::string_view> lines = text::splitLines(text);
  if (lines.empty() || lines[0] != kMarkLine) {
    result.outcome = ReadOutcome::NotMovement;
    result.line = 1;
    return result;
  }
  BlockReader reader(lines, options, result);
  // Starts at 1 so that the first block ending at a mark line reports 2.
  int counter = 1;
  for (;;) {
    bool endsAtMark = false;
    if (!reader.read(endsAtMark)) {
      result.blocks.clear();
      return result;
    }
    if (!endsAtMark) return result;
    ++counter;
    if (progress) progress(counter);
  }
}

std::string sectionLine(int section) { return std::string(1, static_cast<char>(64 + section)) + " section"; }

std::string boardLine(int board) { return text::num(board, 2) + std::string(kBoardHeadings); }

std::string seatingLine(const SeatingLine& l) {
  auto field = [](int value, Columns c) { return text::num(value, static_cast<int>(c.width())); };
  // North is padded over columns 1-14, and an int has at most 11 characters, so columns 1-3 stay
  // blank and the reader takes the line as standard.
  std::string out = text::num(l.north, static_cast<int>(kNorthColumns.last));
  out += field(l.south, kSouthColumns);
  out += field(l.east, kEastColumns);
  out += field(l.west, kWestColumns);
  out += field(l.relay, kRelayColumns);
  out += field(l.table, kTableColumns);
  out += field(l.round, kRoundColumns);
  return out;
}

std::string formatBlockHead(int section, int board) {
  std::string out(kMarkLine);
  out += "\r\n";
  out += sectionLine(section);
  out += "\r\n";
  out += boardLine(board);
  out += "\r\n";
  return out;
}

std::string formatSeatingLine(const SeatingLine& l) { return seatingLine(l) + "\r\n"; }

std::string formatMovement(std::span<const Block> blocks) {
  std::string out;
  size_t lines = 0;
  for (const Block& block : blocks) lines += 3 + block.lines.size();
  // The longest usual line is the board line, 47 characters and CR LF; a seating line takes 48 in
  // all.
  out.reserve(lines * 49);
  for (const Block& block : blocks) {
    out += formatBlockHead(block.section, block.board);
    for (const SeatingLine& line : block.lines) out += formatSeatingLine(line);
  }
  return out;
}

}  // namespace movefile
