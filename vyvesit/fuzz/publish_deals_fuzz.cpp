// Any bytes as a round's deal file: every board either gets a whole deal
// or says why not, and both outputs keep their rules (PBN lines at most
// 255 bytes ending in CR LF, the page valid UTF-8).
#include <cstdint>
#include <string>
#include <string_view>

#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/pbn_writer.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  vyvesit::Publication p;
  p.title = std::string(content.substr(0, 40));
  p.names[1] = std::string(content.substr(0, 60));
  for (int b = 1; b <= 40; ++b) {
    vyvesit::Board board;
    board.number = b;
    vyvesit::TravellerRow r;
    r.ns = 1;
    r.ew = 2;
    r.kindNS = r.kindEW = scorer::ResultKind::Played;
    board.rows.push_back(r);
    p.boards.push_back(board);
  }
  const std::vector<int> without = vyvesit::placeDeals(content, "X.ROZ", p.boards);
  size_t withHands = 0;
  for (const vyvesit::Board& b : p.boards) {
    require(b.cards.has_value() == b.dealProblem.empty());
    if (b.cards) require(b.cards->complete());
    withHands += b.cards.has_value();
  }
  require(withHands + without.size() == p.boards.size());

  const std::string pbn = vyvesit::writePbn(p);
  for (size_t at = 0; at < pbn.size();) {
    const size_t lf = pbn.find('\n', at);
    require(lf != std::string::npos && lf > at && pbn[lf - 1] == '\r');
    require(lf + 1 - at <= vyvesit::kPbnMaxLine);
    at = lf + 1;
  }
  require(validUtf8(vyvesit::writeHtml(p)));
  return 0;
}
