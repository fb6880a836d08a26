// Any bytes as a round's deal file and its travellers: the score checks
// flag only played lines that are there, each once and in board,
// section and line order, agree with the check of the single line, and
// call a round faulty exactly when an impossible score or a sign is flagged.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "scorer/score_check.hpp"
#include "scorer/traveller.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

// Two bytes give the deal file's length, the deal file follows, and the
// rest are traveller records for boards 1, 2, ... of one or two sections.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t dealLength = std::min<size_t>(size - 3, data[0] | (data[1] << 8));
  const int sections = data[2] % 2 + 1;
  const std::string_view deals(reinterpret_cast<const char*>(data + 3), dealLength);
  const scorer::BoardVulnerabilities v = scorer::boardVulnerabilities(deals);
  for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
    require(std::strchr("-NEB", v[static_cast<size_t>(b)]) != nullptr && v[static_cast<size_t>(b)] != 0);

  scorer::TravellerStore store(sections);
  size_t at = 3 + dealLength;
  for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
    for (int s = 1; s <= sections && at + scorer::kRecordSize <= size; ++s, at += scorer::kRecordSize)
      store.at(b, s) =
          scorer::decodeTraveller(std::span<const uint8_t, scorer::kRecordSize>(data + at, scorer::kRecordSize));

  const std::vector<scorer::ScoreFlag> flags = scorer::checkScores(store, v);
  bool fault = false;
  long last = -1;
  for (const scorer::ScoreFlag& f : flags) {
    require(f.board >= 1 && f.board <= scorer::kBoardsPerRound && f.points % 10 == 0);
    const long order = (static_cast<long>(f.board) * 100 + f.section) * 100 + f.line;
    if (f.kind == scorer::ScoreFlagKind::PassedOut) {
      require(f.section == 0 && f.line == 0 && f.points == 0);
      continue;
    }
    fault = true;
    require(order > last);
    last = order;
    require(f.section >= 1 && f.section <= sections && f.line >= 1 && f.line <= scorer::kLinesPerTraveller);
    const scorer::ResultLine& l = store.at(f.board, f.section).lines[static_cast<size_t>(f.line - 1)];
    require(l.kindNS == scorer::ResultKind::Played && l.kindEW == scorer::ResultKind::Played);
    require(scorer::checkLine(store, f.board, f.section, f.line, v[static_cast<size_t>(f.board)]) == f.kind);
  }
  require(scorer::hasFault(flags) == fault);
  const std::string text = scorer::scoreFlagLines(flags, scorer::FlagWording::Scorer, "\r\n");
  size_t lines = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
  require(lines == flags.size());
  return 0;
}
