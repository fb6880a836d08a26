/*
 * Turns solved deals into the bytes of a cache file and back. The writer puts a header with count
 * and checksum before entries of one fixed size; the reader checks magic, version, size and
 * checksum before it decodes an entry, and returns either the whole list or a problem text with no
 * entries. An entry opens with the same bytes that cacheKey returns, so file and lookups share one
 * encoding of a deal. Writer and reader both work from the offsets below, so a change of layout
 * touches both and needs a new kVersion.
 */
#include "vyvesit/dd_cache.hpp"

#include <cstring>

#include "scorer/header.hpp"

namespace vyvesit {

namespace {

constexpr std::string_view kMagic = "DDCACHE";
constexpr uint8_t kVersion = 1;

// Header fields.
constexpr size_t kMagicAt = 0, kVersionAt = 7, kCountAt = 8, kZeroAt = 12, kChecksumAt = 16;
// These assertions tie the offsets to the sizes in the header file: a field added or widened on
// one side alone stops the build.
static_assert(kChecksumAt + 8 == kCacheHeaderSize);
// Entry fields.
constexpr size_t kCardsAt = 0, kCardsSize = 13, kVulnerableAt = 13, kDealerAt = 14, kTricksAt = 15,
                 kTricksSize = ddsolve::kStrains * ddsolve::kSeats, kParAt = kTricksAt + kTricksSize,
                 kContractCountAt = kParAt + 4, kContractsAt = kContractCountAt + 1;
static_assert(kCardsSize * 4 == dealcore::kCards, "2 bits a card");
static_assert(kCardsAt + kCardsSize == kVulnerableAt);
static_assert(kContractsAt + kCacheParContracts * kCacheContractSize == kCacheEntrySize);

constexpr std::string_view kVulnerabilities = "-NEB", kDealers = "NESW";

uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    // The cast matters where char is signed: a byte above 0x7F would otherwise be sign-extended
    // and flip the upper bits of h as well.
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Low byte first whatever the machine's own order, so the file can be moved between machines:
// 0x0102 in 4 bytes is 02 01 00 00. The string must already reach to at + bytes.
void putLe(std::string& out, size_t at, uint64_t value, size_t bytes) {
  for (size_t k = 0; k < bytes; ++k) out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

uint64_t getLe(std::string_view in, size_t at, size_t bytes) {
  uint64_t v = 0;
  for (size_t k = 0; k < bytes; ++k) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + k])) << (8 * k);
  return v;
}

std::string packedCards(const dealcore::CardTable& cards) {
  std::string out(kCardsSize, '\0');
  for (int card = 1; card <= dealcore::kCards; ++card) {
    const int k = card - 1;
    // Four cards share a byte, the lowest card in the lowest bits: card 6 has k = 5 and goes to
    // byte 1, shifted by 2. The OR relies on the string starting out as zeros.
    out[static_cast<size_t>(k / 4)] =
        static_cast<char>(out[static_cast<size_t>(k / 4)] | ((cards.owner(card) & 3) << (2 * (k % 4))));
  }
  return out;
}

// The length must stay below the slot size, so that at least one zero byte ends the text. An empty
// contract is refused because readEntry takes one for damage.
bool fitsEntry(const ddsolve::Par& par) {
  if (par.contracts.size() > kCacheParContracts) return false;
  for (const std::string& c : par.contracts)
    if (c.empty() || c.size() >= kCacheContractSize) return false;
  return true;
}

std::string entryBytes(const CachedDeal& e) {
  // The key fills the first 15 bytes, exactly up to kTricksAt; the resize then adds the zeros that
  // readEntry expects in unused contract slots.
  std::string out = cacheKey(e.deal);
  out.resize(kCacheEntrySize, '\0');
  for (int strain = 0; strain < ddsolve::kStrains; ++strain)
    for (int seat = 0; seat < ddsolve::kSeats; ++seat)
      out[kTricksAt + static_cast<size_t>(strain * ddsolve::kSeats + seat)] =
          static_cast<char>(e.analysis.table.tricks[static_cast<size_t>(strain)][static_cast<size_t>(seat)]);
  // A negative score goes through as its 32-bit pattern, -100 as 9C FF FF FF, and readEntry casts
  // it back by way of int32_t.
  putLe(out, kParAt, static_cast<uint32_t>(e.analysis.par.scoreNS), 4);
  out[kContractCountAt] = static_cast<char>(e.analysis.par.contracts.size());
  for (size_t k = 0; k < e.analysis.par.contracts.size(); ++k) {
    const std::string& c = e.analysis.par.contracts[k];
    out.replace(kContractsAt + k * kCacheContractSize, c.size(), c);
  }
  return out;
}

