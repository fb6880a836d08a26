// The converter's two modes: which deals are written, what is reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "deal_generator.hpp"
#include "deal_lines.hpp"
#include "dealtools/converter.hpp"

using namespace dealcore;
using namespace dealtools;
using dealtest::kBoard1;
using dealtest::withColumn;

namespace {

// Checks both directions of the converter, deal file lines to dup records (mode D) and back (mode
// R), by running each on text in memory and comparing the written bytes, the messages and the
// first board left out. Generated deals go through modeD to make the records that modeR then
// reads. Small sources and sinks add short reads, failed reads and refused writes. One generator,
// seeded once, serves all the tests, so a board's cards depend on the calls made before;
// expectations rest on sizes, numbers and messages, or on two runs over the same text.
dealtest::DealGenerator& generator() {
  static dealtest::DealGenerator g(7);
  return g;
}

// Deal file lines for the given board numbers.
std::string deals(std::initializer_list<int> boards) {
  std::string text;
  for (int b : boards) appendDealLine(b, generator().next(), text);
  return text;
}

// Both ends are included. Starting at 1, a board's line number equals its board number, which lets
// okLines(1, 4) describe boards 1 to 4.
std::string boardsRange(int from, int to) {
  std::string text;
  for (int b = from; b <= to; ++b) appendDealLine(b, generator().next(), text);
  return text;
}

// Deals and reports are kept apart because the converter takes a sink for each. A firstLeftOut of
// 0 in the result means that no board was left out.
struct Conversion {
  std::string output, messages;
  ConversionResult result;
};

Conversion modeD(const std::string& input, DupSettings settings = {}) {
  StringSource in(input);
  Conversion run;
  StringSink out, msg;
  run.result = convertDealsToDup(in, settings, out, msg);
  run.output = out.text();
  run.messages = msg.text();
  return run;
}

// With last at 0 there is no last board and records are taken to the end of the input. The first
// record gets the number in first, so modeR(two, 17) writes boards 17 and 18.
Conversion modeR(const std::string& input, int first = 1, int last = 0) {
  StringSource in(input);
  Conversion run;
  StringSink out, msg;
  run.result = convertDupToDeals(in, first, last, out, msg);
  run.output = out.text();
  run.messages = msg.text();
  return run;
}

std::string dupOf(const std::string& roz) { return modeD(roz).output; }

// A report begins with its line feed instead of ending in one, so expected pieces join with + in
// input order and the whole text has no final line end.
std::string okLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "\nOK - line " + std::to_string(i);
  return text;
}


// Takes a piece whole or refuses it whole; a refused piece uses up no room. With room 0 the first
// piece that is not empty fails.
class SinkThatFills : public TextSink {
 public:
  explicit SinkThatFills(size_t room) : room_(room) {}
  bool write(std::string_view text) override {
    if (text.size() > room_) return false;
    room_ -= text.size();
    return true;
  }

 private:
  size_t room_;
};

// Delivers one block, then answers -1, which is a failed read, where 0 would be the normal end of
// the input. Text beyond the first n bytes is never delivered.
class SourceThatFails : public ByteSource {
 public:
  explicit SourceThatFails(std::string text) : text_(std::move(text)) {}
  long read(char* data, size_t n) override {
    if (done_) return -1;
    done_ = true;
    size_t k = std::min(n, text_.size());
    std::copy_n(text_.data(), k, data);
    return static_cast<long>(k);
  }

 private:
  std::string text_;
  bool done_ = false;
};

// Hands the input over in pieces of at most a given size, so that records
// cross the ends of the blocks read.
class PiecesSource : public ByteSource {
 public:
  PiecesSource(std::string text, size_t piece) : text_(std::move(text)), piece_(piece) {}
  long read(char* data, size_t n) override {
    // At the end of the text the remaining size is 0, so k is 0 and the reader sees the end of the
    // input. A piece size of 0 would look like that end at once.
    const size_t k = std::min({n, piece_, text_.size() - pos_});
    std::copy_n(text_.data() + pos_, k, data);
    pos_ += k;
    return static_cast<long>(k);
  }

 private:
  std::string text_;
  size_t piece_;
  size_t pos_ = 0;
};

}  // namespace

