#pragma once
// Lines of a movement file as the designer writes them, for building
// test inputs and their expected turned copies.

#include <cstdio>
#include <string>

namespace boardturn::sample {

inline const std::string kMark = "000000000000000000000000000";

inline std::string sectionLine(char letter) { return std::string(1, letter) + " section"; }

inline std::string boardLine(int board) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%2d (board)   N    S    E    W Relay Table Round", board);
  return buf;
}

inline std::string seatingLine(int north, int south, int east, int west, int relay, int table, int round) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%14d%5d%5d%5d%5d%6d%6d", north, south, east, west, relay, table, round);
  return buf;
}

}  // namespace boardturn::sample
