#pragma once
// Deal file lines shared by the tests.

#include <string>

namespace dealtest {

// Board 1 of the printer's usage text, as the converter writes it
// (79 bytes with the blank in column 79, then CR LF).
inline const std::string kBoard1 =
    " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984; \r\n";

// The line with column col1 (1-based) replaced by c.
inline std::string withColumn(std::string line, size_t col1, char c) {
  line.replace(col1 - 1, 1, 1, c);
  return line;
}

}  // namespace dealtest
