#pragma once
// Trimming blanks from typed and read text.

#include <string>

namespace text {

inline void trimLeft(std::string& s) { s.erase(0, s.find_first_not_of(' ')); }
inline void trimRight(std::string& s) {
  auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
}
inline void trimSpaces(std::string& s) {
  trimRight(s);
  trimLeft(s);
}

}  // namespace text
