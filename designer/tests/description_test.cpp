// The description file: golden files read and written byte for byte, the
// reader's refusals from small hand-made files, the split of 'R' rounds,
// and the writer's refusals of movements that would not read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mdf_files.hpp"
#include "movement_builders.hpp"
#include "talvo/cards.hpp"
#include "talvo/export.hpp"
#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "talvo/validate.hpp"

namespace talvo {
namespace {

using testing::goldenMdf;

// Swaps only the first match, so a pattern has to be long enough to hit the wanted place first. A
// pattern that is not there fails the test but returns the text unchanged; ASSERT cannot be used
// here because the function returns a value.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Cells, successors and predecessors hold competitor indexes, not the numbers players see, and the
// two differ: indexes 1 to 6 against numbers 1-3 and 101-103 in a three-table Mitchell.
// Comparisons with numbers from a file go through here.
int num(const Movement& m, int index) { return m.competitor(index).number; }

// A general description lists every seat, and an individual cyclic one
// numbers its players in the order the writer walks them, so both are
// written back as read.
class GeneralGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneralGolden, ReadsAndWritesBackTheSameBytes) {
  const std::string bytes = goldenMdf(GetParam());
  ASSERT_FALSE(bytes.empty());
  DescriptionRead r = readDescription(bytes);
  ASSERT_TRUE(r.ok) << r.error << " at line " << r.line;
  EXPECT_FALSE(r.otherVersion);
  EXPECT_EQ(writeDescription(r.movement), bytes);
  EXPECT_EQ(saveRefusal(r.movement), "");
}

INSTANTIATE_TEST_SUITE_P(Files, GeneralGolden,
                         ::testing::Values("ctverice_g.mdf", "ctverice_r.mdf", "pairs_g.mdf", "individual4.mdf"));

// Movements made the way "Vytvoreni" makes them are written byte for byte.
struct CreatedCase {
  const char* file;
  const char* title;
  // In the order tables, rounds, sets, boards per set, Mitchell or not, skip: {6, 6, 6, 3, true,
  // 3} is six tables, six rounds and six sets of three boards with a skip of 3.
  testing::Shape shape;
  char section = 'A';
  int absentNumber = 0;
};

class CreatedGolden : public ::testing::TestWithParam<CreatedCase> {};

TEST_P(CreatedGolden, WritesTheGoldenFileAndReadsBackTheSamePlan) {
  const CreatedCase& c = GetParam();
  Movement m = testing::buildMovement(c.shape);
  m.title = c.title;
  m.sectionLetter = c.section;
  if (c.absentNumber != 0) m.competitor(findCompetitorByNumber(m, c.absentNumber)).present = false;
  ASSERT_TRUE(m.valid);
  const std::string written = writeDescription(m);
  // EXPECT, not ASSERT: when the bytes differ, the read-back below still runs and tells whether
  // the plan is damaged or just its layout.
  EXPECT_EQ(written, goldenMdf(c.file));
  DescriptionRead back = readDescription(written);
  ASSERT_TRUE(back.ok) << back.error << " at line " << back.line;
  EXPECT_TRUE(samePlan(m, back.movement));
  EXPECT_EQ(saveRefusal(m), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, CreatedGolden,
    ::testing::Values(CreatedCase{"mitchell3.mdf", "Mitchell 3 stoly", {3, 3, 3, 2}},
                      CreatedCase{"mitchell3_absent.mdf", "Mitchell 3 stoly, 102 chybi", {3, 3, 3, 2}, 'A', 102},
                      CreatedCase{"mitchell4_resting_set.mdf", "Mitchell 4 stoly, sada 3 odpociva", {4, 4, 4, 2}},
                      CreatedCase{"mitchell6_skip.mdf", "Mitchell 6 stolu s preskokem", {6, 6, 6, 3, true, 3}, 'B'},
                      CreatedCase{"plain2.mdf", "Obycejne 2 stoly", {2, 1, 2, 1, false}}));

// What the scorer and the players get from a movement: the movement file
// in every row order and both kinds of cards.
std::string outputsOf(const Movement& m) {
  std::string out;
  for (RowOrder order : {RowOrder::FromTop, RowOrder::North, RowOrder::Table}) out += exportMovementText(m, order);
  TableCards cards = makeTableCards(m, false);
  // The fault text is part of the result, so two movements whose table cards cannot be laid out
  // have to fail with the same words to compare equal.
  return out + cards.text + cards.fault + makeGuideCards(m, 3);
}

// Every shape the creation form can make reads back as the same plan, and
// a valid one gives the same movement file and cards after loading.
TEST(CreatedMovements, EveryValidShapeReadsBack) {
  int checked = 0;
  // For 8 tables the loops below try 8, 9 and 5 sets and a skip of 0 or 4; for one table some
  // choices coincide and a shape is merely checked again. That makes 30 x 3 x 3 x 2 x 2 = 1080
  // combinations before the limits cut in.
  for (int tables = 1; tables <= 30; tables += 1)
    for (int sets : {tables, tables + 1, tables / 2 + 1})
      for (int boards : {1, 2, 3})
        for (bool mitchell : {true, false})
          for (int skip : {0, tables / 2}) {
            if (sets < 1 || sets > kMaxSets || sets * boards > kMaxBoardNumber) continue;
            int rounds = std::min(tables, kMaxRounds);
            if (skip >= rounds) continue;
            Movement m = testing::buildMovement({tables, rounds, sets, boards, mitchell, skip});
            DescriptionRead back = readDescription(writeDescription(m));
            ASSERT_TRUE(back.ok) << tables << " " << sets << " " << back.error << " line " << back.line;
            EXPECT_TRUE(samePlan(m, back.movement)) << tables << " tables " << sets << " sets skip " << skip;
            if (m.valid) {
              // Validation works on the loaded movement itself and sets its valid flag, so it has
              // to come before the flag is checked and the outputs are made.
              validateMovement(back.movement);
              EXPECT_TRUE(back.movement.valid);
              EXPECT_EQ(outputsOf(back.movement), outputsOf(m)) << tables << " tables " << sets << " sets";
            }
            ++checked;
          }
  // Without this floor the test would pass empty if the limits above ever ruled out nearly every
  // shape.
  EXPECT_GT(checked, 100);
}

// General and split-round descriptions give the movement file and the
// table cards with the round-by-round body.
class GeneralOutputs : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneralOutputs, ExportAndTableCardsMatchTheirGoldenFiles) {
  const std::string name = GetParam();
  DescriptionRead r = readDescription(goldenMdf(name + ".mdf"));
  ASSERT_TRUE(r.ok) << r.error;
  validateMovement(r.movement);
  ASSERT_TRUE(r.movement.valid);
  TableCards cards = makeTableCards(r.movement, false);
  EXPECT_EQ(cards.fault, "");
  const std::string dir = std::string(SUITE_SOURCE_DIR) + "/designer/tests/golden/mdf/";
  EXPECT_EQ(exportMovementText(r.movement, RowOrder::FromTop), testing::readFile(dir + name + ".pnu"));
  EXPECT_EQ(cards.text, testing::readFile(dir + name + "_listky.dat"));
}

INSTANTIATE_TEST_SUITE_P(Files, GeneralOutputs, ::testing::Values("ctverice_r", "pairs_g"));

// A cyclic description read from a file numbers its competitors in the
// order of the first-round lines, so its player cycles may come out in
// another order; the plan and every later writing stay the same.
class CyclicFile : public ::testing::TestWithParam<const char*> {};

TEST_P(CyclicFile, ReadsBackAsTheSamePlan) {
  DescriptionRead r = readDescription(goldenMdf(GetParam()));
  ASSERT_TRUE(r.ok) << r.error << " at line " << r.line;
  const std::string written = writeDescription(r.movement);
  DescriptionRead back = readDescription(written);
  ASSERT_TRUE(back.ok) << back.error << " at line " << back.line;
  EXPECT_TRUE(samePlan(r.movement, back.movement));
  // Renumbering must settle after one pass. If this second text differed, a file could change each
  // time it was loaded and saved.
  EXPECT_EQ(writeDescription(back.movement), written);
  EXPECT_EQ(saveRefusal(r.movement), "");
}

INSTANTIATE_TEST_SUITE_P(Files, CyclicFile,
                         ::testing::Values("mitchell3.mdf", "mitchell3_absent.mdf", "mitchell4_resting_set.mdf",
                                           "mitchell6_skip.mdf", "plain2.mdf"));

TEST(ReadDescription, CyclicMitchellGivesRoundOneAndTheCycles) {
  DescriptionRead r = readDescription(goldenMdf("mitchell3.mdf"));
  ASSERT_TRUE(r.ok);
  const Movement& m = r.movement;
  EXPECT_EQ(m.title, "Mitchell 3 stoly");
  EXPECT_EQ(m.descriptionType, DescriptionType::Cyclic);
  EXPECT_TRUE(m.pairs);
  EXPECT_EQ(m.tableCount, 3);
  EXPECT_EQ(m.roundCount, 3);
  EXPECT_EQ(m.competitorCount, 6);
  EXPECT_EQ(m.setCount, 3);
  // The skip entry in this file is 0, which the reader keeps as round 1; the six-table file, made
  // from a shape with a skip of 3, comes out as round 4.
  EXPECT_EQ(m.skipRound, 1);
  EXPECT_TRUE(m.exists);
  EXPECT_TRUE(m.saved);
  // Table 2, for example, seats pairs 2 and 102 with boards 2 * 2 - 1 = 3 to 4. A pair takes one
  // seat entry, North for North-South and East for East-West, so South stays 0.
  for (int t = 1; t <= 3; ++t) {
    const SeatingCell& c = m.cell(t, 1);
    EXPECT_EQ(num(m, c.north), t);
    EXPECT_EQ(num(m, c.east), 100 + t);
    EXPECT_EQ(c.south, 0);
    EXPECT_EQ(m.boardSet(c.boardSet).firstBoard, 2 * t - 1);
    EXPECT_EQ(m.boardSet(c.boardSet).lastBoard, 2 * t);
    // Cells count rounds from 1, while in tableInRound round 1 is element 0.
    EXPECT_EQ(m.competitor(c.north).tableInRound[0], t);
  }
  // North-South pairs stay; East-West 101 is followed by 103 at its seat.
  EXPECT_EQ(m.competitor(1).successor, 1);
  // The successor is the one who sits here in the next round. The cycle 101 103 102 101 thus
  // brings 103 from table 3 to table 1 and 101 from table 1 to table 2, a step up by one table.
  EXPECT_EQ(num(m, m.competitor(findCompetitorByNumber(m, 101)).successor), 103);
  EXPECT_EQ(num(m, m.competitor(findCompetitorByNumber(m, 103)).predecessor), 101);
  // The file names sets by their first board, the order being 1 3 5 1, but the links are set
  // indexes: set 1 is followed by the set that starts with board 3, and its predecessor 3 is the
  // third set, boards 5-6.
  EXPECT_EQ(m.boardSet(m.boardSet(1).successor).firstBoard, 3);
  EXPECT_EQ(m.boardSet(1).predecessor, 3);
}

TEST(ReadDescription, IndividualCyclicMovementChangesPartners) {
  DescriptionRead r = readDescription(goldenMdf("individual4.mdf"));
  ASSERT_TRUE(r.ok) << r.error;
  const Movement& m = r.movement;
  EXPECT_FALSE(m.pairs);
  EXPECT_EQ(m.competitorCount, 4);
  const int partners[] = {2, 3, 4};
  for (int round = 1; round <= 3; ++round) EXPECT_EQ(num(m, m.cell(1, round).south), partners[round - 1]);
  // Validation changes the movement it is given, and m is a const view of the reader's result,
  // hence the copy.
  Movement checked = m;
  EXPECT_TRUE(validateMovement(checked).empty());
}

TEST(ReadDescription, RestingSetOfTheOrderLineIsKept) {
  DescriptionRead r = readDescription(goldenMdf("mitchell4_resting_set.mdf"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.movement.setCount, 4);
  // Tables 1 and 4 share their boards, so four tables use no more than three of the four sets at a
  // time. The idle set has to come from the order line, as no table starts with it.
  int resting = findSetByBoard(r.movement, 5);
  ASSERT_NE(resting, 0);
  EXPECT_EQ(r.movement.boardSet(r.movement.boardSet(resting).successor).firstBoard, 7);
  // Round 2 follows: table 1 plays the set after boards 1-2, table 4 the same.
  EXPECT_EQ(r.movement.boardSet(r.movement.cell(1, 2).boardSet).firstBoard, 3);
  EXPECT_EQ(r.movement.cell(1, 2).boardSet, r.movement.cell(4, 2).boardSet);
}

TEST(ReadDescription, SkipLineAndAbsentList) {
  DescriptionRead skip = readDescription(goldenMdf("mitchell6_skip.mdf"));
  ASSERT_TRUE(skip.ok);
  EXPECT_EQ(skip.movement.skipRound, 4);
  EXPECT_EQ(skip.movement.sectionLetter, 'B');
  DescriptionRead absent = readDescription(goldenMdf("mitchell3_absent.mdf"));
  ASSERT_TRUE(absent.ok);
  const Movement& m = absent.movement;
  for (int k = 1; k <= m.competitorCount; ++k) EXPECT_EQ(m.competitor(k).present, num(m, k) != 102) << num(m, k);
}

TEST(ReadDescription, LowerCaseSectionLetterIsTakenAsCapital) {
  DescriptionRead r = readDescription(replaced(goldenMdf("mitchell3.mdf"), "A section", "c section"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.movement.sectionLetter, 'C');
}

TEST(ReadDescription, OtherVersionWarnsAndReadsOn) {
  DescriptionRead r = readDescription(replaced(goldenMdf("mitchell3.mdf"), "42 (program", "41 (program"));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.otherVersion);
  EXPECT_EQ(r.movement.programVersion, kProgramVersion);
}

TEST(ReadDescription, OnlyACapitalPMakesAPairsMovement) {
  std::string g = goldenMdf("ctverice_g.mdf");
  EXPECT_FALSE(readDescription(replaced(g, "Individual", "pairs")).movement.pairs);
  DescriptionRead pairs = readDescription(replaced(replaced(g, "Individual", "Pairs"), "1 tables", "2 tables"));
  // Two tables of pairs need a second table line; the reader reaches the absent list instead.
  EXPECT_FALSE(pairs.ok);
}

TEST(ReadDescription, GeneralGivesTheSameCompetitorForTheSameNumber) {
  std::string g = replaced(goldenMdf("ctverice_g.mdf"), "  1     1   2   3   4", "  1     1   2   3   1");
  DescriptionRead r = readDescription(g);
  ASSERT_TRUE(r.ok) << r.error;
  // West's 4 has become 1, the number North already has. In a general description one number on
  // two seats resolves to one competitor; the first round of a cyclic one refuses the same
  // repetition as ambiguous.
  EXPECT_EQ(r.movement.cell(1, 1).north, r.movement.cell(1, 1).west);
}

struct SplitCase {
  // The number put into the file; the other two are what the reader must make of it. Six boards
  // become three rounds of two, four become two rounds of two, and three become three rounds of
  // one.
  int boardsPerListedRound;
  int rounds;          // after splitting
  int boardsPerRound;  // in each of them
};

class SplitRounds : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRounds, ListedRoundBecomesAGroupOfRounds) {
  const SplitCase c = GetParam();
  std::string r = replaced(goldenMdf("ctverice_r.mdf"), "2 boards per round",
                           std::to_string(c.boardsPerListedRound) + " boards per round");
  DescriptionRead read = readDescription(r);
  ASSERT_TRUE(read.ok) << read.error;
  const Movement& m = read.movement;
  ASSERT_EQ(m.roundCount, c.rounds);
  EXPECT_EQ(m.boardsPerRound, c.boardsPerRound);
  EXPECT_EQ(m.setCount, c.rounds);
  // North keeps the seat and partners the listed South, East and West in turn.
  const int partners[] = {2, 3, 4};
  for (int round = 1; round <= c.rounds; ++round) {
    const SeatingCell& cell = m.cell(1, round);
    EXPECT_EQ(num(m, cell.north), 1);
    EXPECT_EQ(num(m, cell.south), partners[round - 1]) << round;
    const BoardSet& set = m.boardSet(cell.boardSet);
    EXPECT_EQ(set.firstBoard, 1 + (round - 1) * c.boardsPerRound);
    EXPECT_EQ(set.lastBoard, round * c.boardsPerRound);
    EXPECT_EQ(m.competitor(cell.east).tableInRound[static_cast<size_t>(round - 1)], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(BoardsPerRound, SplitRounds,
                         ::testing::Values(SplitCase{2, 2, 1}, SplitCase{4, 2, 2}, SplitCase{6, 3, 2},
                                           SplitCase{3, 3, 1}));

// Five boards divide evenly into neither two nor three rounds, so the reader refuses rather than
// dealing out rounds of unequal length.
TEST(ReadDescription, SplitRoundWithFiveBoardsIsRefused) {
  std::string r = replaced(goldenMdf("ctverice_r.mdf"), "2 boards per round", "5 boards per round");
  DescriptionRead read = readDescription(r);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, mdf::kBadSplit);
}

// One edit of a good golden file: the first match of "from" becomes "to", and the reader must
// answer with this message and with the line of the edited text where the fault lies.
struct Refused {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::string_view message;
  int line;
};

class ReaderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ReaderRefuses, NamesTheFaultAndTheLine) {
  const Refused& c = GetParam();
  DescriptionRead r = readDescription(replaced(goldenMdf(c.file), c.from, c.to));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, c.message);
  EXPECT_EQ(r.line, c.line);
  EXPECT_FALSE(r.movement.exists);
}

// Some rows fail on a derived value: 21 listed rounds split into 42, and boards 40 - 41 begin
// inside the range but end outside it. The order rows break the closed ring 1 3 5 1 in different
// ways: a set named twice, an end that differs from the start, a fourth set, and a return to 1
// before 5 was reached. The absent row inserts a line of its own, and the fault is expected there.
const Refused kRefusals[] = {
    {"UnknownType", "mitchell3.mdf", "C (type", "X (type", mdf::kUnknownType, 4},
    {"TooManyTables", "mitchell3.mdf", "3 tables", "31 tables", mdf::kTooBig, 6},
    {"TooManyRoundsAfterSplit", "ctverice_r.mdf", "1 rounds", "21 rounds", mdf::kTooBig, 7},
    {"TooManySets", "mitchell3.mdf", "3 sets", "41 sets", mdf::kTooBig, 8},
    {"NoTables", "mitchell3.mdf", "3 tables", "0 tables", mdf::kTooSmall, 6},
    {"Board41", "mitchell3.mdf", "  3    3       103         5 -  6", "  3    3       103        41 - 42",
     mdf::kBoardOutOfRange, 16},
    {"SetRunsPast40", "mitchell3.mdf", "  3    3       103         5 -  6", "  3    3       103        40 - 41",
     mdf::kBoardOutOfRange, 16},
    {"BoardZeroInGeneral", "ctverice_g.mdf", "   4   1 -  2", "   4   0 -  2", mdf::kBoardOutOfRange, 17},
    {"OverlappingSets", "mitchell3.mdf", "  3    3       103         5 -  6", "  3    3       103         4 -  5",
     mdf::kOverlappingSets, 16},
    {"Competitor1000", "mitchell3.mdf", "  2    2       102", "  2 1000       102", mdf::kCompetitorOutOfRange, 15},
    {"EmptySeatInGeneral", "ctverice_g.mdf", "  1     1   2   3   4", "  1     1   0   3   4",
     mdf::kCompetitorOutOfRange, 17},
    {"SameNumberTwiceInFirstRound", "mitchell3.mdf", "  2    2       102", "  2    2         1",
     mdf::kAmbiguousCompetitor, 15},
    {"TableOutsideTheMovement", "mitchell3.mdf", "  3    3       103", "  4    3       103", mdf::kBadTable, 16},
    {"TableTwice", "mitchell3.mdf", "  3    3       103", "  2    3       103", mdf::kBadTable, 16},
    {"SetTwiceInOrder", "mitchell3.mdf", "  1  3  5  1", "  1  3  3  1", mdf::kBadBoardMove, 20},
    {"OrderNotClosed", "mitchell3.mdf", "  1  3  5  1", "  1  3  5  3", mdf::kBadBoardMove, 20},
    {"OrderNamesAnotherSet", "mitchell3.mdf", "  1  3  5  1", "  1  3  5  7", mdf::kTooManySets, 20},
    {"OrderMissesASet", "mitchell3.mdf", "  1  3  5  1", "  1  3  1  5", mdf::kBadBoardMove, 20},
    {"UnknownInCycle", "mitchell3.mdf", " 101 103 102 101", " 101 104 102 101", mdf::kUnknownCompetitor, 25},
    {"TwiceInCycles", "mitchell3.mdf", " 101 103 102 101", " 101 103 103 101", mdf::kBadCompetitorMove, 25},
    {"AbsentNobodyHas", "mitchell3.mdf", "present:\r\n", "present:\r\n  99\r\n", mdf::kBadAbsent, 28},
    {"SectionNotALetter", "mitchell3.mdf", "A section", "1 section", mdf::kBadSection, 11},
    {"NegativeSkip", "mitchell3.mdf", "no skip ):\r\n0", "no skip ):\r\n-1", mdf::kBadSkip, 31},
    {"SkipBeyondAnyRound", "mitchell3.mdf", "no skip ):\r\n0", "no skip ):\r\n99999", mdf::kBadSkip, 31},
    {"WordForNumber", "mitchell3.mdf", "3 rounds", "tri rounds", mdf::kNumberExpected, 7},
};

// These names become part of the test names, where googletest takes only letters, digits and
// underscores and wants each one once.
INSTANTIATE_TEST_SUITE_P(Table, ReaderRefuses, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

TEST(ReadDescription, FileThatEndsEarlyIsRefused) {
  std::string full = goldenMdf("mitchell3.mdf");
  // The cuts leave nothing, the header, the text up to the player cycles, and a file short of its
  // last three bytes. size_t{0} gives the list one element type. Should a marker vanish from the
  // golden file, find returns npos, substr keeps the whole file, and the successful read fails the
  // test.
  for (size_t cut : {size_t{0}, full.find("Boards:"), full.find(" 101 103"), full.size() - 3}) {
    DescriptionRead r = readDescription(full.substr(0, cut));
    EXPECT_FALSE(r.ok) << cut;
    EXPECT_EQ(r.error, mdf::kTruncated) << cut;
  }
}

TEST(ReadDescription, LineFeedOnlyFileReadsLikeCrLf) {
  std::string crlf = goldenMdf("mitchell6_skip.mdf");
  std::string lf;
  for (char c : crlf)
    if (c != '\r') lf += c;
  DescriptionRead a = readDescription(crlf), b = readDescription(lf);
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_TRUE(samePlan(a.movement, b.movement));
}

// An editor saving UTF-8 may put a byte-order mark before the title.
TEST(ReadDescription, ByteOrderMarkIsPassedOver) {
  const std::string bytes = goldenMdf("mitchell3.mdf");
  DescriptionRead plain = readDescription(bytes), marked = readDescription("\xEF\xBB\xBF" + bytes);
  ASSERT_TRUE(marked.ok) << marked.error << " at line " << marked.line;
  EXPECT_EQ(marked.movement.title, "Mitchell 3 stoly");
  EXPECT_TRUE(samePlan(marked.movement, plain.movement));
  EXPECT_EQ(writeDescription(marked.movement), writeDescription(plain.movement));
}

TEST(SaveRefusal, BoardsAboveFortyAreNotWritten) {
  Movement m = readDescription(goldenMdf("mitchell6_skip.mdf")).movement;
  m.boardsPerSet = 7;  // 6 sets of 7 boards: the creation form allows it, the file cannot hold it
  // Both bounds move with the set size, set 6 becoming boards 36-42, so the movement stays
  // consistent and the board range is what gets it refused.
  for (int s = 1; s <= m.setCount; ++s) {
    m.boardSet(s).firstBoard = static_cast<int16_t>((s - 1) * 7 + 1);
    m.boardSet(s).lastBoard = static_cast<int16_t>(s * 7);
  }
  EXPECT_EQ(saveRefusal(m), mdf::kBoardsAbove40);
}

// The board order line holds one cycle: a sound cyclic movement whose
// sets form two is written round by round and reads back as a general
// movement of the same rounds, which writes and exports the same bytes.
TEST(SaveRefusal, BoardSetsInSeveralCyclesAreWrittenRoundByRound) {
  Movement m = testing::buildMovement({7, 2, 7, 2, true, 0});
  exchangeSetSuccessor(m, 1, 5);  // 1 -> 5 -> 6 -> 7 -> 1 and 2 -> 3 -> 4 -> 2
  deriveRounds(m);
  validateMovement(m);
  ASSERT_TRUE(m.valid);
  ASSERT_TRUE(listedRoundByRound(m));
  EXPECT_EQ(saveRefusal(m), "");
  const std::string bytes = writeDescription(m);
  EXPECT_NE(bytes.find("\r\nG (type of movement description)\r\n"), std::string::npos);
  DescriptionRead back = readDescription(bytes);
  ASSERT_TRUE(back.ok) << back.error << " at line " << back.line;
  EXPECT_EQ(back.movement.descriptionType, DescriptionType::General);
  EXPECT_TRUE(samePlan(describedMovement(m), back.movement));
  EXPECT_EQ(m.descriptionType, DescriptionType::Cyclic);
  validateMovement(back.movement);
  EXPECT_TRUE(back.movement.valid);
  EXPECT_EQ(writeDescription(back.movement), bytes);
  for (RowOrder order : {RowOrder::FromTop, RowOrder::North, RowOrder::Table})
    EXPECT_EQ(exportMovementText(back.movement, order), exportMovementText(m, order));
}

TEST(SaveRefusal, GeneralMovementWithAnEmptySeatIsNotWritten) {
  Movement m = readDescription(goldenMdf("pairs_g.mdf")).movement;
  m.roundCount = 4;  // a round added by an edit, nobody seated in it yet
  // A general description lists every seat, and the reader refuses a 0 there, so such a file could
  // not be loaded again.
  EXPECT_EQ(saveRefusal(m), mdf::kEmptySeat);
}

TEST(SaveRefusal, PlanThatWouldReadBackDifferentlyIsNotWritten) {
  Movement m = readDescription(goldenMdf("mitchell3.mdf")).movement;
  // Pair 101 already sits East at table 1. The refusal names the failed read-back as a whole, not
  // the reader's own reason.
  m.competitor(m.cell(2, 1).north).number = 101;  // the same number twice: the reader would refuse it
  EXPECT_EQ(saveRefusal(m), mdf::kDoesNotReadBack);
}

// A signal during "Vytvoreni" can find the table count raised and the
// player successors not yet rebuilt (two competitors leading to the same
// one): writing it must end, and the save is refused.
TEST(SaveRefusal, PlayerSuccessorsThatAreNoPermutationEndAndAreRefused) {
  Movement m = testing::buildMovement(testing::kThreeTables);
  ASSERT_TRUE(setTableCount(m, 9));  // 18 pairs; the old successors cover 6
  m.competitor(4).successor = 1;     // 1 -> 2 -> 1, and 3 -> 4 -> 1 never back to 3
  // Returning at all is the first thing tested: a walk that starts at 3 and waits to meet 3 again
  // would go round 1 and 2 for ever.
  EXPECT_FALSE(writeDescription(m).empty());
  EXPECT_EQ(saveRefusal(m), mdf::kDoesNotReadBack);
}

}  // namespace
}  // namespace talvo
