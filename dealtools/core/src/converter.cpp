#include "dealtools/converter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "dealcore/deal_line.hpp"
#include "dealcore/strict_reader.hpp"

namespace dealtools {

// The deal file's cards, lines and streams, which this core builds on.
using namespace dealcore;

namespace {

constexpr int kHighestBoard = 99;

class Reporter {
 public:
  explicit Reporter(TextSink& sink) : sink_(sink) {}
  void say(std::string_view text) {
    start();
    text_ += text;
    sink_.write(text_);
  }
  // "<text> - line <n><tail>", one for every deal: the usual one put
  // together in a buffer of its own, without the string's checks.
  void atLine(std::string_view text, long line, std::string_view tail = "") {
    constexpr std::string_view kLine = " - line ";
    char buffer[128];
    char digits[24];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, line).ptr;
    const size_t number = static_cast<size_t>(digitsEnd - digits);
    if (1 + text.size() + kLine.size() + number + tail.size() > sizeof buffer) {
      start();
      text_ += text;
      text_ += kLine;
      text_.append(digits, number);
      text_ += tail;
      sink_.write(text_);
      return;
    }
    char* at = buffer;
    *at++ = '\n';
    for (std::string_view piece : {text, kLine, std::string_view(digits, number), tail}) {
      std::memcpy(at, piece.data(), piece.size());
      at += piece.size();
    }
    sink_.write(std::string_view(buffer, static_cast<size_t>(at - buffer)));
  }
  void missingHand(int player, long line) { atLine("*** Missing hand of player no. " + std::to_string(player), line); }
  void leftOut(long board) {
    if (board != 0) say("*** Not all deals converted - first board left out: " + std::to_string(board));
  }

 private:
  void start() {
    text_.clear();
    text_ += '\n';
  }

  TextSink& sink_;
  std::string text_;
};

bool isBlank(std::string_view bytes) { return bytes.find_first_not_of(" \t\r\n\x1a") == std::string_view::npos; }

// Reports a line's reading; true when it is a deal read.
bool reportStrictDeal(const StrictDeal& deal, long line, Reporter& report) {
  switch (deal.outcome) {
    case StrictOutcome::kTooShort: report.atLine("*** Too short line", line, " skipped"); return false;
    case StrictOutcome::kWrongFormat: report.atLine("*** Wrong format", line, " skipped"); return false;
    case StrictOutcome::kMissingNumber: report.atLine("*** Missing deal number", line); return false;
    case StrictOutcome::kMissingVulnerability: report.atLine("*** Missing vulnerability", line); return false;
    case StrictOutcome::kMissingDealer: report.atLine("*** Missing dealer", line); return false;
    case StrictOutcome::kRead: break;
  }
  for (int h = 0; h < kHands; ++h)
    if (deal.handMissing[static_cast<size_t>(h)]) report.missingHand(h + 1, line);
  // A deal with every card placed but a hand of 12 or 14 is fouled too.
  report.atLine(deal.complete() ? "OK" : "*** Fouled hand", line);
  return true;
}

// The next whole record: read where it lies when it lies whole in the
// block read, put together in record when it runs across the end of a
// block.  False at the end, record then holding the bytes of a record cut
// off there (none when the input ends with a whole record).
bool nextRecord(BufferedSource& in, std::string& record, std::string_view& bytes) {
  record.clear();
  bytes = in.available();
  if (bytes.size() >= kDupRecordSize) {
    bytes = bytes.substr(0, kDupRecordSize);
    in.consume(kDupRecordSize);
    return true;
  }
  while (record.size() < kDupRecordSize) {
    std::string_view block = in.available();
    if (block.empty()) break;
    size_t take = std::min(block.size(), kDupRecordSize - record.size());
    record.append(block.data(), take);
    in.consume(take);
  }
  bytes = record;
  return record.size() == kDupRecordSize;
}

}  // namespace