TEST(ModeR, RecordsAcrossTheEndsOfBlocksReadAsInMemory) {
  std::string dup = dupOf(boardsRange(1, 40));
  // Bytes 2 and 3 of record 6 become a copy of its bytes 0 and 1, so one card stands there twice
  // and another is gone.
  dup.replace(5 * kDupRecordSize + 2, 2, dup.substr(5 * kDupRecordSize, 2));  // a fouled record
  dup.resize(dup.size() - 50);                                                // and a cut one at the end
  const Conversion whole = modeR(dup);
  // A record has 156 bytes, so 156 - 50 = 106 are left of the last one. Without this check the
  // runs below could agree on input that lost its damage.
  ASSERT_NE(whole.messages.find("Incomplete record of 106 bytes"), std::string::npos);
  // Pieces of 1 and 100 bytes are shorter than a record, 157 moves the cut one byte further with
  // each read, and 1000 holds six whole records and 64 bytes of the seventh.
  for (size_t piece : {size_t{1}, size_t{100}, kDupRecordSize + 1, size_t{1000}}) {
    SCOPED_TRACE(piece);
    PiecesSource in(dup, piece);
    StringSink out, msg;
    const ConversionResult result = convertDupToDeals(in, 1, 0, out, msg);
    EXPECT_EQ(out.text(), whole.output);
    EXPECT_EQ(msg.text(), whole.messages);
    EXPECT_EQ(result.firstLeftOut, whole.result.firstLeftOut);
  }
}

