#pragma once
// Card identity, hands and the standard board conditions shared by the
// deal file, the DUP file and the deal diagram.

#include <array>
#include <string_view>

namespace dealcore {

// Suits are 0-3 = spades, hearts, diamonds, clubs; ranks 0-12 = A K ... 2.
inline constexpr std::string_view kRankLetters = "AKQJT98765432";
inline constexpr std::string_view kSuitLetters = "SHDC";
inline constexpr int kSuits = 4;
inline constexpr int kRanks = 13;
inline constexpr int kCards = 52;

// Hands in the order the deal file lists them.
enum Hand : int { kNorth = 0, kSouth = 1, kWest = 2, kEast = 3 };
inline constexpr int kHands = 4;
inline constexpr int kNoOwner = -1;

namespace detail {
constexpr std::array<signed char, 256> rankTable() {
  std::array<signed char, 256> t{};
  t.fill(-1);
  for (int r = 0; r < 13; ++r) t[static_cast<unsigned char>("AKQJT98765432"[r])] = static_cast<signed char>(r);
  return t;
}
inline constexpr std::array<signed char, 256> kRankOf = rankTable();
}  // namespace detail

// Rank index of a card letter, or -1: only the upper-case letters count.
constexpr int rankIndex(char c) { return detail::kRankOf[static_cast<unsigned char>(c)]; }

// Card number 1-52 (spade ace 1, club two 52).
constexpr int cardNumber(int suit, int rank) { return kRanks * suit + rank + 1; }

// Vulnerability ("-", "N", "E", "B") and dealer of a board number; the
// cycle of 16 boards repeats for every board, including ones below 1.
char standardVulnerability(long board);
char standardDealer(long board);

// The owner of each card (index = card number - 1), or kNoOwner.
class CardTable {
 public:
  CardTable() { clear(); }
  void clear() { owner_.fill(kNoOwner); }
  int owner(int card) const { return owner_[static_cast<size_t>(card - 1)]; }
  void give(int card, int hand) { owner_[static_cast<size_t>(card - 1)] = static_cast<signed char>(hand); }
  int count(int hand) const;
  bool allPlaced() const { return count(kNoOwner) == 0; }
  // Every card placed and every hand holding 13.
  bool complete() const;

 private:
  std::array<signed char, kCards> owner_;
};

}  // namespace dealcore
