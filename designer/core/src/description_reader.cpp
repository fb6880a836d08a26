/*
 * Parses a movement description from text into a Movement, or refuses it with a message and a line
 * number. Reader goes forward through the text once: the head fixes the sizes, the body fills the
 * seating by type, then come the absent list and, for a cyclic movement, the skip round.
 * Competitors and sets get indexes in order of first appearance, and the two next-index fields
 * carry that numbering through all steps. Any fault throws Refusal, which readDescription turns
 * into a failed result.
 */
#include <string>

#include "movefile/movement_file.hpp"
#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "talvo/text_reader.hpp"
#include "text/lines.hpp"

namespace talvo {

namespace {

// Thrown by Reader::fail and caught in readDescription. It only views its message, so the text
// must outlive the throw.
struct Refusal {
  std::string_view message;
};

class Reader {
 public:
  // A byte-order mark (a file saved as UTF-8 by an editor) is no part of the title.
  explicit Reader(std::string_view bytes) : in_(text::withoutByteOrderMark(bytes)) {}

  // The order of steps matters: the body readers rely on the counts and boards per round stored
  // from the head, and the absent list can only name competitors the body has introduced.
  void read(DescriptionRead& out) {
    Movement& m = out.movement;
    m_ = &m;
    setTitle(m, in_.readLine());
    int version = number();
    in_.skipLine();
    // A file of another version is still read; the difference is only reported, and the movement
    // takes the program's own version.
    out.otherVersion = version != kProgramVersion;
    m.programVersion = kProgramVersion;
    in_.skipLine();
    char type = firstChar();
    m.pairs = firstChar() == 'P';
    int tables = numberOnLine();
    int listedRounds = numberOnLine();
    int listedSets = numberOnLine();
    int boardsPerSet = numberOnLine();
    in_.skipLine();
    // A section letter the movement file and the scorer can take.
    char section = firstChar();
    if (section >= 'a' && section <= 'z') section = static_cast<char>(section - 'a' + 'A');
    if (section < 'A' || section > 'Z') fail(mdf::kBadSection, 11);
    m.sectionLetter = section;
    in_.skipLine();
    in_.skipLine();
    // Head lines 6 to 9 hold the counts.
    auto countLine = [](bool tablesBad, bool roundsBad, bool setsBad) {
      return tablesBad ? 6 : roundsBad ? 7 : setsBad ? 8 : 9;
    };
    // Checked before the split below, where a board count of 0 would pass as divisible by 3.
    if (tables < 1 || listedRounds < 1 || listedSets < 1 || boardsPerSet < 1)
      fail(mdf::kTooSmall, countLine(tables < 1, listedRounds < 1, listedSets < 1));

    // A split-round file lists one round for each group of 2 or 3 played. Three is tried first: 6
    // boards give 3 rounds of 2, 8 boards give 2 rounds of 4, and 7 boards are refused. Rounds and
    // sets grow by the same factor, so 5 listed rounds of 6 boards become 15.
    int extra = 0;
    if (type == 'R') {
      if (boardsPerSet % 3 == 0)
        extra = 2;
      else if (boardsPerSet % 2 == 0)
        extra = 1;
      else
        fail(mdf::kBadSplit, 9);
    }
    int rounds = listedRounds * (extra + 1);
    int sets = listedSets * (extra + 1);
    const bool tooManyTables = tables > kMaxTables || competitorCountFor(tables, m.pairs) > kMaxCompetitors;
    // Must precede the narrowing casts and all table filling below. When several counts are too
    // big, the earliest head line is reported.
    if (tooManyTables || rounds > kMaxRounds || sets > kMaxSets)
      fail(mdf::kTooBig, countLine(tooManyTables, rounds > kMaxRounds, sets > kMaxSets));
    m.tableCount = static_cast<int16_t>(tables);
    m.competitorCount = static_cast<int16_t>(competitorCountFor(tables, m.pairs));
    m.roundCount = static_cast<int16_t>(rounds);
    m.setCount = static_cast<int16_t>(sets);
    m.boardsPerSet = static_cast<int16_t>(boardsPerSet);
    m.extraRoundsPerGroup = static_cast<int16_t>(extra);
    m.boardsPerRound = static_cast<int16_t>(boardsPerSet / (extra + 1));

    switch (type) {
      case 'C':
        m.descriptionType = DescriptionType::Cyclic;
        readFirstRoundAndCycles();
        break;
      case 'G':
        m.descriptionType = DescriptionType::General;
        readRounds();
        break;
      case 'R':
        m.descriptionType = DescriptionType::SplitRound;
        readRounds();
        break;
      default: fail(mdf::kUnknownType, 4);
    }
    readAbsentList();
    if (m.descriptionType == DescriptionType::Cyclic) {
      in_.skipLine();
      in_.skipLine();
      int afterRound = number();
      // Beyond any round a movement can have it is a slip, not "no skip".
      if (afterRound < 0 || afterRound > kMaxRounds) fail(mdf::kBadSkip);
      // Stored one higher than in the file, so 0 (no skip) becomes 1; the writer subtracts the 1
      // again.
      m.skipRound = static_cast<int16_t>(afterRound + 1);
      // Runs once round 1, both successor cycles and the skip round are all set, as the file lists
      // no later round of a cyclic movement.
      deriveRounds(m);
    }
    // General and split-round files name a competitor in every column even for pairs. Those South
    // and West entries are cleared only now, because in a split round the South entry becomes East
    // of the next round.
    if (m.pairs)
      for (int t = 1; t <= m.tableCount; ++t)
        for (int r = 1; r <= m.roundCount; ++r) {
          m.cell(t, r).south = 0;
          m.cell(t, r).west = 0;
        }
    m.exists = true;
    m.saved = true;
  }