// A line rejected for its format, number, vulnerability or dealer writes no record, while a bad
// hand is reported and its fouled deal is still written. Columns count from 1: South's first card
// is in column 26 and East's in column 62.
TEST(ModeD, ReportsOfEachKindOfLine) {
  struct Case {
    const char* name;
    std::string line;
    const char* messages;
    size_t records;
  } cases[] = {
      {"good", kBoard1, "\nOK - line 1", 1},
      {"short", " 1 - N\r\n", "\n*** Too short line - line 1 skipped", 0},
      {"no trailing space", kBoard1.substr(0, 78) + "\r\n", "\n*** Wrong format - line 1 skipped", 0},
      {"board 0", withColumn(kBoard1, 2, '0'), "\n*** Missing deal number - line 1", 0},
      {"vulnerability", withColumn(kBoard1, 4, 'b'), "\n*** Missing vulnerability - line 1", 0},
      {"dealer", withColumn(kBoard1, 6, '?'), "\n*** Missing dealer - line 1", 0},
      {"lower case in South", withColumn(kBoard1, 26, 'x'),
       "\n*** Missing hand of player no. 2 - line 1\n*** Fouled hand - line 1", 1},
      {"two hands stop", withColumn(withColumn(kBoard1, 8, 'a'), 62, 'k'),
       "\n*** Missing hand of player no. 1 - line 1\n*** Missing hand of player no. 4 - line 1"
       "\n*** Fouled hand - line 1",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion run = modeD(c.line, DupSettings{1, 1, 1, false});
    std::string expected = c.messages;
    // The settings ask for board 1 only. When its line is rejected the range stays unfilled, so
    // the two closing reports follow the line's own.
    if (c.records == 0)
      expected += "\nNot enough deals in input file\n*** Not all deals converted - first board left out: 1";
    EXPECT_EQ(run.messages, expected);
    EXPECT_EQ(run.output.size(), c.records * kDupRecordSize);
  }
}

TEST(ModeD, ALongLineIsOneLineAndLineNumbersStayTheFiles) {
  // A line of 100 000 bytes whose start is a good deal: cut at the
  // reader's limit, its rest passed over, the next line is line 2.
  std::string longLine = kBoard1.substr(0, 79) + std::string(100000, 'x') + "\r\n";
  std::string board2 = withColumn(kBoard1, 2, '2');
  // The length 5 is given because a plain C string would end at the first NUL. Board 2 completes
  // the range, so the line of NULs after it gets no report.
  Conversion run = modeD(longLine + board2 + std::string("\0\0\0\r\n", 5), DupSettings{1, 2, 1, false});
  EXPECT_EQ(run.messages, "\nOK - line 1\nOK - line 2");
  EXPECT_EQ(run.output.size(), 2 * kDupRecordSize);
}

TEST(ModeD, ARangeOfBoards) {
  const std::string sixteen = boardsRange(1, 16);
  // Boards 1 and 2 are read and reported as OK but not written, which is why four reports go with
  // two records.
  Conversion middle = modeD(sixteen, DupSettings{3, 4, 1, false});
  EXPECT_EQ(middle.output.size(), 2 * kDupRecordSize);
  EXPECT_EQ(middle.messages, okLines(1, 4));  // reading stops after board 4
  EXPECT_EQ(middle.result.firstLeftOut, 0);
  const std::string all = dupOf(sixteen);
  auto recordOfBoard = [&all](size_t board) {
    // The last ten bytes of a record (146 + 10 = 156) differ with the range asked for, so those of
    // the full run are replaced by the ones for boards 3 to 4 before comparing. Board 3 starts at
    // 2 * 156 = 312.
    return all.substr((board - 1) * kDupRecordSize, kDupRecordSize).replace(146, 10, "YN3  1 4  ");
  };
  EXPECT_EQ(middle.output, recordOfBoard(3) + recordOfBoard(4));
  Conversion past = modeD(sixteen, DupSettings{15, 20, 1, false});
  EXPECT_EQ(past.output.size(), 2 * kDupRecordSize);
  EXPECT_EQ(past.messages, okLines(1, 16) +
                               "\nNot enough deals in input file"
                               "\n*** Not all deals converted - first board left out: 17");
  EXPECT_EQ(past.result.firstLeftOut, 17);
}

TEST(ModeD, WithoutALastBoardAGapIsReported) {
  // After board 4 only board 5 could continue the run, so 6 and 7 are read and reported but not
  // written. The board named is 6, the first one present and not written, not the absent 5.
  Conversion gap = modeD(deals({1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(gap.output.size(), 4 * kDupRecordSize);
  EXPECT_EQ(gap.messages, okLines(1, 6) + "\n*** Not all deals converted - first board left out: 6");
  EXPECT_EQ(gap.result.firstLeftOut, 6);
  // Out of order: 4 comes before 3 and is passed over.
  Conversion order = modeD(deals({1, 2, 4, 3, 5}));
  // Boards 1, 2 and 3 are written. Board 5 does not follow 3, and the 4 that was passed over is
  // not fetched back.
  EXPECT_EQ(order.output.size(), 3 * kDupRecordSize);
  EXPECT_EQ(order.result.firstLeftOut, 4);
  // Complete runs and repeats of boards already written are no gap.
  EXPECT_EQ(modeD(deals({1, 2, 3, 2, 3})).result.firstLeftOut, 0);
  EXPECT_EQ(modeD("").result.firstLeftOut, 0);
}

// A deal line that is rejected, or cut short, is a deal left out like a
// gap: the run must not end as if it had converted everything.
TEST(ModeD, RejectedAndCutLinesAreDealsLeftOut) {
  const std::string board2 = withColumn(kBoard1, 2, '2');
  // A rejected line leaves its board out and also ends the written run: with board 2 cut short,
  // board 3 is not written either. Blank lines and boards before the first wanted do not count.
  struct Case {
    const char* name;
    std::string input;
    DupSettings settings;
    long firstLeftOut;
    size_t records;
  } cases[] = {
      {"every line rejected", withColumn(kBoard1, 4, 'b') + withColumn(board2, 6, '?'), {}, 1, 0},
      {"the second line cut short", kBoard1 + board2.substr(0, 40) + "\r\n" + withColumn(kBoard1, 2, '3'), {}, 2, 1},
      {"a line of the wrong format", kBoard1 + board2.substr(0, 78) + "\r\n", {}, 2, 1},
      {"blank lines are no deals", kBoard1 + "\r\n   \r\n" + board2 + "\r\n", {}, 0, 2},
      {"a rejected board before the first wanted", withColumn(kBoard1, 6, '?') + board2, DupSettings{2, 0, 1, false}, 0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion run = modeD(c.input, c.settings);
    EXPECT_EQ(run.result.firstLeftOut, c.firstLeftOut) << run.messages;
    EXPECT_EQ(run.output.size(), c.records * kDupRecordSize);
    if (c.firstLeftOut != 0) {
      EXPECT_TRUE(run.messages.ends_with("\n*** Not all deals converted - first board left out: " +
                                         std::to_string(c.firstLeftOut)))
          << run.messages;
    }
  }
}

TEST(ModeR, RangesAndNumbering) {
  const std::string two = dupOf(boardsRange(1, 2));
  Conversion exact = modeR(two, 1, 2);
  EXPECT_EQ(exact.output, modeR(two).output);
  // A deal line is 79 columns and CR LF, 81 bytes, so the second line starts at offset 81.
  EXPECT_EQ(exact.output.size(), 2 * 81u);
  EXPECT_EQ(exact.messages, okLines(1, 2));
  Conversion one = modeR(two.substr(0, kDupRecordSize), 1, 2);
  EXPECT_EQ(one.output.size(), 81u);
  EXPECT_EQ(one.messages, okLines(1, 1) +
                              "\nNot enough deals in input file"
                              "\n*** Not all deals converted - first board left out: 2");
  // Numbers come from the first board asked for and the record's position, here 17 and 18 for
  // records made from boards 1 and 2. Vulnerability and dealer follow the new number: 17 has those
  // of board 1.
  Conversion late = modeR(two, 17);
  ASSERT_EQ(late.output.size(), 2 * 81u);
  EXPECT_EQ(late.output.substr(0, 7), "17 - N ");
  EXPECT_EQ(late.output.substr(81, 7), "18 N E ");
}

TEST(ModeR, AFouledRecordIsSkippedAndItsBoardNotReused) {
  std::string dup = dupOf(boardsRange(1, 3));
  dup.replace(kDupRecordSize + 2, 2, dup.substr(kDupRecordSize, 2));  // record 2 repeats North's first card
  // Unlike mode D, this direction writes nothing for a fouled deal. Record 3 still becomes board
  // 3, so a number always matches its record's position.
  Conversion run = modeR(dup);
  EXPECT_EQ(run.messages,
            "\nOK - line 1\n*** Missing hand of player no. 1 - line 2\n*** Fouled hand - line 2"
            "\nOK - line 3\n*** Not all deals converted - first board left out: 2");
  ASSERT_EQ(run.output.size(), 2 * 81u);
  EXPECT_EQ(run.output.substr(81, 2), " 3");
  EXPECT_EQ(run.result.firstLeftOut, 2);
}

TEST(ModeR, ACutOffRecordAndBoardsAboveNinetyNine) {
  const std::string dup = dupOf(boardsRange(1, 3));
  Conversion cut = modeR(dup.substr(0, 2 * kDupRecordSize + 100));
  EXPECT_EQ(cut.output.size(), 2 * 81u);
  EXPECT_EQ(cut.messages, okLines(1, 2) +
                              "\n*** Incomplete record of 100 bytes - line 3 skipped"
                              "\n*** Not all deals converted - first board left out: 3");
  // The three records would be boards 98, 99 and 100. The number has two columns in a deal line,
  // so 100 is left out and reported as such.
  Conversion high = modeR(dup, 98);
  EXPECT_EQ(high.output.size(), 2 * 81u);
  EXPECT_EQ(high.result.firstLeftOut, 100);
  // With a last board, records past it are read and reported only.
  Conversion bounded = modeR(dup, 1, 1);
  EXPECT_EQ(bounded.output.size(), 81u);
  EXPECT_EQ(bounded.messages, okLines(1, 3));
  EXPECT_EQ(bounded.result.firstLeftOut, 0);
}

TEST(Converter, WriteAndReadFailuresStopTheRun) {
  const std::string roz = boardsRange(1, 99);
  SinkThatFills full(0);
  StringSink messages;
  StringSource in(roz);
  // Mode D hands its output on in large pieces; a refused piece stops it.
  std::string big;
  for (int i = 0; i < 10; ++i) big += roz;
  StringSource bigIn(big);
  // The messages go to a sink of their own that takes everything, so the failure can come only
  // from the output.
  EXPECT_TRUE(convertDealsToDup(bigIn, DupSettings{}, full, messages).writeFailed);
  SinkThatFills fullR(0);
  const std::string dup = dupOf(roz);
  StringSource dupIn(dup);
  EXPECT_TRUE(convertDupToDeals(dupIn, 1, 0, fullR, messages).writeFailed);
  SourceThatFails failing(roz.substr(0, 500));
  StringSink out;
  // The first 500 bytes arrive normally and the next read fails. The run must report this and not
  // take it for the end of the file.
  EXPECT_TRUE(convertDealsToDup(failing, DupSettings{}, out, messages).readFailed);
}
