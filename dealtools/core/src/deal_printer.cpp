/*
 * Collects the lines of a deal file into a row of slots and draws the row when it is full or the
 * input ends. Findings enter the output as each deal is read, so they stand above the row that
 * holds the deal. The slots and their count are shared by reading and drawing; drawing resets the
 * count, and a final call must print a part-filled row.
 */
#include "dealtools/deal_printer.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "ddsolve/solvable_deal.hpp"
#include "dealcore/diagram.hpp"
#include "dealcore/hand_columns.hpp"
#include "dealcore/line_reader.hpp"
#include "dealtools/dd_table_text.hpp"

namespace dealtools {

// The deal file's cards, lines and streams, which this core builds on.
using namespace dealcore;

namespace {

class RowPrinter {
 public:
  RowPrinter(const PrinterOptions& options, TextSink& output, TextSink& console)
      : options_(options), out_(output), console_(console) {}

  // Reads one line into the next slot; prints the row when it is full.
  bool add(std::string_view bytes) {
    LenientDeal& deal = row_[static_cast<size_t>(count_)];
    readLenientDeal(bytes, HandLimit::kOwnColumns, deal);
    // Kept as a copy because the solver needs the raw line when the row is printed, after later
    // lines have been read.
    if (options_.doubleDummy) lines_[static_cast<size_t>(count_)].assign(bytes);
    ++count_;
    // One warning for each dropped character, so three dropped characters repeat the line three
    // times.
    for (int i = 0; i < deal.droppedCharacters; ++i)
      console_.write("*** WARNING: Too crazy board " + boardLabel(deal) + "\n");
    if (options_.checks) {
      // Told on the console only: the output keeps its findings as they were.
      if (const int hand = handOutOfColumns(bytes))
        console_.write("*** WARNING Board " + boardLabel(deal) + ": hand " + std::to_string(hand) +
                       " out of its columns\n");
      for (const std::string& finding : checkDeal(deal)) {
        out_.text() += "*** " + boardLabel(deal) + finding + "\r\n";
        console_.write("*** WARNING Board " + boardLabel(deal) + finding + "\n");
      }
    }
    if (count_ == options_.dealsPerRow) printRow();
    return out_.flushIfFull();
  }

  // Call once after the last line: with 10 deals at 4 per row, the last 2 are still waiting here.
  bool finish() {
    if (count_ > 0) printRow();
    return out_.flush();
  }

 private:
  // The row's diagrams side by side, each drawn where it stands in the output.
  void printRow() {
    if (options_.checks) {
      for (int i = 0; i < count_; ++i) {
        const LenientDeal& deal = row_[static_cast<size_t>(i)];
        if (!knownVulnerability(deal.vulnerability))
          console_.write("*** WARNING Board " + boardLabel(deal) + ": unknown vulnerability.\n");
      }
    }
    std::string& out = out_.text();
    const size_t width = static_cast<size_t>(count_) * kDiagramWidth + 2;  // CR LF after each line
    // The buffer may already hold findings or earlier rows, so the page begins at its old end. The
    // pointer is taken after the resize, which can move the text.
    const size_t start = out.size();
    out.resize(start + kDiagramLines * width);
    char* page = out.data() + start;
    for (int i = 0; i < count_; ++i)
      drawDiagramAt(row_[static_cast<size_t>(i)], page + static_cast<size_t>(i) * kDiagramWidth, width);
    for (int line = 0; line < kDiagramLines; ++line) {
      char* end = page + static_cast<size_t>(line + 1) * width - 2;
      end[0] = '\r';
      end[1] = '\n';
    }
    if (options_.doubleDummy) printDoubleDummy();
    count_ = 0;
  }

  // The row's whole deals are solved in one call.
  void printDoubleDummy() {
    std::vector<ddsolve::BoardDeal> deals;
    // Keeps slots and solver results matched when some deals are not solvable: if the second of
    // three is skipped, the entries are 1, 0, 2.
    std::array<int, kMaxDealsPerRow> solved{};  // index into deals + 1, 0 = none
    for (int i = 0; i < count_; ++i)
      if (auto d = ddsolve::solvableDeal(lines_[static_cast<size_t>(i)])) {
        deals.push_back(*d);
        solved[static_cast<size_t>(i)] = static_cast<int>(deals.size());
      }
    ddsolve::BatchOutcome result = ddsolve::analyse(deals);
    if (!result.ok()) console_.write("*** WARNING: " + result.error + "\n");
    std::array<DdTableText, kMaxDealsPerRow> tables{};
    for (int i = 0; i < count_; ++i) {
      const int k = solved[static_cast<size_t>(i)];
      std::optional<ddsolve::Analysis> a;
      if (k > 0 && result.ok()) a = result.analyses[static_cast<size_t>(k - 1)];
      tables[static_cast<size_t>(i)] = drawDdTable(a);
    }
    for (int line = 0; line < kDdTableLines; ++line) {
      for (int i = 0; i < count_; ++i) {
        const DiagramLine& text = tables[static_cast<size_t>(i)][static_cast<size_t>(line)];
        out_.text().append(text.data(), text.size());
      }
      out_.text() += "\r\n";
    }
  }

  // A reference, so the options must outlive the printer.
  const PrinterOptions& options_;
  BatchedOutput out_;
  TextSink& console_;
  std::array<LenientDeal, kMaxDealsPerRow> row_{};
  std::array<std::string, kMaxDealsPerRow> lines_{};  // the raw lines, for the solver
  int count_ = 0;
};

}  // namespace

PrintResult printDeals(ByteSource& input, const PrinterOptions& options, TextSink& output, TextSink& console) {
  PrinterOptions checked = options;
  // 0 becomes 1 and 20 becomes 16. Unclamped, 0 would never equal the count after a deal is added,
  // and the slots would run out.
  checked.dealsPerRow = std::clamp(options.dealsPerRow, 1, kMaxDealsPerRow);  // the row never overruns
  RowPrinter printer(checked, output, console);
  LineReader lines(input);
  PrintResult result;
  Line line;
  bool ok = true;
  while (ok && lines.next(line)) ok = printer.add(line.bytes);
  // Skipped once a write has failed. After a read failure it still runs, so deals already read are
  // printed.
  if (ok) ok = printer.finish();
  result.writeFailed = !ok;
  result.readFailed = lines.readFailed();
  return result;
}

}  // namespace dealtools
