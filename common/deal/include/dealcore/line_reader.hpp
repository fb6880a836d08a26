#pragma once
// Splits a deal file into lines.  A line keeps at most kMaxLineBytes of
// its bytes, line end included; the rest of a longer line is passed over,
// so a long line still counts as one line and line numbers stay the file's.

#include <string_view>

#include "dealcore/streams.hpp"

namespace dealcore {

inline constexpr size_t kMaxLineBytes = 255;

struct Line {
  std::string_view bytes;  // raw bytes kept, "\n" (and any "\r") included
  long number = 0;         // 1-based line number in the file
  bool cut = false;        // the line was longer than kMaxLineBytes
};

// The line without its line end ("\n", "\r\n" or a lone trailing "\r").
std::string_view lineText(std::string_view bytes);

class LineReader {
 public:
  explicit LineReader(ByteSource& source) : input_(source) {}
  // The next line, valid until the next call; false at the end.
  bool next(Line& line);
  bool readFailed() const { return input_.readFailed(); }

 private:
  BufferedSource input_;
  char kept_[kMaxLineBytes];
  long number_ = 0;
};

}  // namespace dealcore
