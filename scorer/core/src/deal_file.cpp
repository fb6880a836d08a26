/*
 * Finds, reads and prints the file of deals belonging to a round, where line k holds board k. The
 * file name comes from the tournament's settings; resolving it reads the whole file into memory
 * and splits it into lines. Printing then moves forward through those lines with a next-line
 * counter, and reads the file again when asked for an earlier board. Lines that hold no proper
 * deal are reported by board number instead of drawn.
 */
#include "scorer/deal_file.hpp"

#include <algorithm>
#include <utility>

#include "dealcore/diagram.hpp"
#include "dealcore/hand_columns.hpp"
#include "dealcore/lenient_reader.hpp"
#include "fileio/fileio.hpp"
#include "text/lines.hpp"

namespace scorer {

// With several rounds the first '#' becomes the round number, so "R#.TXT" gives "R2.TXT" for round
// 2. Without a '#' the rounds could not be told apart, and the empty result means no file. A
// single round takes the setting as it stands.
std::string dealFileName(std::string_view setting, int rounds, int round) {
  std::string name(setting);
  if (rounds > 1) {
    size_t hash = name.find('#');
    if (hash == std::string::npos) return {};
    name.replace(hash, 1, std::to_string(round));
  }
  return name;
}

namespace {

bool readDealFile(const std::string& name, std::string& content) {
  return !name.empty() && fileio::readWholeFile(name, content, kMaxDealFileBytes).ok();
}

// A line with nothing but blanks holds no deal (an all-void diagram
// would say nothing true about the board).
bool blankLine(std::string_view line) { return line.find_first_not_of(" \t\x1a") == std::string_view::npos; }

// Control bytes of a damaged file would drive the printer: they print as "?".
void makePrintable(dealcore::DiagramLine& row) {
  for (char& c : row)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
}

}  // namespace

std::vector<std::string_view> dealFileLines(std::string_view content) {
  // Left in, a byte-order mark would shift every column of board 1 into
  // the wrong hands.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  // Any system's line ends keep line k on board k.
  return text::splitLines(content, text::LoneCr::EndsLine);
}

RoundDealFile readRoundDealFile(const Header& header, int round, const NameOnDisk& onDisk) {
  RoundDealFile file;
  file.name = dealFileName(header.settings().dealFile(), header.rounds(), round);
  // No name means nothing is read, and the status keeps its initial value.
  if (file.name.empty()) return file;
  if (onDisk) file.name = onDisk(file.name);
  file.status = fileio::readWholeFile(file.name, file.content, kMaxDealFileBytes);
  return file;
}

std::string resolveDealFile(const Header& header, int round, const NameOnDisk& onDisk) {
  RoundDealFile file = readRoundDealFile(header, round, onDisk);
  return file.read() ? file.name : std::string();
}

bool DealFile::resolve(const Header& header, int round, const NameOnDisk& onDisk) {
  close();
  RoundDealFile file = readRoundDealFile(header, round, onDisk);
  // The name is noted before the move below empties it, so a failed attempt can still tell which
  // file was tried.
  tried_ = file.name;
  status_ = file.status;
  name_ = file.read() ? std::move(file.name) : std::string();
  if (!name_.empty()) openText(std::move(file.content));
  return !name_.empty();
}

void DealFile::open() {
  close();
  std::string content;
  if (readDealFile(name_, content)) openText(std::move(content));
}

// The lines are views into content_, so they may be split only after the text has moved to its
// final place; close() drops them before the text for the same reason.
void DealFile::openText(std::string content) {
  close();
  content_ = std::move(content);
  lines_ = dealFileLines(content_);
  nextLine_ = 1;
}

void DealFile::close() {
  lines_.clear();
  content_.clear();
  nextLine_ = 0;
}

std::string DealFile::printDeals(int first, int count, int width) {
  if (!isOpen()) {
    if (name_.empty()) return {};
    open();
    if (!isOpen()) return {};
  }
  if (first < nextLine_) {
    open();
    if (!isOpen()) return {};
  }
  const int lineCount = static_cast<int>(lines_.size());
  // Skips ahead to the wanted board, but at most one past the last line. With 20 lines, asking for
  // board 25 stops at 21, which differs from 25, and nothing is printed.
  nextLine_ = std::max(nextLine_, std::min(first, lineCount + 1));
  if (nextLine_ != first) return {};

  std::vector<dealcore::Diagram> diagrams;
  std::vector<int> noDeal;  // boards whose line is no deal
  for (int i = 0; i < count; ++i) {
    // If the lines run out before count boards are taken, the diagrams already collected are
    // dropped too and the result is empty.
    if (nextLine_ > lineCount) {
      nextLine_ = kEndMet;
      return {};
    }
    std::string_view line = lines_[static_cast<size_t>(nextLine_ - 1)];
    ++nextLine_;
    if (blankLine(line)) continue;
    if (dealcore::handOutOfColumns(line) != 0) {
      // nextLine_ has already moved on, so the board just read is one less.
      noDeal.push_back(nextLine_ - 1);
      continue;
    }
    dealcore::LenientDeal deal;
    dealcore::readLenientDeal(line, dealcore::HandLimit::kLineEnd, deal);
    diagrams.push_back(dealcore::drawDiagram(deal));
  }
  if (diagrams.empty() && noDeal.empty()) return {};

  width = std::max(width, static_cast<int>(dealcore::kDiagramWidth));
  const int spare = width - static_cast<int>(dealcore::kDiagramWidth);
  // Spare width is split around each diagram, the odd blank going after it: 5 spare columns give 2
  // before and 3 after.
  const std::string before(spare > 0 ? static_cast<size_t>(std::max(1, spare / 2)) : 0, ' ');
  const std::string after(spare > 0 ? static_cast<size_t>(std::max(1, spare - spare / 2)) : 0, ' ');
  std::string out;
  // Where the diagram's box would begin.
  for (int board : noDeal) out += before + "Rozdani " + std::to_string(board) + ": radek neni rozdani\r\n";
  // Diagrams stand side by side, so the output goes row by row across all of them, not diagram by
  // diagram.
  for (int row = 0; row < dealcore::kDiagramLines && !diagrams.empty(); ++row) {
    for (dealcore::Diagram& d : diagrams) {
      dealcore::DiagramLine& piece = d[static_cast<size_t>(row)];
      makePrintable(piece);
      out += before;
      out.append(piece.data(), piece.size());
      out += after;
    }
    out += "\r\n";
  }
  return out;
}

// Zero also answers a closed file or a board without a line, so it does not prove that the hands
// are in their columns.
int DealFile::misplacedHand(int board) const {
  if (!isOpen() || board < 1 || board > static_cast<int>(lines_.size())) return 0;
  return dealcore::handOutOfColumns(lines_[static_cast<size_t>(board - 1)]);
}

}  // namespace scorer