ConversionResult convertDealsToDup(ByteSource& input, const DupSettings& settings, TextSink& output,
                                   TextSink& messages) {
  Reporter report(messages);
  BatchedOutput out(output);
  LineReader lines(input);
  ConversionResult result;
  long next = settings.firstBoard;
  const bool bounded = settings.lastBoard != 0;
  std::array<bool, kHighestBoard + 1> seen{};  // boards of the deals read
  auto wanted = [&](long board) { return board >= settings.firstBoard && (!bounded || board <= settings.lastBoard); };
  long firstRejected = 0;  // the first wanted board whose line was rejected
  Line line;
  while (lines.next(line)) {
    // Most deals are only reported: their cards are placed only when written.
    StrictDeal deal = scanStrictDeal(line.bytes);
    if (!reportStrictDeal(deal, line.number, report)) {
      // A rejected line (a cut one too) is a deal that does not reach the
      // output: the board it names, or the one expected next when its
      // number cannot be read.  A blank line holds no deal.
      const long board = deal.board > 0 ? deal.board : next;
      if (firstRejected == 0 && !isBlank(line.bytes) && wanted(board)) firstRejected = board;
      continue;
    }
    if (deal.board >= 1 && deal.board <= kHighestBoard) seen[static_cast<size_t>(deal.board)] = true;
    if (deal.board != next) continue;
    placeCards(deal);
    appendDupRecord(deal.cards, settings, out.text());
    ++next;
    if (!out.flushIfFull()) break;
    if (bounded && next > settings.lastBoard) break;
  }
  result.writeFailed = !out.flush();
  result.readFailed = lines.readFailed();
  if (result.writeFailed || result.readFailed) return result;
  if (bounded && next <= settings.lastBoard) {
    report.say("Not enough deals in input file");
    result.firstLeftOut = next;
  } else if (!bounded) {
    // Without a last board every deal from the first board on is wanted:
    // a gap leaves the deals after it out.
    for (long b = next; b <= kHighestBoard && result.firstLeftOut == 0; ++b)
      if (seen[static_cast<size_t>(b)]) result.firstLeftOut = b;
  }
  // A rejected board counts unless it was written from another line after all.
  if (firstRejected != 0 && firstRejected >= next && (result.firstLeftOut == 0 || firstRejected < result.firstLeftOut))
    result.firstLeftOut = firstRejected;
  report.leftOut(result.firstLeftOut);
  return result;
}

ConversionResult convertDupToDeals(ByteSource& input, int firstBoard, int lastBoard, TextSink& output,
                                   TextSink& messages) {
  Reporter report(messages);
  BatchedOutput out(output);
  BufferedSource in(input);
  ConversionResult result;
  const long limit = lastBoard != 0 ? lastBoard : kHighestBoard;
  auto leaveOut = [&result](long board) {
    if (result.firstLeftOut == 0) result.firstLeftOut = board;
  };
  std::string record;
  long board = firstBoard - 1;
  long recordNo = 0;
  for (;;) {
    std::string_view bytes;
    if (!nextRecord(in, record, bytes)) break;
    ++recordNo;
    ++board;
    // Most records are only reported: their cards are placed only when written.
    DupDeal deal = scanDupRecord(bytes);
    for (size_t i = 0; i < deal.handMissing.size(); ++i)
      if (deal.handMissing[i]) report.missingHand(static_cast<int>(i) + 1, recordNo);
    // Without a last board every record is wanted, but boards above 99
    // have no place in a deal file line.
    const bool wanted = lastBoard == 0 || board <= lastBoard;
    if (!deal.ok()) {
      report.atLine("*** Fouled hand", recordNo);
      if (wanted) leaveOut(board);
      continue;
    }
    report.atLine("OK", recordNo);
    if (board > limit) {
      if (wanted) leaveOut(board);
      continue;
    }
    placeCards(deal);
    appendDealLine(static_cast<int>(board), deal.cards, out.text());
    if (!out.flushIfFull()) break;
  }
  result.writeFailed = !out.flush();
  result.readFailed = in.readFailed();
  if (result.writeFailed || result.readFailed) return result;
  if (!record.empty()) {
    // A cut-off record at the end: the file is damaged.
    report.atLine("*** Incomplete record of " + std::to_string(record.size()) + " bytes", recordNo + 1, " skipped");
    if (lastBoard == 0 || board + 1 <= lastBoard) leaveOut(board + 1);
  }
  if (lastBoard != 0 && board < lastBoard) {
    report.say("Not enough deals in input file");
    leaveOut(board + 1);
  }
  report.leftOut(result.firstLeftOut);
  return result;
}

}  // namespace dealtools
