#pragma once
// The double-dummy cache beside the tournament (TOURNAMENT.ddc): every
// deal solved for it, so publishing a round again solves nothing.  An
// entry is keyed by the deal's 52 cards, its vulnerability and its dealer
// (par depends on both); the file ends up holding the deals of every
// round published.
//
// Bytes, little-endian:
//   header (24): magic "DDCACHE" and the format version (1 byte), the
//                number of entries (4), zero (4), the FNV-1a 64 checksum
//                of every entry's bytes (8);
//   entry (140): the cards (13: 2 bits a card, card 1 in the low bits of
//                byte 0, the hand 0-3 as the deal file numbers them), the
//                vulnerability ("-", "N", "E", "B") and dealer ("NESW")
//                letters, the tricks (20: strain by strain in the solver's
//                order, seats N E S W), the par score for North-South (4,
//                signed), the number of par contracts (1, at most 10) and
//                ten slots of 10 bytes for them (NUL padded).
// Whatever a file holds is read without failing: a file that is damaged
// or of another version gives no entries and says why.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ddsolve/ddsolve.hpp"

namespace vyvesit {

inline constexpr size_t kCacheHeaderSize = 24;
inline constexpr size_t kCacheEntrySize = 140;
inline constexpr size_t kCacheParContracts = 10, kCacheContractSize = 10;

struct CachedDeal {
  ddsolve::BoardDeal deal;
  ddsolve::Analysis analysis;
};

struct CacheRead {
  std::vector<CachedDeal> entries;
  std::string problem;  // "" when the file is sound
};

CacheRead readDdCache(std::string_view bytes);
// Entries whose par names more contracts, or longer ones, than an entry
// holds are left out (they are solved again next time).
std::string writeDdCache(std::span<const CachedDeal> entries);
// The key of a deal in the cache: its entry's first 15 bytes.
std::string cacheKey(const ddsolve::BoardDeal& deal);
// TOURNAMENT.LIS gives TOURNAMENT.ddc, in the same folder.
std::string ddCacheFileName(const std::string& tournamentPath);

}  // namespace vyvesit
