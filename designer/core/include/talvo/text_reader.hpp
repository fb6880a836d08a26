#pragma once
// Reads a hand-editable text file the way its numbers were meant: a number
// may stand anywhere after blanks and line ends, the rest of a line can be
// skipped, and every failure says on which line it happened.  Works over
// bytes in memory; lines end in CR LF or LF alone.

#include <cstdint>
#include <string_view>

namespace talvo {

class TextReader {
 public:
  explicit TextReader(std::string_view bytes) : bytes_(bytes) {}

  // The rest of the current line (without its line end); moves to the next line.
  std::string_view readLine();
  // Moves past the next line end.
  void skipLine();
  // Skips blanks, tabs and line ends, then reads an optionally signed
  // decimal number; stops at the first character that is not a digit.
  // False at the end of the file or before a character that starts no
  // number (that character stays unread).  Values beyond the 16-bit range
  // are clamped to it, so they are refused like any other number out of range.
  bool readNumber(int& value);
  // The first character of the current line (0 on an empty line or at the
  // end of the file); moves to the next line.
  char readFirstChar();

  bool atEnd() const { return pos_ >= bytes_.size(); }
  // 1-based line of the reading position.
  int line() const { return line_; }

 private:
  bool atLineEnd() const;
  void passLineEnd();

  std::string_view bytes_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace talvo
