/*
 * Keeps the results entered at the tables in an append-only text journal, one line per result
 * under a head that names the tournament file, the session and a check sum of the seatings. Each
 * result line ends in a CRC of its own fields and carries a rising sequence number. Reading
 * accepts lines up to the first bad one: a bad last line counts as torn and is dropped, an earlier
 * one as damage. The writer must be opened before it appends; opening locks the file, reads it
 * back, cuts a torn tail and writes a missing head. Later results for the same table replace
 * earlier ones only when the journal is evaluated.
 */
#include "scorer/table_journal.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <tuple>

#include "scorer/crc32.hpp"

namespace scorer {

namespace tj = table_journal;

namespace {

uint32_t crcOf(std::string_view bytes) {
  return crc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string hex8(uint32_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  // The lowest four bits go to the last place first, so small values keep their leading zeros and
  // the result has eight digits.
  for (int i = 7; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = kDigits[v & 15];
  return out;
}

std::optional<uint32_t> parseHex8(std::string_view s) {
  if (s.size() != 8) return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    // Capital letters are refused because hex8 writes small ones; each value has one accepted
    // spelling.
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return v;
}

// A decimal number as the writer writes it: no sign (unless negative is
// allowed), no leading zero, within lo..hi.  One spelling per value, so a
// line read back encodes to the same bytes.
std::optional<long> parseNumber(std::string_view s, long lo, long hi) {
  // When lo is not negative, a minus sign stays among the digits and fails the digit test below.
  bool negative = !s.empty() && s[0] == '-' && lo < 0;
  std::string_view digits = negative ? s.substr(1) : s;
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  // "-0" would be a second spelling of 0.
  if (negative && digits == "0") return std::nullopt;
  long v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Empty fields are kept, so a line with n tabs gives n + 1 fields and a field count test sees each
// tab. The views point into line and are valid as long as its bytes are.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Control characters are refused, tab and line feed among them, as those separate fields and
// lines. Bytes from 0x80 up pass, so text beyond ASCII is allowed.
bool isText(std::string_view s, size_t maxSize) {
  if (s.empty() || s.size() > maxSize) return false;
  return std::none_of(s.begin(), s.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// The fields are the magic word, the tournament file, the session and the seatings check. The head
// has no check sum of its own, so its form is all that is tested here.
std::optional<TableJournalHead> decodeHead(std::string_view line, std::string& why) {
  auto f = splitTabs(line);
  if (f.size() != tj::kHeadFields || f[0] != tj::kMagic) {
    why = "its first line is no STOLEK 1 head";
    return std::nullopt;
  }
  TableJournalHead head;
  auto session = parseNumber(f[2], 1, tj::kMaxSession);
  auto crc = parseHex8(f[3]);
  if (!isText(f[1], tj::kMaxFileName) || !session || !crc) {
    why = "its head names no tournament file, session and seatings check";
    return std::nullopt;
  }
  head.tournamentFile = std::string(f[1]);
  head.session = static_cast<int>(*session);
  head.seatingsCrc = *crc;
  return head;
}

// Declarer and tricks must fit the contract's kind: a played contract has
// both, a board passed out or a score typed directly has neither.
bool fitsContract(const TableResult& r) {
  if (r.contract.kind == TableContract::Kind::Played)
    return std::string_view("NESW").find(r.declarer) != std::string_view::npos && r.tricks >= 0 && r.tricks <= 13;
  if (r.declarer != '-' || r.tricks != -1) return false;
  // A board passed out must also score 0; a score typed directly may have any value within the
  // range checked before.
  return r.contract.kind != TableContract::Kind::PassedOut || r.nsScore == 0;
}

// The tab goes after the field, so the caller adds the last field of a line without this helper.
void appendField(std::string& out, std::string_view field) {
  out += field;
  out += '\t';
}

}  // namespace

std::string tableJournalName(const std::string& tournamentFile, int session) {
  return baseName(tournamentFile) + ".T" + std::to_string(session);
}

std::string contractText(const TableContract& c) {
  switch (c.kind) {
    case TableContract::Kind::PassedOut: return "PASS";
    case TableContract::Kind::ScoreOnly: return "-";
    case TableContract::Kind::Played: break;
  }
  // Indexed by the value of Strain, so the order here must follow the enum. Level 3 in no trump,
  // doubled, gives "3NTX".
  static constexpr std::string_view kStrains[] = {"C", "D", "H", "S", "NT"};
  std::string out = std::to_string(c.level);
  out += kStrains[static_cast<int>(c.strain)];
  if (c.doubling == Doubling::Doubled) out += "X";
  if (c.doubling == Doubling::Redoubled) out += "XX";
  return out;
}

std::optional<TableContract> parseContract(std::string_view text) {
  TableContract c;
  if (text == "PASS") {
    c.kind = TableContract::Kind::PassedOut;
    return c;
  }
  // A lone dash returns the contract as constructed, with no level, strain or doubling read.
  if (text == "-") return c;
  if (text.size() < 2 || text[0] < '1' || text[0] > '7') return std::nullopt;
  c.kind = TableContract::Kind::Played;
  c.level = text[0] - '0';
  std::string_view rest = text.substr(1);
  static constexpr std::pair<std::string_view, Strain> kStrains[] = {{"NT", Strain::NoTrump},
                                                                     {"C", Strain::Clubs},
                                                                     {"D", Strain::Diamonds},
                                                                     {"H", Strain::Hearts},
                                                                     {"S", Strain::Spades}};
  bool found = false;
  for (const auto& [name, strain] : kStrains) {
    // No strain name is the beginning of another, so the first match is the right one. In "3NTX"
    // it takes "NT" and leaves "X" for the doubling.
    if (rest.starts_with(name)) {
      c.strain = strain;
      rest.remove_prefix(name.size());
      found = true;
      break;
    }
  }
  if (!found) return std::nullopt;
  if (rest == "X")
    c.doubling = Doubling::Doubled;
  else if (rest == "XX")
    c.doubling = Doubling::Redoubled;
  else if (!rest.empty())
    return std::nullopt;
  return c;
}

std::string encodeTableJournalHead(const TableJournalHead& head) {
  std::string out(tj::kMagic);
  out += '\t';
  appendField(out, head.tournamentFile);
  appendField(out, std::to_string(head.session));
  out += hex8(head.seatingsCrc);
  out += '\n';
  return out;
}

std::string encodeTableResult(const TableResult& r) {
  std::string out;
  appendField(out, std::to_string(r.sequence));
  appendField(out, std::to_string(r.session));
  appendField(out, std::to_string(r.movementRound));
  appendField(out, std::to_string(r.section));
  appendField(out, std::to_string(r.board));
  appendField(out, std::to_string(r.table));
  appendField(out, std::to_string(r.nsPair));
  appendField(out, std::to_string(r.ewPair));
  appendField(out, contractText(r.contract));
  appendField(out, std::string(1, r.declarer));
  appendField(out, r.tricks < 0 ? std::string("-") : std::to_string(r.tricks));
  appendField(out, std::to_string(r.nsScore));
  appendField(out, r.time);
  // The CRC covers everything written so far, including the tab after the time.
  // decodeTableResultLine must cut at the same place, just behind the last tab.
  out += hex8(crcOf(out));
  out += '\n';
  return out;
}

std::optional<TableResult> decodeTableResultLine(std::string_view line, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<TableResult> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // The line comes without its line feed, and the limit includes it, hence the + 1.
  if (line.size() + 1 > tj::kMaxLine) return fail("the line is too long");
  auto lastTab = line.rfind('\t');
  if (lastTab == std::string_view::npos) return fail("the line has no fields");
  auto crc = parseHex8(line.substr(lastTab + 1));
  // The check sum is tested before the fields are split, so a changed byte is reported as a check
  // sum fault and not as some odd field value.
  if (!crc || *crc != crcOf(line.substr(0, lastTab + 1))) return fail("its check sum does not match");
  auto f = splitTabs(line);
  if (f.size() != tj::kResultFields) return fail("it has not the 14 fields of a result");
  auto seq = parseNumber(f[0], 1, tj::kMaxSequence);
  auto session = parseNumber(f[1], 1, tj::kMaxSession);
  auto round = parseNumber(f[2], 1, tj::kMaxMovementRound);
  auto section = parseNumber(f[3], 1, kMaxSections);
  auto board = parseNumber(f[4], 1, kBoardsPerRound);
  auto table = parseNumber(f[5], 1, tj::kMaxTable);
  auto ns = parseNumber(f[6], 1, tj::kMaxCompetitor);
  auto ew = parseNumber(f[7], 1, tj::kMaxCompetitor);
  auto contract = parseContract(f[8]);
  auto score = parseNumber(f[11], -tj::kMaxScore, tj::kMaxScore);
  if (!seq || !session || !round || !section || !board || !table || !ns || !ew || !score)
    return fail("a number is out of its range");
  // The numbers are tested before the contract, so a line with both wrong is reported for its
  // number.
  if (!contract) return fail("the contract is not one");
  if (*score % 10 != 0) return fail("the score is no multiple of 10");
  TableResult r;
  r.sequence = static_cast<uint32_t>(*seq);
  r.session = static_cast<int>(*session);
  r.movementRound = static_cast<int>(*round);
  r.section = static_cast<int>(*section);
  r.board = static_cast<int>(*board);
  r.table = static_cast<int>(*table);
  r.nsPair = static_cast<int>(*ns);
  r.ewPair = static_cast<int>(*ew);
  r.contract = *contract;
  if (f[9].size() != 1) return fail("the declarer is not one");
  r.declarer = f[9][0];
  // A dash leaves tricks at its default; fitsContract then decides whether the contract may go
  // without tricks.
  if (f[10] != "-") {
    auto tricks = parseNumber(f[10], 0, 13);
    if (!tricks) return fail("the tricks are out of their range");
    r.tricks = static_cast<int>(*tricks);
  }
  r.nsScore = static_cast<int>(*score);
  if (!fitsContract(r)) return fail("declarer and tricks do not fit the contract");
  if (!isText(f[12], tj::kMaxTimeText)) return fail("the time is not one");
  r.time = std::string(f[12]);
  return r;
}

TableJournalRead decodeTableJournal(std::string_view bytes) {
  TableJournalRead out;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < bytes.size()) {
    ++lineNo;
    size_t lf = bytes.find('\n', pos);
    // A line without its LF was never synced whole: only the last can be so.
    if (lf == std::string_view::npos) {
      out.tornTailDropped = true;
      return out;
    }
    std::string_view line = bytes.substr(pos, lf - pos);
    // True when this line feed is the last byte of the file. A bad line there is dropped as torn,
    // although it has its line feed.
    bool last = lf + 1 == bytes.size();
    std::string why;
    // Sequence numbers start at 1, so 0 lets any valid first result pass. Numbers may skip but
    // must rise: 3 after 3 is refused, 5 after 3 is accepted.
    uint32_t previous = out.results.empty() ? 0 : out.results.back().sequence;
    bool whole = false;
    if (lineNo == 1) {
      out.head = decodeHead(line, why);
      whole = out.head.has_value();
    } else if (auto r = decodeTableResultLine(line, &why)) {
      // The head can be read without a test because a first line that is no head ends the loop
      // before a second line is reached.
      if (r->session != out.head->session)
        why = "it belongs to another session";
      else if (r->sequence <= previous)
        why = "its sequence number does not rise";
      else {
        out.results.push_back(std::move(*r));
        whole = true;
      }
    }
    if (!whole) {
      if (last) {
        out.tornTailDropped = true;
      } else {
        out.damagedLine = lineNo;
        out.damage = why;
      }
      return out;
    }
    pos = lf + 1;
    // Moves on only after an accepted line, so it marks the end of the good part. The writer cuts
    // the file there and appends from there.
    out.wholeBytes = pos;
  }
  return out;
}

fileio::Status readTableJournal(const std::string& path, TableJournalRead& out) {
  std::string bytes;
  fileio::Status s = fileio::readWholeFile(path, bytes, tj::kMaxFileSize);
  // On a failed read out keeps its old content. Damage inside the file is no read error; the
  // caller finds it in out.
  if (!s.ok()) return s;
  out = decodeTableJournal(bytes);
  return {};
}

std::string tableJournalDamage(const std::string& path, const TableJournalRead& read) {
  return path + ": line " + std::to_string(read.damagedLine) + " is damaged (" + read.damage + ")";
}

std::vector<LatestTableResult> latestTableResults(const std::vector<TableResult>& results) {
  std::map<std::tuple<int, int, int>, LatestTableResult> latest;
  for (const auto& r : results) {
    // Section, board and table make up the key, so the results come out sorted in that order. The
    // first result seen fills the entry with a count of 0.
    auto [it, fresh] = latest.try_emplace({r.section, r.board, r.table}, LatestTableResult{r, 0});
    if (fresh) continue;
    // Counts every further result for the table, whichever one wins. Sequences 4 and 9 give the
    // result of 9 with replaced at 1.
    ++it->second.replaced;
    if (r.sequence > it->second.result.sequence) it->second.result = r;
  }
  std::vector<LatestTableResult> out;
  out.reserve(latest.size());
  for (auto& [key, value] : latest) out.push_back(std::move(value));
  return out;
}

// Identifies the seatings, so that a journal is not continued after the movement has changed. Only
// the ns and ew numbers and the relay mark go in; typed scores do not alter the value.
uint32_t seatingsCrc(const TravellerStore& store) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(kBoardsPerRound * store.sections() * kLinesPerTraveller * 5));
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s)
      for (const auto& line : store.at(b, s).lines) {
        // Five bytes per line: two for each number, low byte first, and one for the relay. Writing
        // the bytes one by one makes the check sum the same on machines of either byte order.
        for (int16_t v : {line.ns, line.ew}) {
          bytes += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
          bytes += static_cast<char>(static_cast<uint16_t>(v) >> 8);
        }
        // Any nonzero relay value counts as 1, so different marks for a relay give the same check
        // sum.
        bytes += static_cast<char>(line.relay != 0 ? 1 : 0);
      }
  return crcOf(bytes);
}

TableJournalWriter::~TableJournalWriter() { close(); }

void TableJournalWriter::close() {
  // May be called repeatedly, as fd_ is negative after the first time. Closing the descriptor also
  // releases the lock taken in open.
  if (fd_ >= 0) io_->close(fd_);
  fd_ = -1;
}

fileio::Status TableJournalWriter::open(const std::string& path, const TableJournalHead& head,
                                        TableJournalRead& readBack, fileio::Io& io) {
  // A writer can be opened again: the old file is let go first, and a broken state from it is
  // cleared.
  close();
  io_ = &io;
  path_ = path;
  broken_ = false;
  readBack = TableJournalRead{};
  int fd = io.open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return {errno, "open " + path};
  // The lock is taken before the file is read, so no other writer that takes it can append between
  // the reading and our first line. LOCK_NB makes a second writer fail at once and not wait.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved because closing the file may change it.
    int e = errno;
    io.close(fd);
    return {e == EWOULDBLOCK ? EBUSY : e, "lock " + path + " (another stolek writes it)"};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    io.close(fd);
    return {errno == 0 ? EINVAL : errno, path + " is no regular file"};
  }
  // Tested before the buffer is allocated, so a huge file costs no memory.
  if (static_cast<size_t>(st.st_size) > tj::kMaxFileSize) {
    io.close(fd);
    return {EFBIG, "read " + path};
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  if (!bytes.empty()) {
    fileio::Status s = fileio::readAllAt(io, fd, 0, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), path);
    if (!s.ok()) {
      io.close(fd);
      return s;
    }
  }
  readBack = decodeTableJournal(bytes);
  // A file damaged before its last line is refused and left as it is; cutting it there would lose
  // the good results behind the damage.
  if (readBack.damaged()) {
    io.close(fd);
    return {EILSEQ, tableJournalDamage(path, readBack)};
  }
  if (readBack.head && !(*readBack.head == head)) {
    io.close(fd);
    return {EINVAL, path + " belongs to another tournament, session or movement"};
  }
  // From here on the member owns the descriptor, and errors go through close(). Until now each
  // error path had to close the local fd.
  fd_ = fd;
  size_ = static_cast<off_t>(readBack.wholeBytes);
  last_ = readBack.results.empty() ? 0 : readBack.results.back().sequence;
  // The tail must be gone before anything is appended, or its remains could follow a shorter new
  // line and spoil the journal.
  if (readBack.tornTailDropped || static_cast<off_t>(bytes.size()) != size_) {
    if (::ftruncate(fd_, size_) != 0 || io.fsync(fd_) != 0) {
      int e = errno;
      close();
      return {e, "cut the torn last line off " + path};
    }
  }
  // Holds for a new file and for one whose head was torn; in both the good part is empty, so the
  // head goes to offset 0. readBack still shows no head afterwards, as it tells what was found.
  if (!readBack.head) {
    fileio::Status s = fileio::writeAt(fd_, path, 0, encodeTableJournalHead(head), io);
    // The folder is synced too, because a new file's name is an entry in the folder and could be
    // lost in a crash even if its content was saved.
    if (s.ok()) s = fileio::syncFolder(path, io);
    if (!s.ok()) {
      close();
      return s;
    }
    size_ = static_cast<off_t>(encodeTableJournalHead(head).size());
  }
  return {};
}

fileio::Status TableJournalWriter::append(TableResult& result) {
  if (fd_ < 0) return {EBADF, "write " + path_ + " (not open)"};
  if (broken_) return {EIO, "write " + path_ + " (an earlier write could not be undone)"};
  if (last_ >= tj::kMaxSequence) return {EOVERFLOW, "write " + path_};
  // Set before encoding, as the number is part of the line and of its check sum. The caller's
  // result is changed even if the write then fails.
  result.sequence = last_ + 1;
  const std::string line = encodeTableResult(result);
  fileio::Status s = fileio::writeAt(fd_, path_, size_, line, *io_);
  if (!s.ok()) {
    // Cuts off what a failed write may have left, so the next line starts at a clean boundary. If
    // that fails too, the end of the file is unknown and append refuses until the journal is
    // opened again.
    if (::ftruncate(fd_, size_) != 0 || io_->fsync(fd_) != 0) broken_ = true;
    return s;
  }
  // Size and sequence advance only after a successful write, so a retry uses the same offset and
  // the same number.
  size_ += static_cast<off_t>(line.size());
  last_ = result.sequence;
  return {};
}

}  // namespace scorer
