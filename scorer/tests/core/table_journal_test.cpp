/*
 * Checks the text journal of table results: the exact bytes of its lines, what the decoder makes
 * of whole, torn and damaged input, and how the writer behaves on a real file. The tests build
 * lines with the encoders, then join, cut or corrupt them and pass the bytes to the decoder. One
 * distinction runs through them: a bad last line is a torn write and is dropped, while a bad line
 * with others after it is damage. For the writer, open comes before append, because open reads
 * what is there and so settles the sequence number that append gives out next.
 */
#include "scorer/table_journal.hpp"

#include "scorer/crc32.hpp"
#include "text/concat.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scorer {
namespace {

namespace fs = std::filesystem;

TableJournalHead demoHead() { return {"DEMO.LIS", 1, 0x1234abcdu}; }

// The score is independent of the fixed contract 4SX by N with ten tricks. Tests pass 420 with it
// and the decoder accepts that, so the journal checks a score's form and range but not whether the
// contract gives it.
TableResult played(uint32_t seq, int board, int table, int ns, int ew, int score) {
  TableResult r;
  r.sequence = seq;
  r.session = 1;
  r.movementRound = 2;
  r.section = 1;
  r.board = board;
  r.table = table;
  r.nsPair = ns;
  r.ewPair = ew;
  // The dereference has no check, so the text here must be one that parseContract accepts.
  r.contract = *parseContract("4SX");
  r.declarer = 'N';
  r.tricks = 10;
  r.nsScore = score;
  r.time = "2027-01-02 19:41:07";
  return r;
}

// A line's fields before its CRC, with the CRC the writer gives them.
std::string withCrc(const std::string& body) {
  const uint32_t crc = crc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  // Eight hex digits and the terminating zero; %08x pads a small CRC with leading zeros, so the
  // field has a fixed width.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", crc);
  return body + hex + "\n";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class TableJournalFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/table_journal_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST(TableJournalFormat, LinesAreByteExact) {
  EXPECT_EQ(encodeTableJournalHead(demoHead()), "STOLEK 1\tDEMO.LIS\t1\t1234abcd\n");
  const std::string line = encodeTableResult(played(7, 3, 2, 2, 105, 790));
  const std::string body = "7\t1\t2\t1\t3\t2\t2\t105\t4SX\tN\t10\t790\t2027-01-02 19:41:07\t";
  // The fields are compared first and the test stops here if they differ, so a wrong field is
  // reported as such and not as a wrong CRC.
  ASSERT_EQ(line.substr(0, body.size()), body);
  // The CRC-32 of the line before its own field, in 8 lower-case hex digits.
  EXPECT_EQ(line, withCrc(body));
}

TEST(TableJournalFormat, ContractsRoundTripAndStrangersAreRefused) {
  for (const char* text : {"1C", "3NT", "4SX", "7HXX", "5D", "PASS", "-"}) {
    auto c = parseContract(text);
    ASSERT_TRUE(c) << text;
    EXPECT_EQ(contractText(*c), text);
  }
  // The level must be 1 to 7, no trump is spelled NT in full, at most two X may follow, and case
  // and spaces count.
  for (const char* text : {"", "0S", "8S", "4", "4N", "4SXXX", "4sx", "pass", "4S X", "44S", "--"})
    EXPECT_FALSE(parseContract(text)) << text;
}

TEST(TableJournalFormat, NameIsBaseNameWithSession) {
  EXPECT_EQ(tableJournalName("DEMO.LIS", 1), "DEMO.T1");
  // Only the extension of the last path part is replaced; the dot in the folder name turnaje.2027
  // must not be taken for it.
  EXPECT_EQ(tableJournalName("../turnaje.2027/KLUB.LIS", 12), "../turnaje.2027/KLUB.T12");
}

TEST(TableJournalRead, WholeJournalReadsBack) {
  std::vector<TableResult> rs = {played(1, 1, 1, 1, 101, 420), played(2, 2, 1, 1, 101, -50)};
  rs[1].contract = *parseContract("3NT");
  rs[1].declarer = 'E';
  rs[1].tricks = 9;
  // A score typed without a contract has no declarer and no tricks either; -1 stands for the
  // missing tricks in memory and must survive the round trip.
  TableResult typed = played(3, 3, 1, 1, 101, 110);
  typed.contract = *parseContract("-");
  typed.declarer = '-';
  typed.tricks = -1;
  rs.push_back(typed);
  std::string bytes = encodeTableJournalHead(demoHead());
  for (const auto& r : rs) bytes += encodeTableResult(r);
  auto read = decodeTableJournal(bytes);
  ASSERT_TRUE(read.head);
  EXPECT_EQ(*read.head, demoHead());
  EXPECT_EQ(read.results, rs);
  EXPECT_FALSE(read.tornTailDropped);
  EXPECT_FALSE(read.damaged());
  // wholeBytes is the length of the intact part from the start of the journal, which here is all
  // of it.
  EXPECT_EQ(read.wholeBytes, bytes.size());
}

// Every way a line can be bad: as the last line it is a torn write,
// dropped; anywhere else the journal is damaged.
TEST(TableJournalRead, BadLineIsTornWhenLastAndDamageElsewhere) {
  const std::string good = encodeTableResult(played(1, 1, 1, 1, 101, 420));
  auto withField = [&](int index, const std::string& value) {
    // Nine characters go: the eight CRC digits and the line feed. What is left ends in a tab.
    std::string body = good.substr(0, good.size() - 9);
    std::vector<std::string> f;
    std::stringstream ss(body);
    // getline gives no empty part after the final tab, so exactly the 13 fields come out, with
    // indexes 0 to 12.
    for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
    f[static_cast<size_t>(index)] = value;
    std::string out;
    for (auto& part : f) out += part + "\t";
    // The CRC is computed anew, so the line can be refused only for the field's value and not for
    // its checksum.
    return withCrc(out);
  };
  struct Case {
    const char* what;
    std::string line;
  };
  std::string flipped = good;
  // Index 4 is the movement round in a line that starts "1, tab, 1, tab, 2". Changing 2 to 3 gives
  // another plausible value, so only the CRC can reveal it.
  flipped[4] = flipped[4] == '2' ? '3' : '2';
  const Case cases[] = {
      {"crc does not match", flipped},
      {"board 41", withField(4, "41")},
      {"section 0", withField(3, "0")},
      {"leading zero", withField(6, "01")},
      {"plus sign", withField(11, "+420")},
      {"score not in tens", withField(11, "425")},
      {"score beyond 7600", withField(11, "7610")},
      {"passed out with a declarer", withField(8, "PASS")},
      {"declarer X", withField(9, "X")},
      {"tricks 14", withField(10, "14")},
      {"played without tricks", withField(10, "-")},
      {"other session", withField(1, "2")},
      {"empty time", withField(12, "")},
      {"control character in the time", withField(12, "19:41\x01")},
      {"a field too many", withCrc(good.substr(0, good.size() - 9) + "x\t")},
      {"line too long", withField(12, std::string(600, 'a'))},
      {"empty line", "\n"},
  };
  const std::string head = encodeTableJournalHead(demoHead());
  const std::string next = encodeTableResult(played(2, 2, 1, 1, 101, 420));
  for (const auto& c : cases) {
    auto last = decodeTableJournal(head + c.line);
    EXPECT_TRUE(last.tornTailDropped) << c.what;
    EXPECT_FALSE(last.damaged()) << c.what;
    EXPECT_TRUE(last.results.empty()) << c.what;
    EXPECT_EQ(last.wholeBytes, head.size()) << c.what;

    auto middle = decodeTableJournal(text::concat({head, c.line, next}));
    EXPECT_EQ(middle.damagedLine, 2) << c.what;
    EXPECT_FALSE(middle.damage.empty()) << c.what;
    EXPECT_FALSE(middle.tornTailDropped) << c.what;
  }
}

TEST(TableJournalRead, LineWithoutItsLineEndIsTorn) {
  const std::string head = encodeTableJournalHead(demoHead());
  const std::string a = encodeTableResult(played(1, 1, 1, 1, 101, 420));
  const std::string b = encodeTableResult(played(2, 2, 1, 1, 101, 420));
  // Even a line whose CRC is whole was never synced with its LF.
  for (size_t cut = 1; cut < b.size(); ++cut) {
    // The cuts run from a single character up to everything but the line feed; in each case the
    // result before the cut must survive.
    auto read = decodeTableJournal(head + a + b.substr(0, cut));
    EXPECT_TRUE(read.tornTailDropped) << cut;
    ASSERT_EQ(read.results.size(), 1u) << cut;
    EXPECT_EQ(read.wholeBytes, head.size() + a.size());
  }
  // A head cut after five characters is torn as well, not damaged: there is no head, but nothing
  // was lost that had been finished.
  auto onlyHead = decodeTableJournal(head.substr(0, 5));
  EXPECT_FALSE(onlyHead.head);
  EXPECT_TRUE(onlyHead.tornTailDropped);
}

TEST(TableJournalRead, FallingSequenceAndBadHeadAreDamage) {
  const std::string head = encodeTableJournalHead(demoHead());
  auto read = decodeTableJournal(head + encodeTableResult(played(5, 1, 1, 1, 101, 420)) +
                                 encodeTableResult(played(5, 2, 1, 1, 101, 420)) +
                                 encodeTableResult(played(6, 3, 1, 1, 101, 420)));
  EXPECT_EQ(read.damagedLine, 3);
  for (const char* bad : {"STOLEK 2\tDEMO.LIS\t1\t1234abcd\n", "STOLEK 1\tDEMO.LIS\t0\t1234abcd\n",
                          "STOLEK 1\t\t1\t1234abcd\n", "STOLEK 1\tDEMO.LIS\t1\t1234ABCD\n"}) {
    // A good result follows each bad head, again so that the bad line is not the last one.
    auto r = decodeTableJournal(std::string(bad) + encodeTableResult(played(1, 1, 1, 1, 101, 420)));
    EXPECT_EQ(r.damagedLine, 1) << bad;
  }
}

TEST(TableJournalRead, LaterSequenceWinsForBoardSectionAndTable) {
  std::vector<TableResult> rs = {played(1, 1, 1, 1, 101, 420), played(2, 1, 2, 2, 102, 450),
                                 played(3, 1, 1, 1, 101, 450), played(4, 1, 1, 1, 101, -100)};
  // Results 1, 3 and 4 share board, section and table: 4 wins and has replaced two. Result 2 is of
  // the same board but another table, so it stands on its own.
  auto latest = latestTableResults(rs);
  ASSERT_EQ(latest.size(), 2u);
  EXPECT_EQ(latest[0].result.sequence, 4u);
  EXPECT_EQ(latest[0].result.nsScore, -100);
  EXPECT_EQ(latest[0].replaced, 2);
  EXPECT_EQ(latest[1].result.sequence, 2u);
  EXPECT_EQ(latest[1].replaced, 0);
}

TEST(TableJournalRead, SeatingsCheckSeesAnotherMovement) {
  TravellerStore a(2), b(2);
  a.at(3, 2).lines[4].ns = 7;
  b.at(3, 2).lines[4].ns = 7;
  EXPECT_EQ(seatingsCrc(a), seatingsCrc(b));
  // The check covers the relay mark too, not just the pair numbers.
  b.at(3, 2).lines[4].relay = 1;
  EXPECT_NE(seatingsCrc(a), seatingsCrc(b));
  // The relay goes back to 0 first, so that the score is the only difference left.
  b.at(3, 2).lines[4].relay = 0;
  b.at(3, 2).lines[4].scoreNS = 42;  // a score is no seating
  EXPECT_EQ(seatingsCrc(a), seatingsCrc(b));
}

TEST_F(TableJournalFile, WriterCreatesAppendsAndCarriesOnAfterRestart) {
  const std::string p = path("DEMO.T1");
  {
    // This writer must be gone before the journal is opened again, since a second open during its
    // life gets EBUSY.
    TableJournalWriter w;
    TableJournalRead back;
    ASSERT_TRUE(w.open(p, demoHead(), back).ok());
    // An empty head says that no journal was there before; back describes what was found, not what
    // open has just created.
    EXPECT_FALSE(back.head);
    // The 0 is only a placeholder, as append puts the next sequence number into the result it is
    // given.
    TableResult r = played(0, 1, 1, 1, 101, 420);
    ASSERT_TRUE(w.append(r).ok());
    EXPECT_EQ(r.sequence, 1u);
    r = played(0, 2, 1, 1, 101, 420);
    ASSERT_TRUE(w.append(r).ok());
    EXPECT_EQ(r.sequence, 2u);
  }
  // A crash tore a third line.
  { std::ofstream(p, std::ios::app | std::ios::binary) << "3\t1\t2\t1\t3"; }
  TableJournalWriter w;
  TableJournalRead back;
  ASSERT_TRUE(w.open(p, demoHead(), back).ok());
  EXPECT_TRUE(back.tornTailDropped);
  ASSERT_EQ(back.results.size(), 2u);
  TableResult r = played(0, 3, 1, 1, 101, 420);
  ASSERT_TRUE(w.append(r).ok());
  // The torn line never counted as a result, so its number 3 is given out again. Its bytes must be
  // gone as well, or the new line would be glued to the fragment and damage the journal.
  EXPECT_EQ(r.sequence, 3u);
  w.close();
  auto again = decodeTableJournal(slurp(p));
  EXPECT_FALSE(again.tornTailDropped);
  EXPECT_FALSE(again.damaged());
  ASSERT_EQ(again.results.size(), 3u);
  EXPECT_EQ(again.results[2].board, 3);
}

TEST_F(TableJournalFile, WriterRefusesDamagedForeignAndBusyJournals) {
  const std::string p = path("DEMO.T1");
  {
    TableJournalWriter w;
    TableJournalRead back;
    ASSERT_TRUE(w.open(p, demoHead(), back).ok());
    TableJournalWriter second;
    // The lock also holds between two writers in one process.
    auto busy = second.open(p, demoHead(), back);
    EXPECT_EQ(busy.error, EBUSY);
    TableResult r = played(0, 1, 1, 1, 101, 420);
    ASSERT_TRUE(w.append(r).ok());
  }
  TableJournalWriter w;
  TableJournalRead back;
  TableJournalHead other = demoHead();
  // Same tournament and session, but one bit of the seatings check differs: results of another
  // movement must not be mixed in.
  other.seatingsCrc ^= 1;
  EXPECT_EQ(w.open(p, other, back).error, EINVAL);

  std::string bytes = slurp(p);
  const std::string before = bytes;
  bytes[bytes.find("420")] = '5';
  // Without a good line after it, the changed line would be last and dropped as torn instead of
  // reported.
  bytes += encodeTableResult(played(2, 2, 1, 1, 101, 420));
  { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }
  auto s = w.open(p, demoHead(), back);
  EXPECT_EQ(s.error, EILSEQ);
  EXPECT_NE(s.what.find("line 2 is damaged"), std::string::npos) << s.what;
  EXPECT_EQ(slurp(p), bytes);  // a damaged journal is left as found
}

// An I/O layer whose writes fail from a given call on.
class FailingIo : public fileio::Io {
 public:
  bool failWrites = false;
  ssize_t pwrite(int fd, const void* d, size_t n, off_t off) override {
    if (failWrites) {
      // Half of the line reaches the disk, then the disk is full.
      fileio::Io::pwrite(fd, d, n / 2, off);
      errno = ENOSPC;
      return -1;
    }
    return fileio::Io::pwrite(fd, d, n, off);
  }
};

TEST_F(TableJournalFile, FailedAppendIsCutOffSoTheJournalStaysWhole) {
  const std::string p = path("DEMO.T1");
  FailingIo io;
  TableJournalWriter w;
  TableJournalRead back;
  ASSERT_TRUE(w.open(p, demoHead(), back, io).ok());
  TableResult r = played(0, 1, 1, 1, 101, 420);
  ASSERT_TRUE(w.append(r).ok());
  io.failWrites = true;
  r = played(0, 2, 1, 1, 101, 420);
  // Half of the line is in the file when append fails. It has to be cut off, or the next append
  // would leave a damaged line in the middle.
  EXPECT_EQ(w.append(r).error, ENOSPC);
  io.failWrites = false;
  r = played(0, 3, 1, 1, 101, 420);
  ASSERT_TRUE(w.append(r).ok());
  // The failed append used up no number: the next result gets 2, not 3.
  EXPECT_EQ(r.sequence, 2u);
  w.close();
  auto read = decodeTableJournal(slurp(p));
  EXPECT_FALSE(read.damaged());
  EXPECT_FALSE(read.tornTailDropped);
  ASSERT_EQ(read.results.size(), 2u);
  EXPECT_EQ(read.results[1].board, 3);
}

}  // namespace
}  // namespace scorer
