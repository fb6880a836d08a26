#include "ddsolve/solvable_deal.hpp"

#include <string>

#include "dealcore/line_reader.hpp"
#include "dealcore/strict_reader.hpp"

namespace ddsolve {

std::optional<BoardDeal> solvableDeal(std::string_view line) {
  std::string text(dealcore::lineText(line));
  // The lenient readers accept a line without its closing blank; the
  // card-by-card reading wants it.
  if (text.size() == 78) text += ' ';
  dealcore::StrictDeal strict = dealcore::readStrictDeal(text);
  if (strict.outcome != dealcore::StrictOutcome::kRead) return std::nullopt;
  for (bool missing : strict.handMissing)
    if (missing) return std::nullopt;
  if (!strict.cards.complete()) return std::nullopt;
  return BoardDeal{strict.cards, strict.vulnerability, strict.dealer};
}

}  // namespace ddsolve