// One entry, or "" with the entry's fault.
std::string readEntry(std::string_view in, CachedDeal& e) {
  for (int card = 1; card <= dealcore::kCards; ++card) {
    const int k = card - 1;
    e.deal.cards.give(card, (static_cast<uint8_t>(in[kCardsAt + static_cast<size_t>(k / 4)]) >> (2 * (k % 4))) & 3);
  }
  if (!e.deal.cards.complete()) return "a deal without 13 cards in each hand";
  e.deal.vulnerability = in[kVulnerableAt];
  e.deal.dealer = in[kDealerAt];
  if (kVulnerabilities.find(e.deal.vulnerability) == std::string_view::npos ||
      kDealers.find(e.deal.dealer) == std::string_view::npos)
    return "an unknown vulnerability or dealer";
  for (int strain = 0; strain < ddsolve::kStrains; ++strain)
    for (int seat = 0; seat < ddsolve::kSeats; ++seat) {
      // Read as unsigned, a byte such as 0xFF is 255 and fails the test below; as a signed char it
      // would be -1 and pass.
      const int tricks = static_cast<uint8_t>(in[kTricksAt + static_cast<size_t>(strain * ddsolve::kSeats + seat)]);
      if (tricks > 13) return "more than 13 tricks";
      e.analysis.table.tricks[static_cast<size_t>(strain)][static_cast<size_t>(seat)] = tricks;
    }
  e.analysis.par.scoreNS = static_cast<int32_t>(static_cast<uint32_t>(getLe(in, kParAt, 4)));
  const size_t count = static_cast<uint8_t>(in[kContractCountAt]);
  if (count > kCacheParContracts) return "too many par contracts";
  // Runs over the unused slots too: their text is empty, so a single byte other than zero in them
  // is reported.
  for (size_t k = 0; k < kCacheParContracts; ++k) {
    const std::string_view slot = in.substr(kContractsAt + k * kCacheContractSize, kCacheContractSize);
    const std::string_view text = k < count ? slot.substr(0, slot.find('\0')) : std::string_view();
    if (k < count && text.empty()) return "an empty par contract";
    for (char c : text)
      if (c < '!' || c > '~') return "a par contract that is no text";
    // What the writer leaves blank is blank: anything else there is damage.
    if (slot.find_first_not_of('\0', text.size()) != std::string_view::npos) return "bytes where none belong";
    if (k < count) e.analysis.par.contracts.emplace_back(text);
  }
  return "";
}

}  // namespace

std::string cacheKey(const ddsolve::BoardDeal& deal) {
  std::string key = packedCards(deal.cards);
  key += deal.vulnerability;
  key += deal.dealer;
  return key;
}

std::string ddCacheFileName(const std::string& tournamentPath) { return scorer::baseName(tournamentPath) + ".ddc"; }

std::string writeDdCache(std::span<const CachedDeal> entries) {
  std::string out(kCacheHeaderSize, '\0');
  out.replace(kMagicAt, kMagic.size(), kMagic);
  out[kVersionAt] = static_cast<char>(kVersion);
  uint32_t count = 0;
  // A deal whose par does not fit is left out and not counted; the next lookup misses it and it is
  // solved again.
  for (const CachedDeal& e : entries)
    if (fitsEntry(e.analysis.par)) {
      out += entryBytes(e);
      ++count;
    }
  putLe(out, kCountAt, count, 4);
  putLe(out, kZeroAt, 0, 4);
  // Comes after the last entry is appended, as it covers everything behind the header. The header
  // itself is not covered.
  putLe(out, kChecksumAt, fnv1a(std::string_view(out).substr(kCacheHeaderSize)), 8);
  return out;
}

CacheRead readDdCache(std::string_view bytes) {
  CacheRead r;
  if (bytes.size() < kCacheHeaderSize || bytes.substr(kMagicAt, kMagic.size()) != kMagic) {
    r.problem = "is no double-dummy cache";
    return r;
  }
  if (static_cast<uint8_t>(bytes[kVersionAt]) != kVersion) {
    r.problem = "was written by another version of vyvesit";
    return r;
  }
  const uint64_t count = getLe(bytes, kCountAt, 4);
  const std::string_view body = bytes.substr(kCacheHeaderSize);
  if (body.size() != count * kCacheEntrySize || getLe(bytes, kZeroAt, 4) != 0) {
    r.problem = "is damaged (its size does not fit its number of deals)";
    return r;
  }
  if (fnv1a(body) != getLe(bytes, kChecksumAt, 8)) {
    r.problem = "is damaged (its checksum does not match)";
    return r;
  }
  // The count has been matched with the body's size by now, so a false count cannot ask for more
  // memory than the bytes at hand justify.
  r.entries.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < count; ++i) {
    CachedDeal e;
    if (std::string why = readEntry(body.substr(i * kCacheEntrySize, kCacheEntrySize), e); !why.empty()) {
      // Drops the entries already decoded, so that a problem text comes with an empty list.
      r.entries.clear();
      r.problem = "is damaged (deal " + std::to_string(i + 1) + " has " + why + ")";
      return r;
    }
    r.entries.push_back(std::move(e));
  }
  return r;
}

}  // namespace vyvesit
