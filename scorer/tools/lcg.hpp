#pragma once
// Small fixed random number generator for the demo and the generated test
// events: the same numbers on every system and library, so what it makes
// is reproducible byte for byte.

#include <cstdint>

namespace scorer::tools {

struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

}  // namespace scorer::tools
