/*
 * Converts travellers between their form in memory and the fixed-size records of the file, and
 * looks for damaged ones. Encoding and decoding use the same field offsets, so a change to one
 * needs the same change in the other. Decoding accepts whatever values the bytes hold;
 * checkTraveller judges them afterwards, and damagedRecords applies it to a whole store.
 */
#include "scorer/traveller.hpp"

#include <algorithm>

#include "scorer/bytes.hpp"
#include "scorer/real6.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

namespace f = line_field;

// The file has one byte for matchpoints, so 300 is stored as 255 and -1 as 0 instead of wrapping
// round.
uint8_t matchpointByte(int mp) { return static_cast<uint8_t>(std::clamp(mp, 0, 255)); }

void putReal(std::span<uint8_t> b, size_t off, double v) {
  const Real6 r = encodeReal6(v);
  std::copy(r.begin(), r.end(), b.begin() + static_cast<std::ptrdiff_t>(off));
}
double real(std::span<const uint8_t> b, size_t off) {
  Real6 r;
  std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(off), r.size(), r.begin());
  return decodeReal6(r);
}

// Zero is allowed, as is kMaxCompetitor itself.
bool validCompetitor(int n) { return n >= 0 && n <= kMaxCompetitor; }

}  // namespace

void encodeResultLine(const ResultLine& l, std::span<uint8_t, ResultLine::kSize> b) {
  bytes::putI16(b, f::ns, l.ns);
  bytes::putI16(b, f::south, l.south);
  bytes::putI16(b, f::ew, l.ew);
  bytes::putI16(b, f::west, l.west);
  bytes::putI16(b, f::scoreNS, l.scoreNS);
  bytes::putI16(b, f::scoreEW, l.scoreEW);
  b[f::matchpointsNS] = matchpointByte(l.matchpointsNS);
  b[f::matchpointsEW] = matchpointByte(l.matchpointsEW);
  putReal(b, f::percentNS, l.percentNS);
  putReal(b, f::percentEW, l.percentEW);
  // Carried through unchanged, so rewriting a record does not lose these bytes.
  bytes::putU16(b, f::reserved, l.reserved);
  b[f::kindNS] = byteOf(l.kindNS);
  b[f::kindEW] = byteOf(l.kindEW);
  b[f::relay] = l.relay;
}

ResultLine decodeResultLine(std::span<const uint8_t, ResultLine::kSize> b) {
  ResultLine l;
  l.ns = bytes::i16(b, f::ns);
  l.south = bytes::i16(b, f::south);
  l.ew = bytes::i16(b, f::ew);
  l.west = bytes::i16(b, f::west);
  l.scoreNS = bytes::i16(b, f::scoreNS);
  l.scoreEW = bytes::i16(b, f::scoreEW);
  l.matchpointsNS = b[f::matchpointsNS];
  l.matchpointsEW = b[f::matchpointsEW];
  l.percentNS = real(b, f::percentNS);
  l.percentEW = real(b, f::percentEW);
  l.reserved = bytes::u16(b, f::reserved);
  // An unknown byte keeps its value through the cast, which lets checkTraveller report the number
  // found.
  l.kindNS = static_cast<ResultKind>(b[f::kindNS]);
  l.kindEW = static_cast<ResultKind>(b[f::kindEW]);
  l.relay = b[f::relay];
  return l;
}

RecordBytes encodeTraveller(const Traveller& t) {
  // Starts zeroed, so a byte that no field covers is written as 0.
  RecordBytes out{};
  std::copy(t.reserved.begin(), t.reserved.end(), out.begin() + traveller_field::reserved);
  for (int k = 1; k <= kLinesPerTraveller; ++k)
    encodeResultLine(t.lines[static_cast<size_t>(k - 1)],
                     std::span<uint8_t, ResultLine::kSize>(out.data() + traveller_field::lineOffset(k),
                                                           ResultLine::kSize));
  out[traveller_field::savedFlag] = 0;  // meaningful in memory only
  return out;
}

Traveller decodeTraveller(std::span<const uint8_t, kRecordSize> in) {
  Traveller t;
  std::copy_n(in.begin() + traveller_field::reserved, t.reserved.size(), t.reserved.begin());
  for (int k = 1; k <= kLinesPerTraveller; ++k)
    t.lines[static_cast<size_t>(k - 1)] =
        decodeResultLine(std::span<const uint8_t, ResultLine::kSize>(in.data() + traveller_field::lineOffset(k),
                                                                     ResultLine::kSize));
  // The stored flag is ignored. A caller that read the record from the file sets it to true
  // itself, as decodeRound does.
  t.saved = false;
  return t;
}

// Reports only the first damaged line, and on it the first fault: kinds come before competitor
// numbers, and NS before EW.
std::optional<RecordDamage> checkTraveller(const Traveller& t, int board, int section) {
  for (int k = 1; k <= kLinesPerTraveller; ++k) {
    const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
    // For a bad pair of numbers the text shows the first one out of range: ns 5 with south -1
    // gives -1.
    std::string what;
    if (!isKnown(l.kindNS))
      what = "druh vysledku NS " + std::to_string(byteOf(l.kindNS));
    else if (!isKnown(l.kindEW))
      what = "druh vysledku EW " + std::to_string(byteOf(l.kindEW));
    else if (!validCompetitor(l.ns) || !validCompetitor(l.south))
      what = "cislo souteziciho NS " + std::to_string(validCompetitor(l.ns) ? l.south : l.ns);
    else if (!validCompetitor(l.ew) || !validCompetitor(l.west))
      what = "cislo souteziciho EW " + std::to_string(validCompetitor(l.ew) ? l.west : l.ew);
    if (!what.empty()) return RecordDamage{board, section, k, what};
  }
  return std::nullopt;
}

// Gives at most one entry for each traveller, in order of board and then section.
std::vector<RecordDamage> damagedRecords(const TravellerStore& store) {
  std::vector<RecordDamage> out;
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s)
      if (auto d = checkTraveller(store.at(b, s), b, s)) out.push_back(*d);
  return out;
}

// The section number becomes a letter, 2 giving 'B'.
std::string damageMessage(const RecordDamage& d) {
  return "Zapisovy listek krabice " + text::num(d.board, 3) + " sekce " +
         std::string(1, static_cast<char>('A' + d.section - 1)) + " je poskozen: radek " + text::num(d.line, 3) + ", " +
         d.what + ".  Stisknete ESC.";
}

// Discards everything held before and leaves a default traveller for each board and section: 40 *
// 3 = 120 for three sections.
void TravellerStore::reset(int sections) {
  sections_ = sections;
  slots_ = {};
  travellers_.assign(static_cast<size_t>(kBoardsPerRound * sections), Traveller{});
}

}  // namespace scorer
