#pragma once
// The round's deal file and the deal diagrams printed from it above
// frequency tables and travellers.  Line k of the file is the deal of
// board k; each line is read leniently (nothing checked) into the 35 x 11
// diagram of the deal tools.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/fileio.hpp"
#include "scorer/header.hpp"

namespace scorer {

// The deal file name of a round from the setting "Soubor rozdani": in a
// tournament of several rounds the first "#" becomes the whole round
// number ("3", "10"); a multi-round setting without "#" names no file.
// Empty when there is no name.
std::string dealFileName(std::string_view setting, int rounds, int round);

// The name a file has on disk, for a name as the setting gives it.
using NameOnDisk = std::function<std::string(std::string_view)>;

// A round's deal file read whole: its name as found on disk (empty when
// the setting names no file), its bytes, and how the read went.
struct RoundDealFile {
  std::string name;
  std::string content;
  fileio::Status status;
  bool read() const { return !name.empty() && status.ok(); }
};
// onDisk (when given) finds the name the file has on disk.
RoundDealFile readRoundDealFile(const Header& header, int round, const NameOnDisk& onDisk = {});

// The round's deal file name when that file can be read, else empty.
std::string resolveDealFile(const Header& header, int round, const NameOnDisk& onDisk = {});

// The lines of a deal file's content, line k being board k: LF, CR LF
// and a lone CR all end a line, and a byte-order mark before line 1 (an
// editor saving as UTF-8) is passed over.
std::vector<std::string_view> dealFileLines(std::string_view content);

// A deal file larger than this is not a deal file (99 boards take 8 kB).
inline constexpr size_t kMaxDealFileBytes = size_t(16) << 20;

// The deal file of the current round, kept for the whole run: the name
// resolved last and, while open, the line the next read returns.  Boards
// printed in ascending order read the file once; an earlier board reads
// it again from the disk.
class DealFile {
 public:
  static constexpr int kEndMet = 1000;  // next line once the file ended

  // Resolves the round's name and opens the file with the bytes that
  // showed it can be read; false (the name cleared, the file closed)
  // when there is no name or the file cannot be read.
  bool resolve(const Header& header, int round, const NameOnDisk& onDisk = {});
  // Reads the resolved file from its start; closed when it cannot be read.
  void open();
  // Takes the file's bytes as already read (open() reads them from disk).
  void openText(std::string content);
  void close();

  // The diagrams of boards first..first+count-1 side by side, the row
  // centred in width columns (35 at least), each row ending in CR LF.
  // Empty when the file has no line for one of the boards, a line is
  // blank, or no file is resolved.  Opens the file when it is closed.  A
  // line with a hand out of its columns holds no deal to draw: it prints
  // "Rozdani N: radek neni rozdani" where its diagram would stand.
  std::string printDeals(int first, int count, int width);
  // The hand (1-4) out of its columns in the board's line of the open
  // file, or 0 (no such line, or every hand in place).
  int misplacedHand(int board) const;

  // Why the last resolve() failed: the name it tried (as found on disk;
  // empty when the setting names no file for the round) and the read.
  const std::string& triedName() const { return tried_; }
  const fileio::Status& readStatus() const { return status_; }

  bool isOpen() const { return nextLine_ != 0; }
  int nextLine() const { return nextLine_; }
  const std::string& resolvedName() const { return name_; }

 private:
  std::string name_;
  std::string tried_;
  fileio::Status status_;
  std::string content_;
  std::vector<std::string_view> lines_;
  int nextLine_ = 0;
};

}  // namespace scorer
