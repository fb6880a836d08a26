/*
 * Reads lines and numbers from a byte buffer, moving one shared position forward and counting
 * lines as their ends are passed.
 */
#include "talvo/text_reader.hpp"

namespace talvo {

bool TextReader::atLineEnd() const {
  return pos_ < bytes_.size() && (bytes_[pos_] == '\n' || bytes_[pos_] == '\r');
}

void TextReader::passLineEnd() {
  if (pos_ >= bytes_.size()) return;
  // CR, LF and CR LF each count as one line end.
  if (bytes_[pos_] == '\r') {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
  ++line_;
}

// An empty result means either an empty line or the end of the input.
std::string_view TextReader::readLine() {
  size_t start = pos_;
  while (pos_ < bytes_.size() && !atLineEnd()) ++pos_;
  std::string_view line = bytes_.substr(start, pos_ - start);
  passLineEnd();
  return line;
}

void TextReader::skipLine() { readLine(); }

char TextReader::readFirstChar() {
  std::string_view line = readLine();
  return line.empty() ? '\0' : line.front();
}

// Blanks and line ends are skipped, so the number may stand on a later line. On failure value is
// unchanged and the position rests on the sign or character that did not fit, or at the end of the
// input.
bool TextReader::readNumber(int& value) {
  for (;;) {
    if (pos_ >= bytes_.size()) return false;
    char c = bytes_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\r' || c == '\n') {
      passLineEnd();
    } else {
      break;
    }
  }
  bool negative = false;
  if (bytes_[pos_] == '+' || bytes_[pos_] == '-') {
    negative = bytes_[pos_] == '-';
    if (pos_ + 1 >= bytes_.size() || bytes_[pos_ + 1] < '0' || bytes_[pos_ + 1] > '9') return false;
    ++pos_;
  }
  if (bytes_[pos_] < '0' || bytes_[pos_] > '9') return false;
  long v = 0;
  while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
    // Further digits are consumed but ignored, which keeps v below a million: 1234567 stops at
    // 123456 and is then clamped to 32767.
    if (v < 100000) v = v * 10 + (bytes_[pos_] - '0');
    ++pos_;
  }
  if (negative) v = -v;
  value = static_cast<int>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
  return true;
}

}  // namespace talvo
