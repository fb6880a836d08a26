#pragma once
// Seeded random deals for the tests and benchmarks: the same seed gives
// the same deals on every machine (own shuffle over mt19937's raw output).

#include <cstdint>
#include <random>
#include <string>

#include "dealcore/cards.hpp"
#include "dealcore/deal_line.hpp"
#include "dealtools/dup_record.hpp"

namespace dealtest {

class DealGenerator {
 public:
  explicit DealGenerator(uint32_t seed) : rng_(seed) {}

  dealcore::CardTable next() {
    int deck[dealcore::kCards];
    for (int i = 0; i < dealcore::kCards; ++i) deck[i] = i + 1;
    for (int i = dealcore::kCards - 1; i > 0; --i) {
      int j = static_cast<int>(rng_() % static_cast<uint32_t>(i + 1));
      std::swap(deck[i], deck[j]);
    }
    dealcore::CardTable cards;
    for (int i = 0; i < dealcore::kCards; ++i) cards.give(deck[i], i / dealcore::kRanks);
    return cards;
  }

  // count deal file lines, boards numbered 1..99 and round again.
  std::string dealFile(long count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 81);
    for (long i = 0; i < count; ++i) dealcore::appendDealLine(static_cast<int>(i % 99) + 1, next(), text);
    return text;
  }

  std::string dupFile(long count) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(count) * dealtools::kDupRecordSize);
    for (long i = 0; i < count; ++i) dealtools::appendDupRecord(next(), dealtools::DupSettings{}, bytes);
    return bytes;
  }

 private:
  std::mt19937 rng_;
};

}  // namespace dealtest