  int line() const { return faultLine_; }

 private:
  // A fault found in a number lies on the line of that number.
  [[noreturn]] void fail(std::string_view message) { fail(message, numberLine_); }
  // Records the line before throwing, since the exception carries only the message.
  [[noreturn]] void fail(std::string_view message, int line) {
    faultLine_ = line;
    throw Refusal{message};
  }

  int number() {
    int v = 0;
    bool read = in_.readNumber(v);
    // Set before the test, so a failed read also has a line. Every call moves it, so a value must
    // be checked before the next number is read if fail is to name the right line.
    numberLine_ = in_.line();
    if (!read) fail(in_.atEnd() ? mdf::kTruncated : mdf::kNumberExpected);
    return v;
  }
  // A head line that starts with its number.
  int numberOnLine() {
    int v = number();
    in_.skipLine();
    return v;
  }
  char firstChar() {
    if (in_.atEnd()) fail(mdf::kTruncated);
    return in_.readFirstChar();
  }

  // Returns an index, not the number: if the first competitors read are 12 and 5, they become 1
  // and 2. In a cyclic description each competitor sits once in round 1, so meeting a number again
  // is a fault there, while round lists repeat numbers freely.
  int findOrAddCompetitor(bool cyclic) {
    int n = number();
    if (n < 1 || n > movefile::kMaxCompetitor) fail(mdf::kCompetitorOutOfRange);
    for (int k = 1; k < nextCompetitor_; ++k)
      if (m_->competitor(k).number == n) {
        if (cyclic) fail(mdf::kAmbiguousCompetitor);
        return k;
      }
    if (nextCompetitor_ > m_->competitorCount) fail(mdf::kTooManyCompetitors);
    Competitor& c = m_->competitor(nextCompetitor_);
    c = Competitor{};
    c.number = static_cast<int16_t>(n);
    return nextCompetitor_++;
  }

  // A set covers boardsPerRound boards from its first. With 3 boards, a set from 4 covers 4-6, and
  // a later one from 6 is refused as overlapping. The two zeros leave the set unlinked, which the
  // cycle checks depend on.
  int newSet(int first) {
    int last = first + m_->boardsPerRound - 1;
    if (last > kMaxBoardNumber) fail(mdf::kBoardOutOfRange);
    for (int s = 1; s < nextSet_; ++s)
      if (m_->boardSet(s).firstBoard <= last && first <= m_->boardSet(s).lastBoard) fail(mdf::kOverlappingSets);
    if (nextSet_ > m_->setCount) fail(mdf::kTooManySets);
    BoardSet& set = m_->boardSet(nextSet_);
    set = BoardSet{static_cast<int16_t>(first), static_cast<int16_t>(last), 0, 0};
    return nextSet_++;
  }

