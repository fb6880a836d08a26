// The turn fed in pieces must give what a plain line-by-line reading of
// the whole input gives, whatever the bytes.  The first byte chooses the
// turn round, the second the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "boardturn/turn.hpp"

namespace {

std::string referenceTurn(std::string_view input, int turnRound) {
  std::string out;
  while (!input.empty()) {
    size_t lf = input.find('\n');
    std::string line(input.substr(0, lf));
    input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    boardturn::turnLine(line, turnRound);
    out += line + "\r\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int turnRound = data[0] % 100;
  const size_t piece = size_t(data[1]) + 1;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

  boardturn::BoardTurn turn(turnRound);
  std::string out;
  for (size_t at = 0; at < input.size(); at += piece) turn.feed(input.substr(at, piece), out);
  turn.finish(out);
  if (out != referenceTurn(input, turnRound)) std::abort();
  return 0;
}
