#pragma once
// Corrections: extra matchpoints and percentage for a competitor in one
// round, with a reason.  Ten lists, one per round 1..10, kept in list
// order (the order of the corrections file and of the editor).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace scorer {

constexpr int kCorrectionRounds = 10;
constexpr int kMaxScoredCompetitor = 500;

struct Correction {
  int competitor = 1;  // 1..500
  int round = 1;       // 1..10
  int board = 0;       // 0..40, 0 = none
  int points = 0;      // matchpoints added to the total
  int topScore = 0;    // the top the points refer to (proposes the percentage)
  double percentage = 0;
  std::string reason;  // at most 40 characters; "#..." marks corrections made by scoring
  friend bool operator==(const Correction&, const Correction&) = default;
};

class Corrections {
 public:
  using List = std::vector<Correction>;
  List& round(int r) { return lists_.at(static_cast<size_t>(r - 1)); }
  const List& round(int r) const { return lists_.at(static_cast<size_t>(r - 1)); }
  void add(const Correction& c) { round(c.round).push_back(c); }
  // Removes every correction of the round whose reason begins with "#".
  void removeGenerated(int r);
  void clear() {
    lists_ = {};
    unread.clear();
  }

  // Lines of the corrections file that fit no list (a round outside
  // 1..10, numbers that do not read): kept as they were and written back
  // after the lists, so saving never loses what the director typed there.
  std::vector<std::string> unread;

 private:
  std::array<List, kCorrectionRounds> lists_{};
};

}  // namespace scorer
