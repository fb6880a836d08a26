/*
 * Walks forward through a view of bytes, one line or one number at a time. readLine consumes the
 * line end through passLineEnd, which also counts lines, while readNumber stops right after the
 * digits, so the rest of that line is still to be read.
 */
#include "talvo/text_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/whole_number.hpp"

namespace talvo {

bool TextReader::atLineEnd() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\n' || bytes_[pos_] == '\r'); }

void TextReader::passLineEnd() {
  if (pos_ >= bytes_.size()) return;
  // CR, LF and the pair CR LF each count as one line end.
  if (bytes_[pos_] == '\r') {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
  ++line_;
}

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
  const std::optional<text::LeadingWholeNumber> n = text::leadingWholeNumber(bytes_.substr(pos_));
  if (!n) return false;
  pos_ += n->length;
  // Values outside 16 bits are pulled to the nearest bound, so 40000 becomes 32767.
  value = static_cast<int>(std::clamp<long long>(n->value, INT16_MIN, INT16_MAX));
  return true;
}

}  // namespace talvo
