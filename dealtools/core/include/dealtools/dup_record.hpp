#pragma once
// The DUP file: fixed 156-byte deal records, back to back, numbered by
// position.  Bytes 1-78 hold the card numbers of North, East and South
// (West is implied), 79-146 the four hands as text, 147-156 the run's
// settings.

#include <array>
#include <string>
#include <string_view>

#include "dealcore/cards.hpp"

namespace dealtools {

inline constexpr size_t kDupRecordSize = 156;

struct DupSettings {
  int firstBoard = 1;
  int lastBoard = 0;  // 0: no last board
  int duplicates = 1;
  bool stopCard = false;
};

// Hands of the record in its clockwise order: North, East, South, West.
inline constexpr std::array<int, dealcore::kHands> kDupHandOrder = {dealcore::kNorth, dealcore::kEast, dealcore::kSouth,
                                                                    dealcore::kWest};

// Appends one record of exactly kDupRecordSize bytes.  A deal whose hands
// do not hold 13 cards each still fills exactly its fields: a short hand's
// missing card numbers are "00" (which no reader takes for a card) and its
// text is padded with blanks; a long hand keeps its first 13 cards.
void appendDupRecord(const dealcore::CardTable& cards, const DupSettings& settings, std::string& out);

inline constexpr size_t kDupCardNumbers = 39;  // bytes 1-78, two digits each

struct DupDeal {
  dealcore::CardTable cards;          // West holds every card left over
  std::array<bool, 3> handMissing{};  // North, East, South stopped early
  int westCards = 0;
  // Left by scanDupRecord for the usual record (39 card numbers 1-52, none
  // twice): its cards not yet placed, the numbers kept for placeCards.
  bool numbersUnplaced = false;
  std::array<unsigned char, kDupCardNumbers + 1> numbers{};
  bool ok() const { return westCards == dealcore::kRanks; }
};

// record: exactly kDupRecordSize bytes; only bytes 1-78 are read (the
// usual record is read in blocks that look at bytes 79-80 too).
DupDeal decodeDupRecord(std::string_view record);

// The same reading, but the usual record's cards are left to placeCards
// (a record only reported is never placed).
DupDeal scanDupRecord(std::string_view record);
void placeCards(DupDeal& deal);

}  // namespace dealtools