  // Matches first boards only; a board from the middle of a known set goes on to newSet and fails
  // there as an overlap.
  int findOrAddSet() {
    int board = number();
    if (board < 1 || board > kMaxBoardNumber) fail(mdf::kBoardOutOfRange);
    for (int s = 1; s < nextSet_; ++s)
      if (m_->boardSet(s).firstBoard == board) return s;
    return newSet(board);
  }

  int knownCompetitor() {
    int k = findCompetitorByNumber(*m_, number());
    if (k == 0) fail(mdf::kUnknownCompetitor);
    return k;
  }

  void seat(int index, int table, int round) {
    m_->competitor(index).tableInRound[round - 1] = static_cast<uint8_t>(table);
  }

  void readFirstRoundAndCycles() {
    Movement& m = *m_;
    bool tableRead[kMaxTables + 1] = {};
    for (int i = 0; i < m.tableCount; ++i) {
      int t = number();
      // Tables may come in any order, but each exactly once.
      if (t < 1 || t > m.tableCount || tableRead[t]) fail(mdf::kBadTable);
      tableRead[t] = true;
      SeatingCell& cell = m.cell(t, 1);
      // The calls follow the column order of the file. For pairs the South and West columns are
      // blank and those seats stay 0.
      cell.north = static_cast<uint8_t>(findOrAddCompetitor(true));
      if (!m.pairs) cell.south = static_cast<uint8_t>(findOrAddCompetitor(true));
      cell.east = static_cast<uint8_t>(findOrAddCompetitor(true));
      if (!m.pairs) cell.west = static_cast<uint8_t>(findOrAddCompetitor(true));
      for (uint8_t k : {cell.north, cell.south, cell.east, cell.west})
        if (k != 0) seat(k, t, 1);
      cell.boardSet = static_cast<uint8_t>(findOrAddSet());
      in_.skipLine();
    }
    for (int i = 0; i < 3; ++i) in_.skipLine();

    // Board order: the sets along their successors, the first repeated at the end.
    int start = findOrAddSet();
    int previous = start;
    // With three sets starting at 1, 4 and 7 the line reads "1 4 7 1": 4 gets predecessor 1, 7
    // gets 4, and the closing 1 gets 7. A set named twice already has a predecessor and is
    // refused.
    for (int i = 0; i < m.setCount; ++i) {
      int d = findOrAddSet();
      if (m.boardSet(d).predecessor != 0) fail(mdf::kBadBoardMove);
      m.boardSet(d).predecessor = static_cast<int16_t>(previous);
      previous = d;
    }
    // The order line must name exactly the movement's sets, one resting in
    // round 1 included, and close the cycle where it began.
    if (nextSet_ - 1 != m.setCount || previous != start) fail(mdf::kBadBoardMove);
    // Turns the predecessors round into successors; a set without a predecessor, or two sets
    // sharing one, breaks the cycle.
    for (int i = 1; i <= m.setCount; ++i) {
      int f = m.boardSet(i).predecessor;
      if (f == 0 || m.boardSet(f).successor != 0) fail(mdf::kBadBoardMove);
      m.boardSet(f).successor = static_cast<int16_t>(i);
    }
    in_.skipLine();
    in_.skipLine();

    // Player cycles, one a line, each closed by its first number.
    int count = 0;
    // Runs until every competitor is linked. "1 2 3 1" links three, and "5 5" is one who stays
    // put.
    while (count < m.competitorCount) {
      int s = knownCompetitor();
      int previousCompetitor = s;
      int k = 0;
      do {
        k = knownCompetitor();
        ++count;
        // Also bounds the inner loop: each turn links a new competitor or refuses, so a cycle that
        // never returns to its start cannot run on.
        if (m.competitor(k).predecessor != 0) fail(mdf::kBadCompetitorMove);
        m.competitor(k).predecessor = static_cast<uint16_t>(previousCompetitor);
        previousCompetitor = k;
      } while (k != s);
      in_.skipLine();
    }
    // Every competitor has exactly one predecessor by now, so the links can be reversed without a
    // test.
    for (int k = 1; k <= m.competitorCount; ++k)
      m.competitor(m.competitor(k).predecessor).successor = static_cast<uint16_t>(k);
  }

