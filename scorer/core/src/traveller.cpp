#include "scorer/traveller.hpp"

#include <algorithm>

#include "scorer/bytes.hpp"
#include "scorer/real6.hpp"

namespace scorer {

namespace {

uint8_t matchpointByte(int mp) { return static_cast<uint8_t>(std::clamp(mp, 0, 255)); }

}  // namespace

void encodeResultLine(const ResultLine& l, std::span<uint8_t, ResultLine::kSize> b) {
  bytes::putI16(b, 0, l.ns);
  bytes::putI16(b, 2, l.south);
  bytes::putI16(b, 4, l.ew);
  bytes::putI16(b, 6, l.west);
  bytes::putI16(b, 8, l.scoreNS);
  bytes::putI16(b, 10, l.scoreEW);
  b[12] = matchpointByte(l.matchpointsNS);
  b[13] = matchpointByte(l.matchpointsEW);
  Real6 pns = encodeReal6(l.percentNS), pew = encodeReal6(l.percentEW);
  std::copy(pns.begin(), pns.end(), b.begin() + 14);
  std::copy(pew.begin(), pew.end(), b.begin() + 20);
  bytes::putU16(b, 26, l.reserved);
  b[28] = l.kindNS;
  b[29] = l.kindEW;
  b[30] = l.relay;
}

ResultLine decodeResultLine(std::span<const uint8_t, ResultLine::kSize> b) {
  ResultLine l;
  l.ns = bytes::i16(b, 0);
  l.south = bytes::i16(b, 2);
  l.ew = bytes::i16(b, 4);
  l.west = bytes::i16(b, 6);
  l.scoreNS = bytes::i16(b, 8);
  l.scoreEW = bytes::i16(b, 10);
  l.matchpointsNS = b[12];
  l.matchpointsEW = b[13];
  Real6 pns, pew;
  std::copy_n(b.begin() + 14, 6, pns.begin());
  std::copy_n(b.begin() + 20, 6, pew.begin());
  l.percentNS = decodeReal6(pns);
  l.percentEW = decodeReal6(pew);
  l.reserved = bytes::u16(b, 26);
  l.kindNS = b[28];
  l.kindEW = b[29];
  l.relay = b[30];
  return l;
}

RecordBytes encodeTraveller(const Traveller& t) {
  RecordBytes out{};
  std::copy(t.reserved.begin(), t.reserved.end(), out.begin());
  for (size_t k = 0; k < t.lines.size(); ++k)
    encodeResultLine(t.lines[k], std::span<uint8_t, ResultLine::kSize>(out.data() + 3 + 31 * k, ResultLine::kSize));
  out[592] = 0;  // the saved flag is meaningful in memory only
  return out;
}

Traveller decodeTraveller(std::span<const uint8_t, kRecordSize> in) {
  Traveller t;
  std::copy_n(in.begin(), 3, t.reserved.begin());
  for (size_t k = 0; k < t.lines.size(); ++k)
    t.lines[k] =
        decodeResultLine(std::span<const uint8_t, ResultLine::kSize>(in.data() + 3 + 31 * k, ResultLine::kSize));
  t.saved = false;
  return t;
}

void TravellerStore::reset(int sections) {
  sections_ = sections;
  slots_ = {};
  travellers_.assign(static_cast<size_t>(kBoardsPerRound * sections), Traveller{});
}

}  // namespace scorer
