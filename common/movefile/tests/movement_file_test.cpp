// The movement file: every check of the reader, both line forms, leaving
// out the first line-up, and the writer's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movefile/movement_file.hpp"

using namespace movefile;

namespace {

const std::string kMark(kMarkLine);

// Takes the section as a letter, not a number, so that headings the reader must refuse, such as
// 'a', can be built too. A one-digit board gets a leading blank, as boardLine writes it.
std::string head(char letter, int board) {
  std::string b = std::to_string(board);
  if (b.size() < 2) b = " " + b;
  return kMark + "\r\n" + letter + " section\r\n" + b + std::string(kBoardHeadings) + "\r\n";
}

// A standard seating line with its CR LF.
std::string seat(int n, int s, int e, int w, int relay = 0, int table = 0, int round = 0) {
  return formatSeatingLine(SeatingLine{n, s, e, w, relay, table, round});
}

// A line with text written over it from a column (from 1) on.
std::string patched(std::string line, size_t column, std::string_view text) {
  // Replaces as many characters as it puts in, so later columns and the CR LF keep their places.
  // Six characters from column 41 end exactly at column 46.
  line.replace(column - 1, text.size(), text);
  return line;
}

// Fields left out keep their defaults: 19 seating lines and no Table or Round columns. Two
// sections let the tests use both A and B.
ReadOptions pairs(int sections = 2) { return ReadOptions{sections, false, false}; }
ReadOptions individual(int sections = 1) { return ReadOptions{sections, true, false}; }
// Works on a copy, so the options passed in can still be used without the skip.
ReadOptions withoutFirst(ReadOptions o) {
  o.withoutFirstLineUp = true;
  return o;
}

// One bad file with the exact result expected; line is the 1-based line of the fault.
struct Failing {
  const char* name;
  std::string text;
  ReadOptions options;
  ReadOutcome outcome;
  std::string note;
  int line;
};

TEST(MovementRead, EveryCheckRefusesWithItsNote) {
  const std::string ok = seat(1, 0, 2, 0);
  std::string twenty = head('A', 5);
  for (int i = 1; i <= 20; ++i) twenty += seat(i, 0, i + 100, 0);
  const Failing cases[] = {
      {"empty file", "", pairs(), ReadOutcome::NotMovement, "", 1},
      {"26 zeros", kMark.substr(1) + "\r\n" + "A section\r\n", pairs(), ReadOutcome::NotMovement, "", 1},
      {"mark with a blank after it", kMark + " \r\n", pairs(), ReadOutcome::NotMovement, "", 1},
      {"lone CR line ends", kMark + "\rA section\r 1 (board)\r", pairs(), ReadOutcome::NotMovement, "", 1},
      {"section beyond the tournament", head('C', 1) + ok, pairs(2), ReadOutcome::BlockFailed,
       "Nespravne oznaceni sekce ve stridani : C", 2},
      {"lower-case section", head('a', 1), pairs(2), ReadOutcome::BlockFailed,
       "Nespravne oznaceni sekce ve stridani : a", 2},
      {"mark line last in the file", kMark + "\r\n", pairs(), ReadOutcome::BlockFailed,
       "Nespravne oznaceni sekce ve stridani : ", 2},
      {"no board number", kMark + "\r\nA section\r\nxx (board)\r\n", pairs(), ReadOutcome::BlockFailed,
       "Chyba v cisle krabice", 3},
      {"letter glued to the board number", kMark + "\r\nA section\r\n1O (board)\r\n", pairs(), ReadOutcome::BlockFailed,
       "Chyba v cisle krabice", 3},
      {"no board line", kMark + "\r\nA section\r\n", pairs(), ReadOutcome::BlockFailed, "Chyba v cisle krabice", 3},
      {"board 41", head('A', 41), pairs(), ReadOutcome::BlockFailed, "Nespravne cislo krabice ve stridani : 41", 3},
      {"board 0", head('A', 0), pairs(), ReadOutcome::BlockFailed, "Nespravne cislo krabice ve stridani : 0", 3},
      {"huge board", kMark + "\r\nA section\r\n123456789012345 (board)\r\n", pairs(), ReadOutcome::BlockFailed,
       "Nespravne cislo krabice ve stridani : 1234567890", 3},
      {"North not a number", head('A', 1) + patched(ok, 10, "   x1"), pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace :    x1", 4},
      {"North with a trailing blank", head('A', 1) + patched(ok, 10, "  12 "), pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace :   12 ", 4},
      {"North 0", head('A', 1) + seat(0, 0, 2, 0), pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace : hodnota mimo interval <0,999>", 4},
      {"East 1000", head('A', 1) + seat(1, 0, 1000, 0), pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace : hodnota mimo interval <0,999>", 4},
      {"South 0 in an individual", head('A', 1) + seat(1, 0, 2, 3), individual(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace : hodnota mimo interval <0,999>", 4},
      {"relay x", head('A', 1) + patched(ok, 30, "    x"), pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni paralelniho hrani:     x", 4},
      {"empty seating line", head('A', 1) + "\r\n", pairs(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace : ", 4},
      {"compact line in a pairs tournament", head('A', 1) + "  1   2     3   4   0\r\n", pairs(),
       ReadOutcome::BlockFailed, "", 4},
      {"bad compact East", head('A', 1) + "  1   2    xx   4   0\r\n", individual(), ReadOutcome::BlockFailed,
       "Chyba pri cteni cisla hrace :  xx", 4},
      {"twenty lines", twenty, pairs(), ReadOutcome::BlockFailed, "Vice nez 19 sestav ve stridani pro krabici : 5A",
       23},
      {"a fault in a later block", head('A', 1) + ok + head('B', 2) + ok + head('B', 41), pairs(),
       ReadOutcome::BlockFailed, "Nespravne cislo krabice ve stridani : 41", 11},
      {"10 000 characters of junk", head('A', 1) + std::string(10000, 'x') + "\r\n", pairs(), ReadOutcome::BlockFailed,
       "", 4},
      {"binary junk", std::string("\0\xff\x1a\r\n\x80", 6), pairs(), ReadOutcome::NotMovement, "", 1},
  };
  for (const Failing& c : cases) {
    ReadResult r = readMovement(c.text, c.options);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.note, c.note) << c.name;
    EXPECT_EQ(r.line, c.line) << c.name;
    // The case with a later fault gives this its weight: two blocks were already read by then and
    // must be gone.
    EXPECT_TRUE(r.blocks.empty()) << c.name << ": a failed file gives no blocks";
  }
}

// Surplus text around the fields must not disturb them. The line is built field by field: nine
// characters up to column 9, five each for North to relay, then ten of junk and two blanks to
// column 46.
TEST(MovementRead, StandardLinesReadTheirSlicesOnly) {
  // Columns 4-9 and 35-44 are not read; South and West only in an individual.
  std::string line =
      "   junk  "
      "   12"
      "   13"
      "   14"
      "   15"
      "    2"
      "tablexxxxx"
      "  ";
  ReadResult p = readMovement(head('B', 7) + line + "\r\n", pairs());
  ASSERT_EQ(p.outcome, ReadOutcome::Loaded) << p.note;
  ASSERT_EQ(p.blocks.size(), 1u);
  EXPECT_EQ(p.blocks[0].section, 2);
  EXPECT_EQ(p.blocks[0].board, 7);
  // South 13 and West 15 stand in the line but come back as 0, since a pairs load skips them.
  EXPECT_EQ(p.blocks[0].lines, (std::vector<SeatingLine>{{12, 0, 14, 0, 2, 0, 0}}));

  ReadResult i = readMovement(head('A', 7) + line + "\r\n", individual());
  ASSERT_EQ(i.outcome, ReadOutcome::Loaded) << i.note;
  // The same line now gives all four players.
  EXPECT_EQ(i.blocks[0].lines, (std::vector<SeatingLine>{{12, 13, 14, 15, 2, 0, 0}}));

  // A pairs tournament reads an individual file's North and East and
  // never looks at South and West, whatever they hold.
  ReadResult junkSW =
      readMovement(head('A', 1) + patched(patched(seat(12, 0, 14, 0), 15, "abcde"), 25, "fghij"), pairs());
  ASSERT_EQ(junkSW.outcome, ReadOutcome::Loaded) << junkSW.note;
  // East in columns 20-24 lies between the two patched fields, 15-19 and 25-29, and must come
  // through untouched.
  EXPECT_EQ(junkSW.blocks[0].lines[0].east, 14);
}

// In the first line the "xyz" fills the ignored columns 8-10 and "anything" follows column 21. The
// digit in column 3 is enough to mark the line as compact. The second line fills the number fields
// with three digits and shows that a negative relay is accepted.
TEST(MovementRead, CompactLinesInAnIndividual) {
  ReadResult r =
      readMovement(head('A', 3) + "  1   2xyz  3   4   1 anything\r\n" + "999 998   997 996  -1\r\n", individual());
  ASSERT_EQ(r.outcome, ReadOutcome::Loaded) << r.note;
  EXPECT_EQ(r.blocks[0].lines, (std::vector<SeatingLine>{{1, 2, 3, 4, 1, 0, 0}, {999, 998, 997, 996, -1, 0, 0}}));
}

TEST(MovementRead, WithoutFirstLineUpDropsRoundOneOnly) {
  // A designer file: table and round filled; round 11 ends in "11", not " 1".
  std::string text = head('A', 1) + seat(1, 0, 101, 0, 0, 1, 1) + seat(2, 0, 102, 0, 0, 2, 11) +
                     seat(3, 0, 103, 0, 0, 3, 21) + seat(4, 0, 104, 0, 0, 4, 1);
  // The plain load first shows that all four lines are good, so the two missing below are gone
  // because of the option alone.
  ReadResult all = readMovement(text, pairs());
  ASSERT_EQ(all.outcome, ReadOutcome::Loaded);
  EXPECT_EQ(all.blocks[0].lines.size(), 4u);
  ReadResult r = readMovement(text, withoutFirst(pairs()));
  ASSERT_EQ(r.outcome, ReadOutcome::Loaded);
  // Rounds 11 and 21 stay. The last line goes although it is not first, because standard lines are
  // judged by their round and not by their place.
  ASSERT_EQ(r.blocks[0].lines.size(), 2u);
  EXPECT_EQ(r.blocks[0].lines[0].north, 2);
  EXPECT_EQ(r.blocks[0].lines[1].north, 3);

  // Compact lines: the block's first compact line is the one left out.
  std::string compact = head('A', 1) + "  1   2     3   4   0\r\n" + "  5   6     7   8   0\r\n" + head('A', 2) +
                        "  9  10    11  12   0\r\n";
  ReadResult c = readMovement(compact, withoutFirst(individual()));
  ASSERT_EQ(c.outcome, ReadOutcome::Loaded);
  ASSERT_EQ(c.blocks.size(), 2u);
  EXPECT_EQ(c.blocks[0].lines, (std::vector<SeatingLine>{{5, 6, 7, 8, 0, 0, 0}}));
  // Its only line was the first compact one. The block itself is still returned, and the skip
  // starts afresh in each block.
  EXPECT_TRUE(c.blocks[1].lines.empty());

  // Twenty lines of which one is left out fit the traveller.
  std::string twenty = head('A', 5) + seat(50, 0, 150, 0, 0, 1, 1);
  // Round 2 keeps these nineteen, while the round 1 line ahead of them is dropped before the limit
  // of 19 is tested.
  for (int i = 1; i <= 19; ++i) twenty += seat(i, 0, i + 100, 0, 0, i, 2);
  EXPECT_EQ(readMovement(twenty, withoutFirst(pairs())).outcome, ReadOutcome::Loaded);
}

TEST(MovementRead, TableAndRoundColumnsOnlyWhenAsked) {
  // The fourth seating has blanks over all twelve columns 35-46; the fifth ends at column 34,
  // right after the relay, so that its Table and Round do not exist at all.
  const std::string text = head('A', 3) + seat(1, 0, 101, 0, 0, 1, 1) + seat(2, 0, 102, 0, 1, 7, 12) +
                           seat(3, 0, 103, 0, 0, 0, 0) + patched(seat(4, 0, 104, 0), 35, std::string(12, ' ')) +
                           seat(5, 0, 105, 0).substr(0, 34) + "\r\n";
  ReadOptions asked = pairs();
  asked.tableAndRound = true;
  ReadResult r = readMovement(text, asked);
  ASSERT_EQ(r.outcome, ReadOutcome::Loaded) << r.note;
  // Blank or missing columns read as 0, as the scorer's own export has them.
  EXPECT_EQ(r.blocks[0].lines, (std::vector<SeatingLine>{{1, 0, 101, 0, 0, 1, 1},
                                                         {2, 0, 102, 0, 1, 7, 12},
                                                         {3, 0, 103, 0, 0, 0, 0},
                                                         {4, 0, 104, 0, 0, 0, 0},
                                                         {5, 0, 105, 0, 0, 0, 0}}));
  // The scorer's own load never sees them.
  ReadResult plain = readMovement(text, pairs());
  ASSERT_EQ(plain.outcome, ReadOutcome::Loaded);
  // The file does hold tables and rounds, such as 7 and 12, so a sum of 0 shows that they were not
  // read.
  for (const SeatingLine& l : plain.blocks[0].lines) EXPECT_EQ(l.table + l.round, 0);

  ReadOptions skipping = withoutFirst(asked);
  ReadResult skipped = readMovement(text, skipping);
  ASSERT_EQ(skipped.outcome, ReadOutcome::Loaded);
  // The round 1 line is dropped also when Round is read as a number, so the second seating comes
  // first.
  EXPECT_EQ(skipped.blocks[0].lines.front().north, 2);

  // Each line is good up to column 34 and bad only in Table or Round. The -1 is properly
  // right-aligned, so only the range check refuses it; round 12 cut at column 45 would otherwise
  // pass for round 1.
  struct Bad {
    const char* name;
    std::string line;
    std::string note;
  } cases[] = {
      {"table x", patched(seat(1, 0, 101, 0), 35, "     x"), "Chyba pri cteni cisla stolu :      x"},
      {"round with a leading zero", patched(seat(1, 0, 101, 0), 41, "    01"), "Chyba pri cteni cisla kola :     01"},
      {"round left-aligned", patched(seat(1, 0, 101, 0), 41, "2     "), "Chyba pri cteni cisla kola : 2     "},
      {"negative table", patched(seat(1, 0, 101, 0), 35, "    -1"), "Chyba pri cteni cisla stolu :     -1"},
      {"round cut short", seat(1, 0, 101, 0, 0, 1, 12).substr(0, 45) + "\r\n", "Chyba pri cteni cisla kola :     1"},
  };
  for (const Bad& c : cases) {
    ReadResult b = readMovement(head('A', 1) + c.line, asked);
    EXPECT_EQ(b.outcome, ReadOutcome::BlockFailed) << c.name;
    EXPECT_EQ(b.note, c.note) << c.name;
    // The same line loads when the two columns are not asked for, so the faults above come from
    // them alone.
    EXPECT_EQ(readMovement(head('A', 1) + c.line, pairs()).outcome, ReadOutcome::Loaded) << c.name;
  }
}

TEST(MovementRead, LineEndsAndProgress) {
  // Three blocks: one seating, none, and one with a relay. The empty one has the next mark line
  // directly after its board line.
  const std::string crlf = head('A', 1) + seat(1, 0, 2, 0) + head('A', 2) + head('B', 3) + seat(3, 0, 4, 0, 1);
  std::string lf;
  for (char ch : crlf)
    if (ch != '\r') lf += ch;
  // Drops the last CR LF, so the final seating line ends with the text.
  std::string noFinalEnd = crlf.substr(0, crlf.size() - 2);
  // Taken as a line of its own, this character would be a compact line and fail a pairs load.
  std::string dosEnd = crlf + "\x1a";
  std::vector<int> counts;
  ReadResult a = readMovement(crlf, pairs(), [&](int n) { counts.push_back(n); });
  ReadResult b = readMovement(lf, pairs());
  ReadResult c = readMovement(noFinalEnd, pairs());
  ASSERT_EQ(a.outcome, ReadOutcome::Loaded);
  EXPECT_EQ(a.blocks.size(), 3u);
  EXPECT_EQ(b.blocks, a.blocks);
  EXPECT_EQ(c.blocks, a.blocks);
  EXPECT_EQ(readMovement(dosEnd, pairs()).blocks, a.blocks) << "a closing Ctrl-Z is no seating line";
  // Two blocks end at a mark line; the last ends at the end of the file.
  EXPECT_EQ(counts, (std::vector<int>{2, 3}));
  EXPECT_TRUE(a.blocks[1].lines.empty());
  EXPECT_EQ(a.blocks[2].lines[0].relay, 1);
}

TEST(MovementWrite, ExactLayout) {
  // Covers the edges of the layout: one- and three-digit players, one- and two-digit tables and
  // rounds, section 20 as "T", a two-digit board, and a block without seatings, which is written
  // as its head alone.
  std::vector<Block> blocks = {
      {1, 1, {{1, 0, 101, 0, 0, 1, 1}, {999, 0, 102, 0, 1, 12, 11}}},
      {20, 40, {}},
  };
  const std::string expected =
      "000000000000000000000000000\r\n"
      "A section\r\n"
      " 1 (board)   N    S    E    W Relay Table Round\r\n"
      "             1    0  101    0    0     1     1\r\n"
      "           999    0  102    0    1    12    11\r\n"
      "000000000000000000000000000\r\n"
      "T section\r\n"
      "40 (board)   N    S    E    W Relay Table Round\r\n";
  EXPECT_EQ(formatMovement(blocks), expected);
  EXPECT_EQ(std::string(" 1") + std::string(kBoardHeadings),
            std::string(" 1 (board)   N    S    E    W Relay Table Round"));
  EXPECT_EQ((std::string(" 1") + std::string(kBoardHeadings)).size(), 47u);
  // The 46 columns and CR LF; seatingLine below gives the same line without its end.
  EXPECT_EQ(formatSeatingLine({1, 2, 3, 4, 1, 0, 0}).size(), 46u + 2u);
  EXPECT_EQ(seatingLine({1, 2, 3, 4, 1, 0, 0}).size(), kSeatingLineLength);
}

TEST(MovementWrite, WrittenLinesLoadBackUnchanged) {
  // Every field at its widest, in both kinds of tournament.
  std::vector<Block> blocks;
  // Boards 1, 14, 27 and 40 in each of three sections make twelve blocks, in the order they are
  // written and read back.
  for (int section = 1; section <= 3; ++section)
    for (int board = 1; board <= kMaxBoard; board += 13) {
      Block block{section, board, {}};
      // Fills each block to the limit, so a load that allowed one line fewer would fail.
      for (int k = 0; k < kMaxSeatingLines; ++k) {
        // Keeps every number within 1..999. For section 1, board 1 and k = 0 this is 107 % 999 + 1
        // = 108, which gives South 892 and East 109.
        int n = (section * 100 + board * 7 + k * 31) % kMaxCompetitor + 1;
        // Table and Round must be 0 here: the loads below do not ask for them and return 0, so
        // other values would break the comparison.
        block.lines.push_back({n, kMaxCompetitor + 1 - n, n % 500 + 1, kMaxCompetitor, k % 2, 0, 0});
      }
      blocks.push_back(block);
    }
  const std::string text = formatMovement(blocks);
  ReadResult ind = readMovement(text, individual(3));
  ASSERT_EQ(ind.outcome, ReadOutcome::Loaded) << ind.note;
  EXPECT_EQ(ind.blocks, blocks);
  // Writing the loaded blocks again must give the same text, character for character.
  EXPECT_EQ(formatMovement(ind.blocks), text);
  ReadResult pair = readMovement(text, pairs(3));
  ASSERT_EQ(pair.outcome, ReadOutcome::Loaded) << pair.note;
  // Block 4 is section 2, board 1. With k = 7, n is 425, so East is 426, and the South written as
  // 575 must come back as 0.
  EXPECT_EQ(pair.blocks[4].lines[7].east, blocks[4].lines[7].east);
  EXPECT_EQ(pair.blocks[4].lines[7].south, 0) << "a pairs tournament does not read South";
}

}  // namespace