  // Reads the first round of each group and derives the others from it. A general description has
  // groups of one round, so nothing is derived there.
  void readRounds() {
    Movement& m = *m_;
    const int group = m.extraRoundsPerGroup + 1;
    for (int a = 1; a <= m.roundCount; a += group) {
      for (int i = 0; i < 3; ++i) in_.skipLine();
      for (int j = 1; j <= m.tableCount; ++j) {
        number();  // the table number: the line order gives the table
        SeatingCell& cell = m.cell(j, a);
        cell.north = static_cast<uint8_t>(findOrAddCompetitor(false));
        cell.south = static_cast<uint8_t>(findOrAddCompetitor(false));
        cell.east = static_cast<uint8_t>(findOrAddCompetitor(false));
        cell.west = static_cast<uint8_t>(findOrAddCompetitor(false));
        cell.boardSet = static_cast<uint8_t>(findOrAddSet());
        seatAll(cell, j, a);
        in_.skipLine();
      }
      for (int g = 1; g < group; ++g) {
        for (int j = 1; j <= m.tableCount; ++j) {
          // Each derived round builds on the one before. From N1 S2 E3 W4 the next round is N1 S3
          // E2 W4 and the third N1 S4 E2 W3, so 1 partners 2, 3 and 4 in turn.
          const SeatingCell old = m.cell(j, a + g - 1);
          SeatingCell& next = m.cell(j, a + g);
          if (g == 1) {  // North and West stay; South and East change places
            // The braces fill the seats in the declared order of SeatingCell; reordering its
            // fields would change who sits where.
            next = SeatingCell{old.north, old.south, old.east, old.west, 0};
          } else {  // North and East stay; West and South change places
            next = SeatingCell{old.north, old.east, old.west, old.south, 0};
          }
          // The group's rounds share the listed boards: 6 boards from 1 in three rounds give 1-2,
          // 3-4 and 5-6. A set already created by another table or round is reused, as newSet
          // would refuse it as overlapping.
          int board = m.boardSet(old.boardSet).firstBoard + m.boardsPerRound;
          int s = findSetByBoardSoFar(board);
          next.boardSet = static_cast<uint8_t>(s != 0 ? s : newSet(board));
          seatAll(next, j, a + g);
        }
      }
    }
  }

  // FindSetByBoard among the sets read so far (the set count is the
  // declared one, and sets beyond those read are still empty).
  int findSetByBoardSoFar(int board) {
    for (int s = 1; s < nextSet_; ++s)
      if (m_->boardSet(s).firstBoard <= board && board <= m_->boardSet(s).lastBoard) return s;
    return 0;
  }

  // Has no test for empty seats, so all four must hold a competitor, as they do in readRounds.
  void seatAll(const SeatingCell& cell, int table, int round) {
    for (uint8_t k : {cell.north, cell.south, cell.east, cell.west}) seat(k, table, round);
  }

  // One number a line, ended by a number of 0 or less. Text that stops before that is refused as
  // truncated.
  void readAbsentList() {
    in_.skipLine();
    in_.skipLine();
    for (;;) {
      int n = number();
      in_.skipLine();
      if (n <= 0) break;
      int k = findCompetitorByNumber(*m_, n);
      if (k == 0) fail(mdf::kBadAbsent);
      m_->competitor(k).present = false;
    }
  }

  TextReader in_;
  Movement* m_ = nullptr;
  int numberLine_ = 1;
  int faultLine_ = 0;
  // The next free index, one past the last in use. Counting starts at 1 because 0 marks an empty
  // seat or a missing link.
  int nextCompetitor_ = 1;
  int nextSet_ = 1;
};

}  // namespace

// A refusal never hands out a half-filled movement: the start-up movement takes its place, with
// the message and line beside it.
DescriptionRead readDescription(std::string_view bytes) {
  DescriptionRead out;
  Reader reader(bytes);
  try {
    reader.read(out);
    out.ok = true;
  } catch (const Refusal& r) {
    out.ok = false;
    out.error = std::string(r.message);
    out.line = reader.line();
    out.movement = startUpMovement();
  }
  return out;
}

}  // namespace talvo
