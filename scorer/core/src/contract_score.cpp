/*
 * Scores a bridge contract from the declarer's side: a made contract adds trick points and
 * bonuses, a failed one gives its penalty as a negative number. The same calculation, run over
 * every level, strain, doubling and trick count, fills one sorted table per vulnerability, and a
 * score is judged possible by finding it there.
 */
#include "scorer/contract_score.hpp"

#include <algorithm>

namespace scorer {

namespace {

int trickValue(Strain s) { return s == Strain::Clubs || s == Strain::Diamonds ? 20 : 30; }

// Four spades doubled, vulnerable, with one overtrick: 4 * 30 * 2 = 240, then 500, 50 and 200 on
// top make 990.
int madeScore(int level, Strain strain, Doubling doubling, bool vulnerable, int overtricks) {
  const int factor = doubling == Doubling::Redoubled ? 4 : doubling == Doubling::Doubled ? 2 : 1;
  const int contracted = (level * trickValue(strain) + (strain == Strain::NoTrump ? 10 : 0)) * factor;
  int score = contracted;
  // The multiplied trick points decide the game bonus: two spades doubled count 120 and earn it,
  // undoubled they count 60 and get 50.
  score += contracted >= 100 ? (vulnerable ? 500 : 300) : 50;
  if (level == 6) score += vulnerable ? 750 : 500;
  if (level == 7) score += vulnerable ? 1500 : 1000;
  if (doubling == Doubling::Doubled) score += 50;
  if (doubling == Doubling::Redoubled) score += 100;
  const int perOvertrick = doubling == Doubling::None ? trickValue(strain) : (vulnerable ? 200 : 100) * factor / 2;
  return score + overtricks * perOvertrick;
}

int penalty(Doubling doubling, bool vulnerable, int undertricks) {
  if (doubling == Doubling::None) return undertricks * (vulnerable ? 100 : 50);
  // Doubled: 100, 200, 200, then 300 each not vulnerable; 200, then 300 each vulnerable.
  int p = 0;
  for (int u = 1; u <= undertricks; ++u) p += u == 1 ? (vulnerable ? 200 : 100) : u <= 3 && !vulnerable ? 200 : 300;
  return doubling == Doubling::Redoubled ? 2 * p : p;
}

std::vector<int> allScores(bool vulnerable) {
  // Zero is put in by hand, because no contract of level 1 to 7 scores it.
  std::vector<int> scores{0};
  for (int level = 1; level <= 7; ++level)
    for (Strain s : {Strain::Clubs, Strain::Diamonds, Strain::Hearts, Strain::Spades, Strain::NoTrump})
      for (Doubling d : {Doubling::None, Doubling::Doubled, Doubling::Redoubled})
        for (int tricks = 0; tricks <= 13; ++tricks) scores.push_back(contractScore(level, s, d, vulnerable, tricks));
  // Both std::unique here and the binary search in isPossibleScore need ascending order.
  std::sort(scores.begin(), scores.end());
  scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
  return scores;
}

}  // namespace

int contractScore(int level, Strain strain, Doubling doubling, bool vulnerable, int tricks) {
  if (level < 1 || level > 7) return 0;
  const int needed = level + 6;
  if (tricks >= needed) return madeScore(level, strain, doubling, vulnerable, tricks - needed);
  // A negative trick count is taken as 0, so a contract fails by at most level + 6 tricks.
  return -penalty(doubling, vulnerable, needed - std::max(tricks, 0));
}

const std::vector<int>& possibleScores(bool vulnerable) {
  static const std::vector<int> notVulnerable = allScores(false), vulnerableScores = allScores(true);
  return vulnerable ? vulnerableScores : notVulnerable;
}

bool isPossibleScore(int points, bool vulnerable) {
  const std::vector<int>& s = possibleScores(vulnerable);
  return std::binary_search(s.begin(), s.end(), points);
}

}  // namespace scorer
